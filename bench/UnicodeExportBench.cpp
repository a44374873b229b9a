// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "collection/StoredText.h"
#include "kinds/music/MusicRecord.h"
#include "tool/Tool.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// The tool's exports of a full Unicode music collection against the same
// collection in Windows-1252, timed turn about in the same iterations: the
// ratio of the two is the cost of UTF-8 text, whatever the machine.
namespace {

using zov::TextEncoding;

// Names with letters beyond ASCII that both encodings hold, so that the two
// files hold the same characters; and names that only UTF-8 holds.
constexpr std::array<std::string_view, 6> western = {"Bj\xC3\xB6rk",
                                                     "Caf\xC3\xA9 Tacvba",
                                                     "Sigur R\xC3\xB3s",
                                                     "M\xC3\xB6tley Cr\xC3\xBC"
                                                     "e",
                                                     "Fran\xC3\xA7oise Hardy",
                                                     "Mot\xC3\xB6rhead \xE2\x82\xAC"};
// A hex escape takes in every hex digit after it, so the literal is split before the d: unsplit,
// \xB3d would be read as one escape. These names go into artists and songs; album titles stay with
// the western list.
constexpr std::array<std::string_view, 3> anyScript = {
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA \xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80",
    "\xD0\xA8\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87 \xC3\xA9\xE2\x82\xAC",
    "\xCE\x95\xCE\xBB\xCE\xB5\xCF\x85\xCE\xB8\xCE\xB5\xCF\x81\xCE\xAF\xCE\xB1"};

// Set beyondWindows1252 only together with Utf8, as Windows-1252 has no bytes for those names.
bench::Fill albums(TextEncoding encoding, bool beyondWindows1252)
{
    return [encoding, beyondWindows1252](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
        namespace m = zov::music;
        // The text is converted first and fitted to the field's width afterwards, because its
        // length depends on the encoding: é takes one byte in Windows-1252 and two in UTF-8.
        auto text = [&](const zov::Field& f, const std::string& utf8) {
            zov::setText(rec, f, zov::stored::fixedWidth(zov::stored::fromUtf8(utf8, encoding), f.width, encoding));
        };
        if (n % 97 == 0) {
            zov::setText(rec, m::Artist, m::deletedMarker);
            return;
        }
        // Drawn once, before the list is chosen, so each variant uses up the same number of draws
        // and the later fields stay equal. A pick of 7 takes entry 1 of either list (7 % 6 and 7 %
        // 3).
        const std::uint32_t pick = next();
        const std::string name = beyondWindows1252 ? std::string(anyScript[pick % anyScript.size()])
                                                   : std::string(western[pick % western.size()]);
        text(m::Artist, name + " " + std::to_string(next() % 5000));
        text(m::AlbumTitle,
             "Album " + std::string(western[next() % western.size()]) + " " + std::to_string(next() % 20000));
        text(m::RecordCompany, "Label " + std::to_string(next() % 300));
        // Drawn once before the loop, giving 0 to 15 songs; the loop itself draws nothing.
        const int songs = static_cast<int>(next() % 16);
        for (int s = 0; s < songs; ++s)
            text(m::song(s), "Song " + std::to_string(s + 1) + " of " + name);
        text(m::AquisitionDate, "12-24-1998");
        zov::setCurrency(rec, m::AquisitionCost, static_cast<std::int64_t>(next() % 500000));
        zov::setCurrency(rec, m::CurrentPrice, static_cast<std::int64_t>(next() % 500000));
        zov::setInteger(rec, m::MediaType, static_cast<std::int16_t>(next() % 8));
        text(m::Notes, "Notes \xC3\xA9");
        zov::setInteger(rec, m::Genre, static_cast<std::int16_t>(static_cast<int>(next() % 16) - 1));
    };
}

const bench::Collection& music(TextEncoding encoding, bool beyondWindows1252 = false)
{
    // Each of the three contents needs a file name of its own. The flag changes the name only for
    // UTF-8.
    const std::string name =
        encoding == TextEncoding::Utf8 ? (beyondWindows1252 ? "AnyScript.MKX" : "Unicode.MKX") : "Windows1252.MKX";
    return bench::collection(name, zov::MusicRecord::length, zov::revisionFor(zov::music::revision, encoding),
                             albums(encoding, beyondWindows1252));
}

// Times one export and returns its seconds, or -1 when the tool reports a failure. The caller owns
// the descriptor null and must keep it open during the call.
double exportSeconds(const bench::Collection& c, const std::string& format, int null)
{
    const std::string out = c.folder + "/unicode-export.out";
    // Clears away an output left by an earlier run, so that each export starts with no file at
    // that path.
    std::filesystem::remove(out);
    zov::tool::Output console(null, "/dev/null"), errors(null, "/dev/null");
    const auto t0 = bench::Clock::now();
    const int status = zov::tool::run({"export", c.path, "-o", out, "--format", format}, {console, errors});
    (void)console.flush();
    // Taken before the output is deleted, so the deletion is not part of the time; flushing the
    // console output is.
    const double seconds = bench::since(t0);
    std::filesystem::remove(out);
    return status == 0 ? seconds : -1;
}

// Windows-1252, then UTF-8 of the same characters (as a conversion gives
// it), then a UTF-8 collection of other scripts, each iteration.
void exportRatio(benchmark::State& state, const std::string& format)
{
    // The three collections are fetched before the loop, so building them falls into no export's
    // time. Their references are used side by side and must all stay valid until the end.
    const bench::Collection& plain = music(TextEncoding::Windows1252);
    const bench::Collection& unicode = music(TextEncoding::Utf8);
    const bench::Collection& scripts = music(TextEncoding::Utf8, true);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    double plainTotal = 0, unicodeTotal = 0, scriptsTotal = 0;
    for (auto _ : state) {
        // The three exports run one after another in each iteration, so that slow moments of the
        // machine spread over all the totals.
        const double a = exportSeconds(plain, format, null);
        const double b = exportSeconds(unicode, format, null);
        const double c = exportSeconds(scripts, format, null);
        if (a < 0 || b < 0 || c < 0)
            state.SkipWithError("the tool failed");
        plainTotal += a;
        unicodeTotal += b;
        scriptsTotal += c;
        // The benchmark's own time is that of the UTF-8 export alone; the other two show only in
        // the counters.
        state.SetIterationTime(b);
    }
    ::close(null);
    // The totals are in seconds: over 10 iterations, 2.0 s for Windows-1252 and 2.5 s for UTF-8
    // give 200 ms, 250 ms and a ratio of 1.25.
    state.counters["windows1252_ms"] = plainTotal * 1e3 / static_cast<double>(state.iterations());
    state.counters["unicode_ms"] = unicodeTotal * 1e3 / static_cast<double>(state.iterations());
    state.counters["x_windows1252"] = unicodeTotal / plainTotal;
    // This also reflects different text, not just a different encoding, since the artist and song
    // names come from the other list.
    state.counters["otherScripts_x_windows1252"] = scriptsTotal / plainTotal;
}

void UnicodeExportCsvHeader(benchmark::State& state)
{
    exportRatio(state, "csv-header");
}
// Manual time is needed because an iteration runs three exports and the wall clock would count
// them all. Ten iterations make thirty exports.
BENCHMARK(UnicodeExportCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void UnicodeExportJson(benchmark::State& state)
{
    exportRatio(state, "json");
}
BENCHMARK(UnicodeExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void UnicodeExportCsv(benchmark::State& state)
{
    exportRatio(state, "csv");
}
// Uses the same collections and iteration count as the other two formats, so the ratios can be
// compared across formats.
BENCHMARK(UnicodeExportCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
