// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "kinds/video/VideoRecord.h"
#include "search/SearchScan.h"

#include <optional>
#include <string>

namespace zov::search {

// What the video search window holds when Begin Search is clicked: the box
// texts as stored bytes exactly as typed, the list position and the
// tick. Named after the window's controls.
struct VideoCriteria
{
    std::string labelText;     // txtVideo(0)
    std::string purchasePrice; // txtVideo(1)
    std::string currentPrice;  // txtVideo(2)
    int mediaType = -1;        // cmbMediaType: no entry
    std::string publisher;     // txtVideo(3)
    std::string aquireDate;    // txtVideo(4)
    std::string notes;         // txtVideo(5)
    bool commercial = false;   // chkCommercial: always compared
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The test of one 678-byte video record, with the criteria read once. A
// deleted item never matches. A date box is read as the video window reads
// it and compared with each item's date in their displayed form; std::nullopt
// when the box holds a text that is not a date. A price box beyond Currency
// matches no item.
std::optional<ItemPredicate> videoPredicate(const VideoCriteria& criteria, const video::DateStyle& style);

} // namespace zov::search
