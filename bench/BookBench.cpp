// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/books/BookList.h"
#include "kinds/books/BookRecord.h"
#include "kinds/books/BookSearch.h"
#include "kinds/books/BookSortKeys.h"
#include "sort/PacedProgress.h"

#include <vector>

namespace {

namespace b = zov::books;

// Books with varied authors, titles, publishers, genres and media types, a
// record never written now and then, and no author "No such author" (7 MB).
const bench::Collection& bookCollection()
{
    return bench::collection("Bench.BKX", zov::BookRecord::length, b::revision,
                             [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
                                 // Items 97, 194, 291 and so on are left as they are, which makes
                                 // 337 of them in a collection of 32 766.
                                 if (n % 97 == 0)
                                     return; // zero bytes: dropped by the sort
                                 // The numbers run from 0 to 4999, so many books share an author
                                 // and a sort by author meets plenty of equal keys.
                                 zov::setText(rec, b::Author, "Author " + std::to_string(next() % 5000));
                                 zov::setText(rec, b::Title, "Title " + std::to_string(next() % 20000));
                                 zov::setText(rec, b::Publisher, "Publisher " + std::to_string(next() % 300));
                                 // The cast to int comes before the subtraction because the random
                                 // number is unsigned: 0 - 1 would wrap to a huge value. The genre
                                 // runs from -1 to 5, and the media type below from -1 to 3 in the
                                 // same way.
                                 zov::setInteger(rec, b::Genre, static_cast<std::int16_t>(int(next() % 7) - 1));
                                 zov::setInteger(rec, b::MediaType, static_cast<std::int16_t>(int(next() % 5) - 1));
                                 // The item's own number makes each of these notes different from
                                 // all others.
                                 zov::setText(rec, b::Notes, "Notes on book " + std::to_string(n));
                             });
}

// The job of the sort window, with its progress lines built for the steps the
// window is given.
zov::SortJob windowJob(const std::string& path, const std::array<bool, b::sortKeys.size()>& ticked)
{
    zov::SortJob job = b::sortJob(path, ticked);
    // The callback keeps its own copy of the keys, because it is called after this function has
    // returned and its local job is gone.
    job.progress = zov::pacedProgress([keys = job.keys](const zov::SortProgress& step) {
        // The step's key is used as an index only while sorting; in the other stages no caption is
        // built and the key is not looked at.
        if (step.stage == zov::SortProgress::Stage::Sorting)
            benchmark::DoNotOptimize(b::passCaption(keys[static_cast<std::size_t>(step.key)]));
        benchmark::DoNotOptimize(b::progressLine(step));
    });
    return job;
}

void BookSortByAuthor(benchmark::State& state)
{
    bench::sortCollection(state, bookCollection(), [](const std::string& path) {
        // The flags stand in the order of b::sortKeys, one for each key, and only the first is
        // ticked here.
        return windowJob(path, {true, false, false, false});
    });
}
// Manual time makes the benchmark report the seconds the action measured, which leave out copying
// the collection before each sort. The count of runs is fixed.
BENCHMARK(BookSortByAuthor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BookSortAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, bookCollection(), [](const std::string& path) {
        // With all four keys ticked, the difference from BookSortByAuthor is the cost of the three
        // further keys.
        return windowJob(path, {true, true, true, true});
    });
}
BENCHMARK(BookSortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The book search shows no progress: the scan alone.
void bookSearchFindingNothing(benchmark::State& state, const zov::search::BookCriteria& criteria)
{
    const bench::Collection& c = bookCollection();
    const zov::search::ItemPredicate matches = zov::search::bookPredicate(criteria);
    std::vector<std::uint8_t> buffer(c.recordLength);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        int hit = -1;
        // The empty braces stand where searchFindingNothing passes its callback, so no progress
        // text is formatted within the timing.
        const zov::Status s = zov::search::findFirst(c.path, c.recordLength, c.items, matches, {}, hit, buffer);
        const double seconds = bench::since(t0);
        // As items are numbered from 1, a hit of 0 means that the scan reached the end without a
        // match.
        if (!s || hit != 0)
            state.SkipWithError("the search failed or found something");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // The ratios are worked out once, from the mean of all runs.
    bench::reportRatios(state, c, total / static_cast<double>(state.iterations()));
}

void BookSearchFindsNothing(benchmark::State& state)
{
    zov::search::BookCriteria criteria;
    // Every author written by bookCollection is "Author " and a number, so this text matches none
    // and the scan cannot stop early.
    criteria.author = "No such author";
    bookSearchFindingNothing(state, criteria);
}
BENCHMARK(BookSearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both lists chosen: their entry texts are compared for every item.
void BookSearchByListsFindsNothing(benchmark::State& state)
{
    zov::search::BookCriteria criteria;
    // Both values occur in the generated books, the genre in about one of 7 and the media type in
    // one of 5, so the pair in about one of 35. It is the notes text, which no book holds, that
    // keeps the search from finding one.
    criteria.genre = 0;
    criteria.mediaType = 0;
    criteria.notes = "No such notes";
    bookSearchFindingNothing(state, criteria);
}
BENCHMARK(BookSearchByListsFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BookListToFile(benchmark::State& state)
{
    // The list is made from the same collection as the sorts and searches, which work on copies or
    // only read it.
    bench::listFile(state, bookCollection(), b::listKind());
}
BENCHMARK(BookListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Books have no Export Data; zovaria-tool writes them as JSON Lines.
void BookToolExportJson(benchmark::State& state)
{
    bench::exportWithTool(state, bookCollection(), "json");
}
BENCHMARK(BookToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
