// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/books/BookRecord.h"
#include "sort/SortEngine.h"

#include <array>
#include <string>
#include <string_view>

namespace zov::books {

// The keys of frmBookSort: key i belongs to chkBsort(i), best rank first.
inline constexpr std::array<Field, 4> sortKeys = {Author, Publisher, MediaType, Genre};
// The captions of those check boxes, with their accelerators.
inline constexpr std::array<std::string_view, 4> sortCaptions = {"&Author", "&Publisher", "&Media Type", "&Genre"};

// Only a record that was never written: its author begins with code 0.
// Nothing in this kind deletes, so an author "DELETED" is a book like any.
bool droppedBySort(ConstBytes record);

// The sort of the collection at `path` by the ticked keys.
SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked);

// What the progress window shows while a book sort runs: the caption of the
// pass by a key ("Sorting by Media Type"), and the line of a step:
// "Reading 3 of 25...", "Sorting 25. Please wait...", "Writing 3 of 25...".
// The step before the first item is written has no line (empty).
std::string passCaption(const Field& key);
std::string progressLine(const SortProgress& step);

} // namespace zov::books
