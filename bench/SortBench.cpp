// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicSortKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::array<bool, 5> allKeys = {true, true, true, true, true};

// Sorting the full collection by all five keys.
void SortAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, bench::musicCollection(),
                          [](const std::string& path) { return zov::music::sortJob(path, allKeys); });
}
BENCHMARK(SortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The sort runs in a forked child: its resident peak starts from what it has
// at the fork, not from the fixture built earlier in this process, so the
// growth is the sort's own.
void SortPeakMemory(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    for (auto _ : state) {
        const std::string scratch = bench::scratchCopy(state, c, "Sort.MKX");
        zov::Header h;
        zov::collection::readHeader(scratch, zov::MusicRecord::length, h);
        h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
        const zov::SortJob job = zov::music::sortJob(scratch, allKeys);
        double peak = 0;
        const double growth =
            bench::childMemoryGrowth([&job, &h] { return static_cast<bool>(zov::sortCollection(job, h)); }, &peak);
        if (growth < 0)
            state.SkipWithError("the sort in the child failed");
        state.counters["xFileSize"] = growth / static_cast<double>(c.bytes);
        state.counters["peakMB"] = peak / 1e6;
        std::filesystem::remove(scratch);
    }
}
BENCHMARK(SortPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
