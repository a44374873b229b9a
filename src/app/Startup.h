#pragma once

#include "app/Kinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The version stamp: major.minor.revision in a field of 6 characters.
std::string versionStamp(int major, int minor, int revision);

// "Zovaria V" and the stamp, the copyright and the trademark lines, joined by CR LF.
std::string aboutText(const std::string& stamp);
std::string startupTitle(const std::string& stamp);

inline constexpr std::string_view copyrightText = "Copyright (C) 2026 The Zovaria developers";
inline constexpr std::string_view trademarkText = "Zovaria is a trademark of the Zovaria developers";

// What the command line asks for at start-up: the path with trailing blanks
// removed and, when its ending names a kind that may be opened this way, that
// kind. Quotation marks are not removed, so a quoted path names no kind.
struct CommandLineChoice
{
    std::string path;
    const KindInfo* kind = nullptr;
};
CommandLineChoice commandLineChoice(std::string_view commandLine);

// What the program prints and exits with instead of starting, as terminal
// programs do: its version for --version, a short usage for --help or -h, on
// standard output with status 0; the usage on standard error with status 2
// for any other argument that starts with "-", and for an option given with
// other arguments. Nothing for a plain file name, which starts the program.
struct TerminalReply
{
    std::string text;
    int status = 0; // 0: printed on standard output; otherwise on standard error

    bool operator==(const TerminalReply&) const = default;
};
std::optional<TerminalReply> terminalReply(const std::vector<std::string_view>& arguments);

// The folder of new collections after a start that opened `collectionPath`
// from the command line: the program's own folder, or, when no file can be
// created there (an installed program), the folder of that collection, made
// absolute so that a later change of working directory leaves it alone.
std::string commandLineCollectionFolder(const std::string& programFolder, bool programFolderWritable,
                                        const std::string& collectionPath, const std::string& workingDirectory);

// Whether files can be created in a folder.
bool folderWritable(const std::string& folder);

// The file-name part of a path: what follows its last separator.
std::string_view fileNamePart(std::string_view path);

// The check of a Save As name: its folder exists and the file can be created
// or replaced there.
bool savePathUsable(const std::string& path);

} // namespace zov
