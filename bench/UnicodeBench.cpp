// SPDX-License-Identifier: GPL-3.0-or-later
// A Unicode collection against the same collection in Windows-1252: the same
// items, a third of their names with letters beyond ASCII, once as UTF-8 and
// once as Windows-1252 bytes. Each benchmark times both in turns and gives
// their ratio (xWindows1252) from the one run.
#include "Actions.h"
#include "Fixture.h"
#include "browse/ItemTable.h"
#include "collection/StoredText.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSortKeys.h"

#include <array>
#include <filesystem>

namespace {

namespace m = zov::music;
using zov::TextEncoding;

// Each letter here also exists in Windows-1252, so both collections can hold the same characters
// and differ only in their bytes. A name outside that set would make the two files differ in
// content too.
constexpr std::array<const char*, 6> names = {
    "Artist", "Bj\u00f6rk", "Sigur R\u00f3s", "\u00c9dith Piaf", "M\u00f6tley Cr\u00fce", "Band"};

// Both collections get their items from this one function. How many values it draws from next
// depends on the item and on the values drawn, not on the encoding, so equal sequences give equal
// items.
bench::Fill fillIn(TextEncoding encoding)
{
    // The encoding is captured by value because the returned function is called after fillIn has
    // ended.
    return [encoding](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
        const auto text = [&](const zov::Field& f, const std::string& utf8) {
            zov::setText(rec, f, zov::stored::fromUtf8(utf8, encoding));
        };
        // Items 0, 97, 194 and so on carry the deleted marker and draw nothing from next.
        if (n % 97 == 0) {
            text(m::Artist, std::string(m::deletedMarker));
            return;
        }
        text(m::Artist, std::string(names[next() % names.size()]) + " " + std::to_string(next() % 1000));
        text(m::AlbumTitle, (next() % 3 == 0 ? "Caf\u00e9 " : "Album ") + std::to_string(next() % 20000));
        text(m::RecordCompany, "Label " + std::to_string(next() % 300));
        // The bound is drawn again at each test: draws that give 9, 4 and 2 write songs 0 and 1,
        // and the third test ends the loop at s = 2.
        for (int s = 0; s < static_cast<int>(next() % 16); ++s)
            text(m::song(s), "Song number " + std::to_string(s + 1) + " \u00e0 " + std::to_string(n));
        text(m::Notes, "Notes");
        zov::setInteger(rec, m::MediaType, static_cast<std::int16_t>(next() % 8));
        // Gives -1 to 14; the cast to int comes before the subtraction, which would wrap on an
        // unsigned 0.
        zov::setInteger(rec, m::Genre, static_cast<std::int16_t>(static_cast<int>(next() % 16) - 1));
    };
}

// The revision and the fill must name the same encoding, since the revision is what differs in how
// the two files are declared.
const bench::Collection& collectionIn(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8
               ? bench::collection("Unicode.MKX", zov::MusicRecord::length,
                                   zov::revisionFor(m::revision, TextEncoding::Utf8), fillIn(encoding))
               : bench::collection("Latin.MKX", zov::MusicRecord::length, m::revision, fillIn(encoding));
}

// Takes total seconds, not means. Over 5 iterations, 0.6 s and 0.5 s give 120 ms, 100 ms and a
// ratio of 1.2.
void reportBoth(benchmark::State& state, double unicode, double windows1252)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["unicodeMs"] = unicode / n * 1e3;
    state.counters["windows1252Ms"] = windows1252 / n * 1e3;
    state.counters["xWindows1252"] = unicode / windows1252;
}

// The sort by artist, album and company, each collection from a fresh copy.
void UnicodeSortAgainstWindows1252(benchmark::State& state)
{
    // Indexed by the value of TextEncoding; the code below relies on Windows1252 being 0 and Utf8
    // being 1.
    std::array<double, 2> seconds{};
    for (auto _ : state) {
        const double before = seconds[1];
        // Both encodings run within each iteration, so a change in the machine's load falls on
        // both sides of the ratio.
        for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8}) {
            const bench::Collection& c = collectionIn(encoding);
            // The sort changes its file, so each run needs an unsorted copy. Copying, reading the
            // header and building the job stay outside the timed span.
            const std::string scratch = bench::scratchCopy(state, c, "UnicodeSort.MKX");
            zov::Header h;
            zov::collection::readHeader(scratch, c.recordLength, h);
            h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
            const zov::SortJob job = m::sortJob(scratch, {true, true, true, false, false});
            const auto t0 = bench::Clock::now();
            if (!zov::sortCollection(job, h))
                state.SkipWithError("the sort failed");
            seconds[static_cast<std::size_t>(encoding)] += bench::since(t0);
            std::filesystem::remove(scratch);
        }
        // Only the UTF-8 share becomes the iteration's time: a total going from 2.0 s to 2.4 s
        // reports 0.4 s.
        state.SetIterationTime(seconds[1] - before);
    }
    reportBoth(state, seconds[1], seconds[0]);
}
BENCHMARK(UnicodeSortAgainstWindows1252)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the item list's filter box of each.
void UnicodeFilterAgainstWindows1252(benchmark::State& state)
{
    const auto loaded = [](TextEncoding encoding) {
        zov::ShowStyle style;
        style.encoding = encoding;
        zov::ItemTable t(m::tableKind, style);
        (void)t.load(collectionIn(encoding).path);
        return t;
    };
    // Static, so the tables are loaded once even if the benchmark function is called again. Their
    // order must follow the enum values, which index them below.
    static const std::array<zov::ItemTable, 2> tables = {loaded(TextEncoding::Windows1252), loaded(TextEncoding::Utf8)};
    std::array<double, 2> seconds{};
    for (auto _ : state) {
        const double before = seconds[1];
        for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8}) {
            const zov::ItemTable& table = tables[static_cast<std::size_t>(encoding)];
            // Converted to the table's own encoding before the clock starts. It has a plain o and
            // a capital É where fillIn stores ö and é, and finding no row counts as an error.
            const std::string typed = zov::stored::fromUtf8("artist:bjork caf\u00c9", encoding);
            const auto t0 = bench::Clock::now();
            // Parsing the typed text and matching the rows are timed together, as one keystroke
            // needs both.
            const std::vector<int> rows = table.match(table.filter(typed), false);
            seconds[static_cast<std::size_t>(encoding)] += bench::since(t0);
            if (rows.empty())
                state.SkipWithError("the filter found nothing");
            benchmark::DoNotOptimize(rows.data());
        }
        state.SetIterationTime(seconds[1] - before);
    }
    reportBoth(state, seconds[1], seconds[0]);
}
BENCHMARK(UnicodeFilterAgainstWindows1252)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
