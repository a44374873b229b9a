// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/comics/ComicRecord.h"
#include "sort/SortEngine.h"

#include <array>
#include <string>
#include <string_view>

namespace zov::comics {

// The keys of frmComicSort: key i belongs to chkSort(i), best rank first.
inline constexpr std::array<Field, 3> sortKeys = {BookTitle, ComicTitle, Artists};
// The captions of those check boxes, with their accelerators.
inline constexpr std::array<std::string_view, 3> sortCaptions = {"&Book Title", "&Comic Title", "&Artists"};

// A deleted item and a record that was never written.
bool droppedBySort(ConstBytes record);

// The sort of the collection at `path` by the ticked keys.
SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked);

// What the progress window does at one step of the comic sort.
struct SortDisplay
{
    enum class Action
    {
        None,
        Replace,    // clear the window and write `line`; it is not brought up for this
        ShowAppend, // bring the window up, caption it and write `line` below what it holds
        ShowCaption // bring the window up and caption it
    };
    Action action = Action::None;
    std::string caption;
    std::string line;
};

// The display of one step: "Reading 3 of 25..." for each item read; for
// each ticked key's pass, last rank first, the caption "Sorting by Artists"
// and the line "Sorting 25. Please wait..." (the engine sorts by all keys
// at once, so each pass has one such line); "Writing File..." before the
// new file is written. `job` is the sort that reports.
SortDisplay sortDisplay(const SortJob& job, const SortProgress& progress);

} // namespace zov::comics
