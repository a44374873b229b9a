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

// The file a path names, every link in it followed, as an absolute path: a
// write through a link acts on the file the link names. A name that is not
// there (yet) keeps its last part, with the folder resolved as far as it is
// there; a dangling link is then the link itself.
std::string realPathOf(const std::string& path);
// The path as it is, unless it names a symbolic link: then the file the link
// names, as realPathOf() gives it, there or not.
std::string linkTarget(const std::string& path);

// Whether both paths name one file that is there: through links, or as
// two names of it. What writes to one of them would replace the other.
bool namesSameFile(const std::string& a, const std::string& b);

// The user's own folder for what the program must keep between runs
// ($XDG_STATE_HOME, else ~/.local/state), with the program's part of it:
// ".../zovaria/<part>". Empty when the environment names no home.
std::string stateFolder(const std::string& part);

} // namespace zov
