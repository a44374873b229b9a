// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicRecord.h"

#include <chrono>

namespace {

// Reading every item through the collection reader, as the actions that go
// through a whole collection do: this should stay close to 1x a raw read.
void ReadAllItems(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    zov::MusicRecord rec;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        zov::CollectionReader reader;
        if (!reader.open(c.path, zov::MusicRecord::length))
            state.SkipWithError("cannot open");
        for (int n = 1; n <= c.items; ++n)
            reader.read(n, rec.span());
        benchmark::DoNotOptimize(rec.bytes.data());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        bench::reportRatios(state, c, s);
    }
}
BENCHMARK(ReadAllItems)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
