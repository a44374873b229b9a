// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "search/SearchScan.h"

#include <string>

namespace zov::search {

// What the software search window holds when Begin Search is clicked: the box
// texts as stored bytes exactly as typed, the list position and the
// ticks. Named after the window's controls.
struct SoftwareCriteria
{
    std::string diskLabel{};     // txtSftWare(0)
    std::string publisher{};     // txtSftWare(1)
    std::string purchasePrice{}; // txtSftWare(2)
    std::string currentPrice{};  // txtSftWare(3)
    std::string notes{};         // txtSftWare(4)
    int mediaType = -1;          // cmbMediaType: no entry
    // The ticks are always compared.
    bool commercial = false; // chkCommercial
    bool cdRequired = false; // chkCDRequired
    bool shareware = false;  // chkShareWare
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The test of one 662-byte software record, with the criteria read once.
// Deleted items are tested like any other. A price box is read as the
// software window reads it, a whole number; one that does not fit 16 bits
// matches no item.
ItemPredicate softwarePredicate(const SoftwareCriteria& criteria);

} // namespace zov::search
