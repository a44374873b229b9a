// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kinds.h"
#include "support/Files.h"

#include <string>
#include <vector>

namespace tooltest {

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
