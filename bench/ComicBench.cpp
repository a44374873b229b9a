// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/ComicSearch.h"
#include "kinds/comics/ComicSortKeys.h"
#include "sort/PacedProgress.h"

namespace {

namespace c = zov::comics;

// Comics with varied titles, artists, heroes, prices and dates, up to five
// notes, a deleted comic now and then, and no book title "No such comic"
// (21 MB).
const bench::Collection& comicCollection()
{
    return bench::collection(
        "Bench.CKX", zov::ComicRecord::length, c::revision,
        [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
            // Items 97, 194 and so on get only the marker as their title; the other fields stay
            // untouched. These are the slots that addWithoutFreeSlot has to fill before it can
            // time an addition.
            if (n % 97 == 0) {
                zov::setText(rec, c::BookTitle, c::deletedMarker);
                return;
            }
            zov::setText(rec, c::BookTitle, "Book " + std::to_string(next() % 20000));
            zov::setText(rec, c::ComicTitle, "Title " + std::to_string(next() % 3000));
            // Gives 0 to 5 notes. With 2 on comic 10, the loop writes "Note 1 on comic 10" and
            // "Note 2 on comic 10" and sets the remaining notes to empty text.
            const int notes = static_cast<int>(next() % 6);
            for (int i = 0; i < c::noteCount; ++i)
                zov::setText(rec, c::note(i),
                             i < notes ? "Note " + std::to_string(i + 1) + " on comic " + std::to_string(n) : "");
            zov::setText(rec, c::Artists, "Artist " + std::to_string(next() % 500));
            // The remainder is 0 or 1, so about half of the comics carry each value, independently
            // of the field below.
            zov::setInteger(rec, c::Bagged, static_cast<std::int16_t>(next() % 2));
            zov::setInteger(rec, c::Boarded, static_cast<std::int16_t>(next() % 2));
            zov::setText(rec, c::Heroes, "Hero " + std::to_string(next() % 800));
            zov::setText(rec, c::Villains, "Villain " + std::to_string(next() % 800));
            zov::setText(rec, c::FirstAppearance, "");
            zov::setCurrency(rec, c::PurchasePrice, static_cast<std::int64_t>(next() % 500000));
            zov::setCurrency(rec, c::CurrentPrice, static_cast<std::int64_t>(next() % 500000));
            // The day is fixed at 1, the month runs from 1 to 12 and the year from 60 to 99, as in
            // "4/1/85".
            zov::setText(rec, c::AquisitionDate,
                         std::to_string(1 + next() % 12) + "/1/" + std::to_string(60 + next() % 40));
            zov::setText(rec, c::Publisher, "Publisher " + std::to_string(next() % 40));
        });
}

// The sort with its progress lines built for the steps the window is given.
void ComicSortAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, comicCollection(), [](const std::string& path) {
        zov::SortJob job = c::sortJob(path, {true, true, true});
        // Copied out before the callback is set, so that the callback holds the keys themselves
        // and no reference to the local job, which is gone once the lambda returns.
        const std::vector<zov::Field> keys = job.keys;
        job.progress = zov::pacedProgress([keys](const zov::SortProgress& p) {
            // sortDisplay takes a whole job, so a bare one holding only the keys is built for each
            // step shown. That small cost falls within the timed sort.
            zov::SortJob shape;
            shape.keys = keys;
            benchmark::DoNotOptimize(c::sortDisplay(shape, p));
        });
        return job;
    });
}
BENCHMARK(ComicSortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void ComicSearchFindsNothing(benchmark::State& state)
{
    zov::search::ComicCriteria criteria;
    // The generated titles are "Book " and a number or the deleted marker, so this one matches
    // nothing and every item is gone through.
    criteria.bookTitle = "No such comic";
    // This is a date the generator can write, so the title alone is sure to rule out every comic.
    criteria.aquireDate = "1/1/80";
    bench::searchFindingNothing(state, comicCollection(), zov::search::comicPredicate(criteria));
}
BENCHMARK(ComicSearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void ComicAddNoFreeSlot(benchmark::State& state)
{
    zov::ComicRecord added;
    // The record is also copied into every deleted slot of the scratch file, so its title must not
    // be the deleted marker.
    zov::setText(added.span(), c::BookTitle, "New comic");
    // The last argument goes on to addItem as headerOnReuse. The slots are all taken here, so each
    // run is expected to append.
    bench::addWithoutFreeSlot(state, comicCollection(), c::isDeleted, added.span(), false);
}
BENCHMARK(ComicAddNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void ComicListToFile(benchmark::State& state)
{
    // The pages are spooled in the collection's folder, and both the page count and the size of
    // the list are reported beside the time.
    bench::listFile(state, comicCollection(), c::listKind());
}
BENCHMARK(ComicListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ComicExport(benchmark::State& state)
{
    // Calls the export function directly; the two benchmarks below go through the tool's argument
    // handling and its outputs as well.
    bench::exportAll(state, comicCollection(), c::exportKind());
}
BENCHMARK(ComicExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// zovaria-tool's exports for other programs: a header row and UTF-8, and JSON Lines.
void ComicToolExportCsvHeader(benchmark::State& state)
{
    // This format still ends in .csv, because only "json" changes the name of the file.
    bench::exportWithTool(state, comicCollection(), "csv-header");
}
BENCHMARK(ComicToolExportCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ComicToolExportJson(benchmark::State& state)
{
    // Written to tool-export.jsonl, so it does not touch the file of the CSV benchmark above.
    bench::exportWithTool(state, comicCollection(), "json");
}
BENCHMARK(ComicToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
