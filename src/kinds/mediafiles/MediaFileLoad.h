// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/StoredText.h"
#include "kinds/mediafiles/MediaFileRecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::mediafiles {

// What the Load tells its window while it runs, and asks it.
struct LoadHooks
{
    std::function<void()> firstFile;                 // the first file is found: the progress window comes up
    std::function<void(std::string_view name)> file; // each file listed, known or new, its name as stored
    // What a new file tells of itself (its tags, its picture's size), in
    // UTF-8, given the file's path; empty when it tells nothing. None: every
    // description stays empty.
    std::function<std::string(const std::string& path)> describe;
};

// What the Load looks at: a folder, with the patterns of one pair of the
// Load dialog's filter (loadDialogFilter, counted from 1), and its
// sub-folders or not.
struct LoadScan
{
    std::string folder;
    int filterIndex = 1;
    bool subFolders = false;
    // How a collection that has no file yet will store its text; one that
    // has keeps what its header tells.
    TextEncoding encoding = TextEncoding::Windows1252;
};

struct LoadOutcome
{
    bool noFile = false; // a kind that wants a file found none; nothing was written
    int listed = 0;      // files looked at
    int added = 0;
    int leftOut = 0;                        // new files that did not fit: the collection is full
    int longFolders = 0;                    // new files left out: their folder is longer than a path field holds
    int inexact = 0;                        // names added with "?" for characters a collection cannot hold
    int inexactFolders = 0;                 // the same for the folders of the files added
    int inexactDescriptions = 0;            // the same for their descriptions
    std::vector<std::string> unreadFolders; // sub-folders that could not be read
    Header header;                          // the collection's header after the Load
};

// The Load of a folder into the collection at `path`: the files that match
// the scan's patterns, taken in the order of the patterns, each listed in
// the order the file system gives (with sub-folders: the folder's files,
// then each sub-folder's, see folderscan::listTree); a pattern that matches
// no file is passed over. Names and folders are UTF-8 on the file system and
// stored in the collection's encoding: in Windows-1252 with "?" for what it
// cannot hold, in UTF-8 as they are (a byte of a name that is no UTF-8 as
// "?"); so are the descriptions; each cut to its field whole characters at
// a time. Every file whose stored name no item
// carries (trailing blanks aside, case counting; the folder is not looked at
// unless sub-folders are, where the same name in another folder is another
// file) becomes a new item at the end of the collection, with its size in
// bytes and its description; deleted slots are not reused. A file whose
// folder does not fit the path field is left out, and so is every file once
// the collection is full.
//
// The collection's names are read once and the new items are appended in
// one opening of the file together with the header (item count raised,
// the revision as it was, `stamp`). A file that does not exist yet is created by that
// write; a damaged count, a listing or a write that fails writes nothing.
Status loadFolder(const std::string& path, const LoadScan& scan, const SubKind& kind, std::string_view stamp,
                  const LoadHooks& hooks, LoadOutcome& outcome);

} // namespace zov::mediafiles
