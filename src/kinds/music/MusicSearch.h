// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/StoredText.h"
#include "search/SearchScan.h"

#include <string>

namespace zov::search {

// What the music search window holds when Begin Search is clicked: the box
// texts as stored bytes exactly as typed (nothing trimmed), the list
// positions and the check states. Named after the window's controls.
struct MusicCriteria
{
    static constexpr int noEntry = -1;

    std::string artist;      // txtArtist
    std::string album;       // txtAlbum
    std::string recordCo;    // txtRecordCo
    std::string barCode;     // txtBarCode
    std::string aquireCost;  // txtAquireCost
    std::string aquireDate;  // txtAquireDate
    std::string currCost;    // txtCurrCost
    std::string notes;       // txtNotes
    int mediaType = noEntry; // cmbMediaType
    int genre = noEntry;     // cmbGenre
    bool hasBook = false;    // chkHasBook
    bool bookLoaned = false; // chkBookLoaned, compared whether enabled or not
    bool currLoaned = false; // chkCurrLoaned
    std::string borrower;    // txtBorrower: held, never compared
    std::string dateLoaned;  // txtDateLoaned
    std::string dueDate;     // txtDueDate (the window starts it as one blank)
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// Whether a 2372-byte music record agrees with every criterion that applies.
bool matches(const MusicCriteria& criteria, ConstBytes record);

// The same test with the criteria read once, for a scan over a collection.
// A cost box whose number is too large for Currency matches no item.
ItemPredicate musicPredicate(const MusicCriteria& criteria);

} // namespace zov::search
