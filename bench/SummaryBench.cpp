// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "browse/CollectionSummary.h"
#include "kinds/music/MusicRecord.h"

namespace {

// The summary of a full music collection: one read of the file and every
// figure counted (xRead is the ratio to reading the same bytes).
void SummaryOfAFullCollection(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    double seconds = 0;
    for (auto _ : state) {
        zov::CollectionSummary summary;
        const auto t0 = bench::Clock::now();
        const zov::Status s = zov::summarize(zov::music::tableKind, c.path, {}, 40000, summary);
        const double took = bench::since(t0);
        state.SetIterationTime(took);
        seconds += took;
        if (!s)
            state.SkipWithError(s.message().c_str());
        benchmark::DoNotOptimize(summary.live);
    }
    bench::reportRatios(state, c, seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(SummaryOfAFullCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
