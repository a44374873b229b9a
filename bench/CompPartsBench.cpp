// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "collection/CollectionFile.h"
#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/compparts/CompPartsSearch.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "sort/PacedProgress.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace c = zov::compparts;

// Words and line breaks to cut descriptions from.
const std::string& descriptionText()
{
    static const std::string text = [] {
        std::string t;
        for (int i = 0; t.size() < c::descriptionWidth; ++i) {
            t += "slot card number " + std::to_string(i) + " with its manual";
            t += i % 9 == 8 ? "\r\n" : " ";
        }
        return t;
    }();
    return text;
}

void fillPart(int n, zov::Bytes rec, const std::function<std::uint32_t()>& next, std::size_t longest)
{
    zov::setText(rec, c::PartName, "Part " + std::to_string(next() % 20000));
    zov::setInteger(rec, c::PartType, static_cast<std::int16_t>(static_cast<int>(next() % 5) - 1));
    zov::setText(rec, c::Manufacturer, std::string(c::manufacturers[next() % c::manufacturers.size()]));
    zov::setText(rec, c::ManufactureDate, std::to_string(1975 + n % 20));
    // Purchase dates as people type them: whole dates, months, years, and now and then none.
    const int day = static_cast<int>(next() % 28) + 1, month = static_cast<int>(next() % 12) + 1;
    const int year = 1975 + static_cast<int>(next() % 25);
    switch (n % 5) {
    case 0:
        zov::setText(rec, c::PurchaseDate,
                     std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year));
        break;
    case 1:
        zov::setText(rec, c::PurchaseDate, std::to_string(month) + "/" + std::to_string(year));
        break;
    case 2:
        zov::setText(rec, c::PurchaseDate, std::to_string(year));
        break;
    case 3:
        zov::setText(rec, c::PurchaseDate, n % 2 ? "?" : "");
        break;
    default:
        zov::setText(rec, c::PurchaseDate,
                     std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year));
        break;
    }
    zov::setCurrency(rec, c::PurchaseValue, static_cast<std::int64_t>(next() % 5000000));
    zov::setCurrency(rec, c::CurrentValue, static_cast<std::int64_t>(next() % 5000000));
    zov::setText(rec, c::Description, std::string_view(descriptionText()).substr(0, next() % (longest + 1)));
}

// 2 000 parts whose descriptions run from nothing to the full 20 000
// characters, evenly spread (40 MB).
const bench::Collection& partsCollection()
{
    return bench::collection(
        "Bench.CKP", zov::CompPartsRecord::length, c::revision,
        [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) { fillPart(n, rec, next, 20000); }, 2000);
}

// A full collection (32 766 items, 659 MB) of parts with short descriptions.
const bench::Collection& fullCollection()
{
    return bench::collection(
        "Full.CKP", zov::CompPartsRecord::length, c::revision,
        [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) { fillPart(n, rec, next, 400); });
}

// A full collection whose descriptions run from nothing to the full 20 000
// characters, evenly spread: half of its 659 MB is text.
const bench::Collection& longCollection()
{
    return bench::collection(
        "Long.CKP", zov::CompPartsRecord::length, c::revision,
        [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) { fillPart(n, rec, next, 20000); });
}

// The job of the sort window, with its progress caption and line built for
// the steps the window is given.
zov::SortJob windowJob(const std::string& path, const std::array<bool, c::sortKeys.size()>& ticked)
{
    auto job = std::make_shared<zov::SortJob>(c::sortJob(path, ticked, "M/d/yy"));
    zov::SortJob out = *job;
    out.progress = zov::pacedProgress([job](const zov::SortProgress& step) {
        benchmark::DoNotOptimize(c::progressCaption(*job, step));
        benchmark::DoNotOptimize(c::progressLine(step));
    });
    return out;
}

// The 2 000 parts with descriptions up to their full length, by every key.
void CompPartsSortAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, partsCollection(), [](const std::string& path) {
        return windowJob(path, {true, true, true, true});
    });
}
BENCHMARK(CompPartsSortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void CompPartsSortByPartName(benchmark::State& state)
{
    bench::sortCollection(state, fullCollection(), [](const std::string& path) {
        return windowJob(path, {true, false, false, false});
    });
}
BENCHMARK(CompPartsSortByPartName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Every purchase date read as a date for its key.
void CompPartsSortByPurchaseDate(benchmark::State& state)
{
    bench::sortCollection(state, fullCollection(), [](const std::string& path) {
        return windowJob(path, {false, false, false, true});
    });
}
BENCHMARK(CompPartsSortByPurchaseDate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void CompPartsSortByAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, fullCollection(), [](const std::string& path) {
        return windowJob(path, {true, true, true, true});
    });
}
BENCHMARK(CompPartsSortByAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void compPartsSearch(benchmark::State& state, const bench::Collection& collection,
                     const zov::search::CompPartsCriteria& criteria)
{
    bench::searchFindingNothing(state, collection, zov::search::compPartsPredicate(criteria, "M/d/yy"));
}

void CompPartsSearchByNameFindsNothing(benchmark::State& state)
{
    zov::search::CompPartsCriteria criteria;
    criteria.partName = "No such part";
    compPartsSearch(state, longCollection(), criteria);
}
BENCHMARK(CompPartsSearchByNameFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Every item's purchase date read and compared with the year's span.
void CompPartsSearchByDateFindsNothing(benchmark::State& state)
{
    zov::search::CompPartsCriteria criteria;
    criteria.purchaseDate = "1850";
    compPartsSearch(state, longCollection(), criteria);
}
BENCHMARK(CompPartsSearchByDateFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first word is found at once, the second nowhere: every description is
// searched to its end, padding and all.
void CompPartsSearchByWordsFindsNothing(benchmark::State& state)
{
    zov::search::CompPartsCriteria criteria;
    criteria.words = "SLOT manuals";
    compPartsSearch(state, longCollection(), criteria);
}
BENCHMARK(CompPartsSearchByWordsFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A word of one letter gives the search nothing to skip by.
void CompPartsSearchByALetterFindsNothing(benchmark::State& state)
{
    zov::search::CompPartsCriteria criteria;
    criteria.words = "q";
    compPartsSearch(state, longCollection(), criteria);
}
BENCHMARK(CompPartsSearchByALetterFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void CompPartsListToFile(benchmark::State& state)
{
    bench::listFile(state, partsCollection(), c::listKind({}));
}
BENCHMARK(CompPartsListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Computer parts have no Export Data; zovaria-tool writes them as JSON Lines.
void CompPartsToolExportJson(benchmark::State& state)
{
    bench::exportWithTool(state, partsCollection(), "json");
}
BENCHMARK(CompPartsToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What Next and Write do on the last item of a full collection: one record
// read, then the header and the record written in one opening.
void CompPartsReadAndWriteTheLastOfAFullCollection(benchmark::State& state)
{
    const bench::Collection& full = fullCollection();
    const std::string path = bench::scratchCopy(state, full, "OneItem.CKP");
    zov::Header header;
    zov::collection::readHeader(path, full.recordLength, header);
    std::vector<std::uint8_t> record(full.recordLength);
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        zov::Status s = zov::collection::readItem(path, full.recordLength, full.items, record);
        if (s)
            s = zov::collection::writeItem(path, full.recordLength, full.items, record, &header);
        const double seconds = bench::since(t0);
        if (!s)
            state.SkipWithError(s.message().c_str());
        state.SetIterationTime(seconds);
        bench::reportRatios(state, full, seconds);
    }
    std::filesystem::remove(path);
}
BENCHMARK(CompPartsReadAndWriteTheLastOfAFullCollection)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

void CompPartsListToFileOfAFullCollection(benchmark::State& state)
{
    bench::listFile(state, fullCollection(), c::listKind({}));
}
BENCHMARK(CompPartsListToFileOfAFullCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The item list of a full parts collection (659 MB): its time against one
// read of the file, and the memory it keeps (a first line of each
// description, never the descriptions whole).
void CompPartsItemListOpen(benchmark::State& state)
{
    const bench::Collection& c = fullCollection();
    // First, before the lists timed below leave their freed memory resident.
    double peak = 0;
    const double growth = bench::childMemoryGrowth(
        [&c] {
            zov::ItemTable table(c::tableKind);
            return table.load(c.path).ok() && table.rowCount() == c.items;
        },
        &peak);
    if (growth < 0)
        state.SkipWithError("the item list in the child failed");
    state.counters["growthMB"] = growth / 1e6;
    state.counters["peakMB"] = peak / 1e6;
    double seconds = 0;
    for (auto _ : state) {
        zov::ItemTable table(c::tableKind);
        const auto t0 = bench::Clock::now();
        const zov::Status s = table.load(c.path);
        const double took = bench::since(t0);
        state.SetIterationTime(took);
        seconds += took;
        if (!s)
            state.SkipWithError(s.message().c_str());
    }
    bench::reportRatios(state, c, seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(CompPartsItemListOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
