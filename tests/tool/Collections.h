// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kinds.h"
#include "support/Files.h"

#include <string>
#include <vector>

namespace tooltest {

inline const std::vector<zov::Kind> everyKind = {
    zov::Kind::Music, zov::Kind::Comics, zov::Kind::Video,   zov::Kind::Software, zov::Kind::Books,
    zov::Kind::Wave,  zov::Kind::Midi,   zov::Kind::Graphic, zov::Kind::Mp3,      zov::Kind::CompParts};

// A text in any language: Latin letters beyond Windows-1252, Chinese,
// Cyrillic, and a Windows-1252 letter beside one of its 0x80 row; 2-, 3- and
// 2-byte characters between plain ones.
inline const std::string anyLanguage =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA \xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80 "
    "\xD0\xA8\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87 "
    "\xC3\xA9\xE2\x82\xAC";

// The records of a small collection of one kind, written with the kind's own
// field setters as its window stores an item: texts with a quote, a
// Windows-1252 letter and trailing blanks, slots, list positions, prices,
// and a deleted item among the live ones.
std::vector<test::ByteVector> itemsOf(zov::Kind kind);

// Those items with every text a box shows holding `utf8`, cut to its field
// whole characters at a time as a Unicode collection stores it, written
// through the kind's field table.
std::vector<test::ByteVector> itemsHolding(zov::Kind kind, const std::string& utf8);

// A collection file of those items (or `items`), its header as the kind's
// window writes it.
std::string writeCollection(zov::Kind kind, const std::string& folder, const std::string& name = "Items");
std::string writeCollection(zov::Kind kind, const std::string& path, const std::vector<test::ByteVector>& items,
                            int count, int revision);

} // namespace tooltest
