// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/PacedProgress.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Stage = zov::SortProgress::Stage;

// The steps of a sort of three items by two keys, as the engine reports them.
const std::vector<zov::SortProgress> steps = {
    {Stage::Reading, 1, 3},    {Stage::Reading, 2, 3},    {Stage::Reading, 3, 3},
    {Stage::Sorting, 0, 3, 1}, {Stage::Sorting, 0, 3, 0}, {Stage::Writing, 0, 3},
    {Stage::Writing, 1, 3},    {Stage::Writing, 2, 3},    {Stage::Writing, 3, 3},
};

// Sends the steps above through a paced display and returns the ones that reach it, as text. Each
// call makes its own paced function, so no pacing carries over from another test.
std::vector<std::string> shown(std::chrono::milliseconds interval)
{
    std::vector<std::string> seen;
    const auto paced = zov::pacedProgress(
        [&seen](const zov::SortProgress& p) {
            // Indexed by the value of the stage, so the names must stay in the order of the
            // enumerators.
            const char* stage[] = {"read", "sort", "write"};
            seen.push_back(std::string(stage[static_cast<int>(p.stage)]) + " " + std::to_string(p.done) +
                           (p.key >= 0 ? " key " + std::to_string(p.key) : ""));
        },
        interval);
    for (const zov::SortProgress& p : steps)
        paced(p);
    return seen;
}

TEST(PacedProgress, WithinTheIntervalOnlyTheEndsOfEachStageAndEveryPassAreShown)
{
    // An hour does not pass during the test, so "read 2", "write 1" and "write 2" are held back.
    // Both sorting passes appear although neither moves the count.
    EXPECT_EQ(shown(std::chrono::hours(1)),
              (std::vector<std::string>{"read 1", "read 3", "sort 0 key 1", "sort 0 key 0", "write 0", "write 3"}));
}

TEST(PacedProgress, OnceTheIntervalHasPassedTheNextLookAtTheClockShowsAStep)
{
    std::vector<int> seen;
    const auto paced = zov::pacedProgress([&seen](const zov::SortProgress& p) { seen.push_back(p.done); },
                                          std::chrono::milliseconds(0));
    for (int done = 1; done <= 200; ++done)
        paced({Stage::Reading, done, 200});
    // With no interval to wait for, what limits the display is how often the clock is looked at:
    // every 64 steps, so 1, 65, 129 and 193. Step 200 is shown because it ends the stage.
    EXPECT_EQ(seen, (std::vector<int>{1, 65, 129, 193, 200}));
}

TEST(PacedProgress, NoDisplayGivesNoProgress)
{
    // The result is itself an empty function, so a caller can test it before calling.
    EXPECT_FALSE(zov::pacedProgress({}));
}

} // namespace
