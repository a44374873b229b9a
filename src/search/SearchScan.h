// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"

#include <cstddef>
#include <functional>
#include <string>

// The scan that every search window runs: items from 1 on, in order, until
// the first one its kind's criteria accept.
namespace zov::search {

// Whether one item record agrees with a search window's criteria.
using ItemPredicate = std::function<bool(ConstBytes record)>;
// Told about each item just before it is read; the caller decides how often
// to repaint.
using ScanProgress = std::function<void(int item, int count)>;

// Examines items 1 to count of the file, read in one opening, and stops at
// the first that `matches` accepts. `hit` is its item number, 0 when none
// matched; `found` (when not empty) then receives its record and is left
// untouched otherwise, so a search that finds nothing changes no buffer.
// A count of 0 or less examines nothing and does not open the file.
Status findFirst(const std::string& path, std::size_t recordLength, int count, const ItemPredicate& matches,
                 const ScanProgress& progress, int& hit, Bytes found = {});

// "Searching Record  5 of  20...": both numbers as number text.
std::string progressText(int item, int count);

} // namespace zov::search
