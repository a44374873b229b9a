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
    };
    return [show = std::move(show), interval, last = std::optional<Last>()](const SortProgress& step) mutable {
        const Clock::time_point now = Clock::now();
        const bool sameRun = last && last->stage == step.stage && last->key == step.key;
        if (sameRun && step.done != step.total && now - last->at < interval)
            return;
        last = Last{step.stage, step.key, now};
        show(step);
    };
}

} // namespace zov
