// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sort/SortEngine.h"

#include <chrono>
#include <functional>

namespace zov {

// A sort reports every item it reads and writes, tens of thousands of steps
// in a fraction of a second, while a progress window repaints a few dozen
// times a second: building each step's line would cost more than the step.
// The steps given to `show` are the first and the last of each stage (and of
// each sort pass), and between them one at most every `interval` (the clock
// is looked at every 64th step).
std::function<void(const SortProgress&)>
pacedProgress(std::function<void(const SortProgress&)> show,
              std::chrono::milliseconds interval = std::chrono::milliseconds(40));

} // namespace zov
