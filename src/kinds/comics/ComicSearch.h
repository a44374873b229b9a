// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "search/SearchScan.h"

#include <string>

namespace zov::search {

// What the comic search window holds when Begin Search is clicked: the box
// texts as stored bytes exactly as typed. Named after the window's
// boxes.
struct ComicCriteria
{
    std::string bookTitle{};       // txtCmic(0)
    std::string comicTitle{};      // txtCmic(1)
    std::string artists{};         // txtCmic(2)
    std::string heroes{};          // txtCmic(3)
    std::string villains{};        // txtCmic(4)
    std::string firstAppearance{}; // txtCmic(5)
    std::string publisher{};       // txtCmic(6)
    std::string purchasePrice{};   // txtCmic(7)
    std::string currentPrice{};    // txtCmic(8)
    std::string aquireDate{};      // txtCmic(9)
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The test of one 640-byte comic record, with the criteria read once. Every
// box that is not empty counts, one holding a blank too. Deleted items are
// tested like any other. A price box beyond Currency matches no item. A date
// box that does not begin with a digit 1 to 9 has no value, which only a
// date never written equals: no comic the window wrote, since it always
// stores a date, but a deleted one whose other criteria hold.
ItemPredicate comicPredicate(const ComicCriteria& criteria);

} // namespace zov::search
