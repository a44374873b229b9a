// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kinds.h"
#include "browse/AboutText.h"
#include "collection/Paths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The version stamp: major.minor.revision in a field of 6 characters.
std::string versionStamp(int major, int minor, int revision);

// What the command line asks for at start-up: the path with trailing blanks
// removed and, when its ending names a kind, that kind. Quotation marks are not removed, so a quoted path names no
// kind.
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

} // namespace zov
