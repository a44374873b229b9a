// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/PacedProgress.h"

#include <optional>
#include <utility>

namespace zov {

std::function<void(const SortProgress&)> pacedProgress(std::function<void(const SortProgress&)> show,
                                                       std::chrono::milliseconds interval)
{
    if (!show)
        return {};
    using Clock = std::chrono::steady_clock;
    struct Last
    {
        SortProgress::Stage stage;
        int key;
        Clock::time_point at;
        int skipped;
    };
    // The clock is read once in so many steps: in a virtual machine reading
    // it can cost as much as a step.
    constexpr int stepsPerLook = 64;
    return [show = std::move(show), interval, last = std::optional<Last>()](const SortProgress& step) mutable {
        const bool sameRun = last && last->stage == step.stage && last->key == step.key;
        if (sameRun && step.done != step.total &&
            (++last->skipped % stepsPerLook != 0 || Clock::now() - last->at < interval))
            return;
        last = Last{step.stage, step.key, Clock::now(), 0};
        show(step);
    };
}

} // namespace zov
