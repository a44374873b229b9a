// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "collection/CollectionFile.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/SoftwareSearch.h"
#include "kinds/software/SoftwareSortKeys.h"

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace sw = zov::software;

// Packages with varied labels, publishers, media types, prices, ticks and up
// to ten programs, a deleted package now and then, and no label "No such
// package" (22 MB).
const bench::Collection& softwareCollection()
{
    // The callback fills one record at a time. Its values come from `next` in a fixed order, so
    // adding or moving a draw can change what the later fields and records receive.
    return bench::collection("Bench.SKX", zov::SoftwareRecord::length, sw::revision,
                             [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
                                 // Items 97, 194 and so on get the marker as their label and
                                 // nothing else; they return before any value is drawn.
                                 if (n % 97 == 0) {
                                     zov::setText(rec, sw::DiskLabel, sw::deletedMarker);
                                     return;
                                 }
                                 // Labels run from "Package 0" to "Package 19999" and may repeat;
                                 // none of them can equal the text that the search below looks
                                 // for.
                                 zov::setText(rec, sw::DiskLabel, "Package " + std::to_string(next() % 20000));
                                 zov::setInteger(rec, sw::Commercial, static_cast<std::int16_t>(next() % 2));
                                 zov::setInteger(rec, sw::Shareware, static_cast<std::int16_t>(next() % 2));
                                 zov::setInteger(rec, sw::MediaType, static_cast<std::int16_t>(next() % 5));
                                 zov::setInteger(rec, sw::PurchasePrice, static_cast<std::int16_t>(next() % 1000));
                                 zov::setInteger(rec, sw::CurrentPrice, static_cast<std::int16_t>(next() % 1000));
                                 // Gives 0 to 10 programs; at 0 the loop does not run and the
                                 // program fields are left as they came.
                                 const int programs = static_cast<int>(next() % 11);
                                 // Fields count from 0 but the names from 1: in item 5 the first
                                 // program is "PROG1.EXE of 5".
                                 for (int i = 0; i < programs; ++i)
                                     zov::setText(rec, sw::program(i),
                                                  "PROG" + std::to_string(i + 1) + ".EXE of " + std::to_string(n));
                                 zov::setText(rec, sw::Notes, "Notes");
                                 zov::setText(rec, sw::Publisher, "Publisher " + std::to_string(next() % 300));
                                 zov::setInteger(rec, sw::CDRequired, static_cast<std::int16_t>(next() % 2));
                             });
}

void SoftwareSortAllKeys(benchmark::State& state)
{
    // The helper supplies the path of the file to sort, so the job is built inside the lambda,
    // here with all four key flags set.
    bench::sortCollection(state, softwareCollection(), [](const std::string& path) {
        return sw::sortJob(path, {true, true, true, true});
    });
}
// With manual time the library counts the seconds each iteration reports, not the whole loop body,
// and Iterations fixes the number of rounds at five instead of letting the library choose it.
BENCHMARK(SoftwareSortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void SoftwareSearchFindsNothing(benchmark::State& state)
{
    zov::search::SoftwareCriteria criteria;
    criteria.diskLabel = "No such package";
    bench::searchFindingNothing(state, softwareCollection(), zov::search::softwarePredicate(criteria));
}
BENCHMARK(SoftwareSearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Write Data of a new item as the software window runs it: the count read
// again from the header, every item scanned for a free slot, the item
// appended. A copy one short of full, with every free slot taken, is put
// back between iterations outside the timing.
void SoftwareAddNoFreeSlot(benchmark::State& state)
{
    const bench::Collection& c = softwareCollection();
    const std::string path = bench::scratchCopy(state, c, "NoSlot.SKX");
    const std::size_t L = c.recordLength;
    // One less than the collection holds, so that the item appended in the timed part brings the
    // count back to that of the full collection and not beyond it.
    const int items = c.items - 1;
    zov::SoftwareRecord added;
    zov::setText(added.span(), sw::DiskLabel, "New package");
    {
        std::vector<std::uint8_t> rec(L);
        // Item numbers start at 1. Each free slot is filled with the new package itself, so that
        // addItem must look through every item before it appends.
        for (int n = 1; n <= items; ++n) {
            zov::collection::readItem(path, L, n, rec);
            if (sw::isFreeSlot(rec))
                zov::collection::writeItem(path, L, n, added.span());
        }
    }
    const zov::Header before = sw::headerToWrite(static_cast<std::int16_t>(items), "1.0.0 ");
    for (auto _ : state) {
        // Undoes the append of the iteration before: the header gets its old count back, and the
        // file is cut behind the last item. The header takes the first block and item n starts at
        // n * L, so with 3 items the file ends at 4 * L. Without both steps the file would grow
        // and the expected item number would be wrong from the second iteration on.
        zov::collection::writeHeader(path, L, before);
        if (::truncate(path.c_str(), static_cast<off_t>((items + 1) * L)) != 0)
            state.SkipWithError("cannot cut the copy back");
        // Fresh in each iteration, so that the check after the call cannot pass on results left
        // from the one before.
        zov::Header h;
        int item = 0;
        bool appended = false;
        const auto t0 = bench::Clock::now();
        const zov::Status s = sw::addItem(path, added.span(), "1.0.0 ", h, item, appended);
        const double seconds = bench::since(t0);
        // A success that reused a slot would be a different, shorter job, so the item must also be
        // new and carry the number right after the last, items + 1.
        if (!s || !appended || item != items + 1)
            state.SkipWithError("the item was not appended");
        state.SetIterationTime(seconds);
        bench::reportRatios(state, c, seconds);
    }
    std::filesystem::remove(path);
}
BENCHMARK(SoftwareAddNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void SoftwareListToFile(benchmark::State& state)
{
    bench::listFile(state, softwareCollection(), sw::listKind());
}
BENCHMARK(SoftwareListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void SoftwareExport(benchmark::State& state)
{
    bench::exportAll(state, softwareCollection(), sw::exportKind());
}
BENCHMARK(SoftwareExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// zovaria-tool's exports for other programs: a header row and UTF-8, and JSON Lines.
void SoftwareToolExportCsvHeader(benchmark::State& state)
{
    // The text selects the tool's export format; the collection is the same one that the other
    // software benchmarks use.
    bench::exportWithTool(state, softwareCollection(), "csv-header");
}
BENCHMARK(SoftwareToolExportCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void SoftwareToolExportJson(benchmark::State& state)
{
    bench::exportWithTool(state, softwareCollection(), "json");
}
BENCHMARK(SoftwareToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
