// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Listing a folder's files by the patterns of a file dialog's filter.
namespace zov::folderscan {

// Whether a file name matches a pattern: "*" stands for any run of
// characters, "?" for any one. Letters match without regard to case, as the
// file system of the platform the collections come from does: "*.WAV" takes
// song.wav and SONG.WAV alike.
bool matches(std::string_view name, std::string_view pattern);

// The patterns of a filter text such as "Wave Files (*.WAV)|*.WAV": what
// follows its first "|", split at each ";"; ten at most. `pair` counts the
// filter's description and pattern pairs from 1; a pair it does not have has
// no patterns.
std::vector<std::string> filterPatterns(std::string_view filter, int pair = 1);

// The names of the files in `folder` that match `pattern`, as the file system
// gives them and in the order it lists them. Folders, hidden names (those
// that begin with ".") and whatever else is not a file are left out.
Status listFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names);

// The files of a folder, and of its sub-folders when asked, by the patterns
// they match.
struct Tree
{
    // The folders the files were found in, the first being the one listed.
    std::vector<std::string> folders;
    struct File
    {
        std::uint32_t folder; // into `folders`
        std::string name;
    };
    // For each pattern, in the patterns' order, the files that match it and
    // no pattern before it.
    std::vector<std::vector<File>> byPattern;
    // Sub-folders that could not be read: their files are not in the lists.
    std::vector<std::string> unread;
};

// Lists `folder` as listFiles does, for every pattern at once. With
// `subFolders`, each sub-folder follows (after the files of the folder that
// holds it, in the order the file system lists them, each with its own
// sub-folders); hidden folders and links to folders are not gone into, so a
// link can never lead the listing round in a circle. A sub-folder that cannot
// be read is passed over and named in `unread`; only the first folder's
// failure fails the listing.
Status listTree(const std::string& folder, const std::vector<std::string>& patterns, bool subFolders, Tree& tree);

// The process's working directory as the file system names it: without a
// closing "/", except for the root.
Status workingFolder(std::string& folder);

} // namespace zov::folderscan
