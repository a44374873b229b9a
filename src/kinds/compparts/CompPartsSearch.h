// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "search/SearchScan.h"

#include <string>
#include <string_view>

namespace zov::search {

// What the computer parts search window holds when Begin Search is clicked:
// the box texts as stored bytes exactly as typed and the position chosen in
// the part type list (-1 for none). Named after its controls.
struct CompPartsCriteria
{
    std::string partName;        // txtName
    int partType = -1;           // cmbType
    std::string manufacturer;    // cmbManu
    std::string purchaseValue;   // txtPurVal
    std::string currentValue;    // txtCurVal
    std::string purchaseDate;    // txtPurDate
    std::string manufactureDate; // txtManDate
    std::string words;           // txtDesc
    // How the boxes' texts and the collection's are stored.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The test of one 20 118-byte record, with the criteria read once. A box
// counts when it is not empty (one holding a blank too); the words box when
// it holds a word.
//
// Name and maker are texts compared as in the other search windows: exact,
// trailing blanks aside. The values are amounts (a box beyond Currency
// matches no item). A date box that reads as a date (compparts::readDateSpan,
// by `datePattern`) finds the items whose date reads as a day of the span it
// names, however it was typed: "1985" finds "3/12/85" and "Mar 1985"; any
// other date box is a text. The words are the box's words, separated by
// blanks: each must occur somewhere in the description as it is shown (up to
// a NUL byte, if any), in any case, in any order, also inside a longer word;
// in UTF-8 both in capitals by Unicode's simple mapping.
ItemPredicate compPartsPredicate(const CompPartsCriteria& criteria, std::string_view datePattern);

} // namespace zov::search
