// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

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
// follows its first "|", split at each ";"; ten at most.
std::vector<std::string> filterPatterns(std::string_view filter);

// The names of the files in `folder` that match `pattern`, as the file system
// gives them and in the order it lists them. Folders, hidden names (those
// that begin with ".") and whatever else is not a file are left out.
Status listFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names);

// The process's working directory as the file system names it: without a
// closing "/", except for the root.
Status workingFolder(std::string& folder);

} // namespace zov::folderscan
