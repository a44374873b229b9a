// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "kinds/mediafiles/MediaFileRecord.h"

#include <functional>
#include <string>
#include <string_view>

namespace zov::mediafiles {

// What the Load tells its window while it runs.
struct LoadHooks
{
    std::function<void()> firstFile;                 // the first file is found: the progress window comes up
    std::function<void(std::string_view name)> file; // each file listed, known or new, its name as stored
};

struct LoadOutcome
{
    bool noFile = false; // a kind that wants a file found none; nothing was written
    int listed = 0;      // files looked at
    int added = 0;
    int leftOut = 0;            // new files that did not fit: the collection is full
    int inexact = 0;            // names added with "?" for characters a collection cannot hold
    bool inexactFolder = false; // the same for the folder, when a file was added
    Header header;              // the collection's header after the Load
};

// The Load of `folder` into the collection at `path`: the files that match
// the sub-kind's patterns, taken in the order of the patterns, each listed
// in the order the file system gives; a pattern that matches no file is
// passed over. Names and the folder are UTF-8 on the file system and stored in
// Windows-1252, with "?" for what it cannot hold. Every file whose stored
// name no item carries (trailing blanks aside, case counting, the folder not
// looked at) becomes a new item at the end of the collection; deleted slots
// are not reused.
//
// The collection's names are read once and the new items are appended in
// one opening of the file together with the header (item count raised,
// revision 1, `stamp`). A file that does not exist yet is created by that
// write; a damaged count, a listing or a write that fails writes nothing.
Status loadFolder(const std::string& path, const std::string& folder, const SubKind& kind, std::string_view stamp,
                  const LoadHooks& hooks, LoadOutcome& outcome);

} // namespace zov::mediafiles
