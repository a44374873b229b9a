// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sort/SortEngine.h"

#include <QCheckBox>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// What Begin Sort does the same in every options window: the ticks, the
// refusal when there is none, the sort itself and its messages. Each window
// keeps its own keys, progress display and hand-back to its manager.
namespace zov::sortrun {

// The ticked keys, or std::nullopt after "You must pick at least one option."
// under the window's caption for it.
template <std::size_t N>
std::optional<std::array<bool, N>> ticks(const std::array<QCheckBox*, N>& boxes, const QString& refusalTitle);

// Sorts the current collection: a failure in a message box, "Sorting
// complete." after a success when `sayComplete`. True when the collection
// path now holds the sorted file (the shared header holds its count), so the
// window hands item 1 back; that is so after one failure too (its backup
// could not be deleted).
// The job's progress is paced as a progress window repaints (PacedProgress.h).
// `afterSort` runs before any message (a progress window hides there).
bool run(const SortJob& job, bool sayComplete = true, const std::function<void()>& afterSort = {});

// Shows the message of the refusal; for the template above.
void refuse(const QString& title);

template <std::size_t N>
std::optional<std::array<bool, N>> ticks(const std::array<QCheckBox*, N>& boxes, const QString& refusalTitle)
{
    std::array<bool, N> ticked{};
    bool any = false;
    for (std::size_t i = 0; i < N; ++i) {
        ticked[i] = boxes[i]->isChecked();
        any = any || ticked[i];
    }
    if (!any) {
        refuse(refusalTitle);
        return std::nullopt;
    }
    return ticked;
}

} // namespace zov::sortrun
