// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zov {

// Whether files can be created in a folder.
bool folderWritable(const std::string& folder);

// The file-name part of a path: what follows its last separator.
std::string_view fileNamePart(std::string_view path);

// The check of a Save As name: its folder exists and the file can be created
// or replaced there.
bool savePathUsable(const std::string& path);

} // namespace zov
