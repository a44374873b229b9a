// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/compparts/CompPartsRecord.h"
#include "sort/SortEngine.h"

#include <array>
#include <string>
#include <string_view>

namespace zov::compparts {

// The keys of frmCompPartsSort: key i belongs to chkSort(i), best rank first.
inline constexpr std::array<Field, 4> sortKeys = {PartName, PartType, Manufacturer, PurchaseDate};
// The captions of those check boxes, with their accelerators.
inline constexpr std::array<std::string_view, 4> sortCaptions = {"&Part Name", "Part &Type", "&Manufacturer",
                                                                 "P&urchase Date"};

// Only a record that was never written: its part name begins with code 0.
// Nothing in this kind deletes, so a part named "DELETED" is a part like any.
bool droppedBySort(ConstBytes record);

// How the purchase date orders: the dates that read as dates (readDateSpan)
// by their first day, equal days as equal keys; after them the texts that are
// no date, upper-cased as every text key; last the empty ones.
KeyEncoding purchaseDateOrder(std::string_view datePattern);

// The sort of the collection at `path` by the ticked keys; `datePattern` is
// the system's short date pattern, by which the purchase dates are read.
SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked, std::string_view datePattern);

// What the progress window shows while the sort runs: the caption of each
// step ("Reading File...", "Sorting by Part Type", "Writing File...") and its
// line ("Reading 3 of 25...", "Sorting 25. Please wait...", "Writing 3 of
// 25..."). The step before the first item is written has no line (empty).
std::string progressCaption(const SortJob& job, const SortProgress& step);
std::string progressLine(const SortProgress& step);

} // namespace zov::compparts
