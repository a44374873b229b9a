#include "Fixture.h"
#include "collection/CollectionFile.h"
#include "managers/ItemFile.h"
#include "managers/music/MusicRecord.h"
#include "search/MusicSearch.h"
#include "search/SearchScan.h"

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A search that finds nothing goes through every item of the full
// collection, formatting the progress line of each as the window would.
void SearchFindsNothing(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    zov::search::MusicCriteria criteria;
    criteria.artist = "No Such Artist";
    zov::MusicRecord buffer;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int hit = -1;
        const zov::Status s = zov::search::findFirst(
            c.path, zov::MusicRecord::length, c.items, zov::search::musicPredicate(criteria),
            [](int item, int count) { benchmark::DoNotOptimize(zov::search::progressText(item, count)); }, hit,
            buffer.span());
        const double seconds = since(t0);
        if (!s || hit != 0)
            state.SkipWithError("the search failed or found something");
        state.SetIterationTime(seconds);
        bench::reportRatios(state, seconds);
    }
}
BENCHMARK(SearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Adding an item when no slot is free: every item is read before the new one
// is appended. The collection is one short of full and holds no deleted item;
// it is put back to that state between iterations, outside the timing.
void AddItemNoFreeSlot(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string path = c.folder + "/NoSlot.MKX";
    constexpr std::size_t L = zov::MusicRecord::length;
    std::filesystem::copy_file(c.path, path, std::filesystem::copy_options::overwrite_existing);
    zov::Header header;
    if (!zov::collection::readHeader(path, L, header)) {
        state.SkipWithError("cannot read the copy");
        return;
    }
    zov::MusicRecord taken;
    zov::setText(taken.span(), zov::music::Artist, "Slot taken");
    const int items = c.items - 1;
    for (int n = 1; n <= items; ++n) {
        zov::MusicRecord rec;
        zov::collection::readItem(path, L, n, rec.span());
        if (zov::music::isReusableSlot(rec.span()))
            zov::collection::writeItem(path, L, n, taken.span());
    }
    const zov::Header before{static_cast<std::int16_t>(items), header.revision, header.stamp};
    auto restore = [&] {
        zov::collection::writeHeader(path, L, before);
        if (::truncate(path.c_str(), static_cast<off_t>((items + 1) * L)) != 0)
            state.SkipWithError("cannot cut the copy back");
    };
    zov::MusicRecord added;
    zov::setText(added.span(), zov::music::Artist, "New artist");
    for (auto _ : state) {
        restore();
        zov::Header h = before;
        int item = 0;
        const auto t0 = Clock::now();
        const zov::Status s = zov::items::addItem(path, L, added.span(), h, zov::music::isReusableSlot, true, item);
        const double seconds = since(t0);
        if (!s || item != items + 1)
            state.SkipWithError("the item was not appended");
        state.SetIterationTime(seconds);
        bench::reportRatios(state, seconds);
    }
    std::filesystem::remove(path);
}
BENCHMARK(AddItemNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
