#include "Fixture.h"
#include "managers/music/MusicRecord.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "print/MusicExport.h"
#include "print/MusicList.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"

#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// The whole collection printed to a list file: every item spooled into pages
// of a Letter page in 10-point type, then the list file written from the spool.
void PrintMusicListToFile(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(c.folder); // the spool lives in the working directory
    std::vector<std::string> mediaTypes(zov::music::builtInMediaTypes.begin(), zov::music::builtInMediaTypes.end());
    const zov::ListKind kind = zov::music::listKind(mediaTypes);
    const std::string list = c.folder + "/list.txt";
    int pages = 0;
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(list); // a new list file each time; replacing one costs a little more
        const auto t0 = Clock::now();
        zov::PrintSpool spool;
        zov::PrintLines lines;
        int count = 0;
        zov::Status s = spool.reset(lines, count);
        lines[0] = zov::pageHeaderText(kind, "1.0.0 ");
        if (s)
            s = zov::spoolItems(c.path, kind, 0, lines, [&spool](zov::PrintLines& l, int n) {
                return spool.add(l, n, zov::PrintToFile, 756, 10);
            });
        if (s)
            s = spool.query(pages);
        if (s)
            s = zov::writeListFile(list, zov::listTitle(kind, "1.0.0 "), pages);
        spool.discard(); // as the pipeline does after its output
        if (!s)
            state.SkipWithError(s.message().c_str());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bench::reportRatios(state, total / static_cast<double>(state.iterations()));
    state.counters["pages"] = pages;
    state.counters["listMB"] = static_cast<double>(std::filesystem::file_size(list)) / 1e6;
    std::filesystem::remove(list);
    std::filesystem::current_path(old);
}
BENCHMARK(PrintMusicListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The music export: one line per written song slot.
void ExportMusic(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string out = c.folder + "/export.csv";
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(out); // a new export file each time, as for the list file
        const auto t0 = Clock::now();
        const zov::Status s = zov::exportCollection(c.path, c.items, zov::music::exportKind(), out);
        if (!s)
            state.SkipWithError(s.message().c_str());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bench::reportRatios(state, total / static_cast<double>(state.iterations()));
    state.counters["exportMB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    std::filesystem::remove(out);
}
BENCHMARK(ExportMusic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
