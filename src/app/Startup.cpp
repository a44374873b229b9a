// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Version.h"
#include "collection/Fields.h"

namespace zov {

// A version such as 1.2.3 gives five characters, one short of the field of six; the width is the
// same whatever the numbers.
std::string versionStamp(int major, int minor, int revision)
{
    return fixedWidth(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision), 6);
}

// Only the end is trimmed, and before the kind is looked up: the ending is the last three
// characters, so "a.MKX " with its blank would name no kind. The kind stays null for such a path.
CommandLineChoice commandLineChoice(std::string_view commandLine)
{
    CommandLineChoice choice;
    choice.path = std::string(trimRight(commandLine));
    const KindInfo* kind = kindForPath(choice.path);
    choice.kind = kind;
    return choice;
}

namespace {

constexpr std::string_view usage = "Usage: zovaria [COLLECTION]\n"
                                   "Catalogue a private collection.\n"
                                   "\n"
                                   "With no COLLECTION, the launcher opens, from which a collection is created\n"
                                   "or opened. A collection of any kind opens straight in its window: music\n"
                                   "(.MKX), video (.VKX), comics (.CKX), software (.SKX), books (.BKX), wave,\n"
                                   "MIDI, graphic and MP3 files (.WKX, .IKX, .GKX, .MKP) and computer parts\n"
                                   "(.CKP); a path that does not exist yet becomes a new, empty collection of\n"
                                   "that kind. Any other path leads to the launcher.\n"
                                   "\n"
                                   "  -h, --help     print this help and exit\n"
                                   "      --version  print the version and exit\n";

// A file name that begins with a dash counts as an option too; written as "./-a.MKX" it passes as
// a path.
bool isOption(std::string_view argument)
{
    return argument.starts_with('-');
}

} // namespace

std::optional<TerminalReply> terminalReply(const std::vector<std::string_view>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "--version") {
        return TerminalReply{"zovaria " + std::to_string(version::major) + "." + std::to_string(version::minor) + "." +
                             std::to_string(version::revision) + "\n"};
    }
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
        return TerminalReply{std::string(usage)};
    // A mistyped option must not become the name of a collection (the windows
    // would create "--bogus" or open the launcher as though nothing was wrong).
    for (std::string_view argument : arguments) {
        // The first argument with a dash decides, wherever it stands: "a.MKX --help" is refused
        // just like "--help a.MKX".
        if (!isOption(argument))
            continue;
        // A known option can only get here in company, since it was answered above when it stood
        // alone.
        const bool known = argument == "--help" || argument == "-h" || argument == "--version";
        const std::string complaint = known ? "zovaria: " + std::string(argument) + " takes no other arguments\n"
                                            : "zovaria: unknown option '" + std::string(argument) + "'\n";
        return TerminalReply{complaint + std::string(usage), 2};
    }
    // No arguments, or plain names only: Main() goes on to build the application.
    return std::nullopt;
}

// With no writable program folder and "/home/u" as working directory, "music/a.MKX" gives
// "/home/u/music", "a.MKX" gives "/home/u" and "/a.MKX" gives "/".
std::string commandLineCollectionFolder(const std::string& programFolder, bool programFolderWritable,
                                        const std::string& collectionPath, const std::string& workingDirectory)
{
    if (programFolderWritable)
        return programFolder;
    const auto slash = collectionPath.find_last_of('/');
    if (slash == std::string::npos)
        return workingDirectory;
    // A slash at position 0 would make the cut empty, and front() below needs at least one
    // character.
    const std::string folder = slash == 0 ? "/" : collectionPath.substr(0, slash);
    return folder.front() == '/' ? folder : workingDirectory + "/" + folder;
}

} // namespace zov
