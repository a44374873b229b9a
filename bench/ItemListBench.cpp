// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "browse/ItemTable.h"
#include "kinds/music/MusicRecord.h"

namespace {

const zov::ItemTable& loadedMusicTable()
{
    static const zov::ItemTable table = [] {
        zov::ItemTable t(zov::music::tableKind);
        (void)t.load(bench::musicCollection().path);
        return t;
    }();
    return table;
}

// Opening the item list of a full music collection: the file read once and
// every row's shown texts made.
void ItemListOpen(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    double seconds = 0;
    for (auto _ : state) {
        zov::ItemTable table(zov::music::tableKind);
        const auto t0 = bench::Clock::now();
        const zov::Status s = table.load(c.path);
        const double took = bench::since(t0);
        state.SetIterationTime(took);
        seconds += took;
        if (!s)
            state.SkipWithError(s.message().c_str());
        benchmark::DoNotOptimize(table.rowCount());
    }
    bench::reportRatios(state, c, seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(ItemListOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the filter box: the typed text parsed and every row tried.
void ItemListFilterKeystroke(benchmark::State& state)
{
    const zov::ItemTable& table = loadedMusicTable();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        const std::vector<int> rows = table.match(table.filter("artist:smith rock"), false);
        const double took = bench::since(t0);
        state.SetIterationTime(took);
        seconds += took;
        benchmark::DoNotOptimize(rows.data());
    }
    bench::reportRatios(state, bench::musicCollection(), seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(ItemListFilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A click on a header: every row ordered by a text column (Album Title).
void ItemListOrderByColumn(benchmark::State& state)
{
    const zov::ItemTable& table = loadedMusicTable();
    const std::vector<int> all = table.match({}, false);
    double seconds = 0;
    for (auto _ : state) {
        std::vector<int> rows = all;
        const auto t0 = bench::Clock::now();
        table.order(rows, 2, false);
        const double took = bench::since(t0);
        state.SetIterationTime(took);
        seconds += took;
        benchmark::DoNotOptimize(rows.data());
    }
    bench::reportRatios(state, bench::musicCollection(), seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(ItemListOrderByColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
