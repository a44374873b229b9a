// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zov {

// Deleting a large file frees all of its blocks, which some file systems do
// slowly (a spool of 70 MB, a sort's backup). These take the name away at
// once and leave the freeing to a background thread; they return 0 or the
// errno of the failure, as unlink() and rename() do.
int removeFile(const std::string& path);
// rename() that may replace `to`; the replaced file's blocks are freed later.
int replaceFile(const std::string& from, const std::string& to);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);
// Syncs a folder, so that the names created, changed or removed in it
// survive a power cut; 0 or the errno. A file system that cannot sync a
// folder counts as done.
int syncFolder(const std::string& folder);

} // namespace zov
