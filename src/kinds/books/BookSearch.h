// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "kinds/books/BookRecord.h"
#include "search/SearchScan.h"

#include <string>

namespace zov::search {

// What the book search window holds when Begin Search is clicked: the box
// texts as stored bytes exactly as typed, and the positions chosen in
// the search window's own lists (-1 for none). Named after its controls.
struct BookCriteria
{
    std::string author;    // txtBooks(0)
    std::string title;     // txtBooks(1)
    std::string publisher; // txtBooks(2)
    int genre = -1;        // cmbGenre: a position in books::searchGenres
    int mediaType = -1;    // cmbMedia: a position in books::searchMediaTypes
    std::string notes;     // txtBooks(3)
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The test of one 224-byte book record, with the criteria read once. A list
// criterion matches when its entry's text is that of the book window's entry
// at the stored position; a stored position that names no entry matches no
// chosen entry.
ItemPredicate bookPredicate(const BookCriteria& criteria);

} // namespace zov::search
