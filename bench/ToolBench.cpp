// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "tool/Tool.h"

#include <fcntl.h>
#include <unistd.h>

// zovaria-tool's info, check and export of the full music collection, run
// through the tool's own entry point in this process (no process is
// started), its output going to /dev/null or, for the export, to a new file.
namespace {

void runTool(benchmark::State& state, const std::vector<std::string>& arguments)
{
    const bench::Collection& c = bench::musicCollection();
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    double total = 0;
    for (auto _ : state) {
        zov::tool::Output out(null, "/dev/null"), err(null, "/dev/null");
        const auto t0 = bench::Clock::now();
        const int status = zov::tool::run(arguments, {out, err});
        (void)out.flush();
        const double seconds = bench::since(t0);
        if (status != 0)
            state.SkipWithError("the tool failed");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bench::reportRatios(state, c, total / static_cast<double>(state.iterations()));
    ::close(null);
}

void ToolInfoMusic(benchmark::State& state)
{
    runTool(state, {"info", bench::musicCollection().path});
}
BENCHMARK(ToolInfoMusic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ToolCheckMusic(benchmark::State& state)
{
    runTool(state, {"check", bench::musicCollection().path});
}
BENCHMARK(ToolCheckMusic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ToolExportMusic(benchmark::State& state)
{
    bench::exportWithTool(state, bench::musicCollection(), "csv");
}
BENCHMARK(ToolExportMusic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ToolExportMusicCsvHeader(benchmark::State& state)
{
    bench::exportWithTool(state, bench::musicCollection(), "csv-header");
}
BENCHMARK(ToolExportMusicCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ToolExportMusicJson(benchmark::State& state)
{
    bench::exportWithTool(state, bench::musicCollection(), "json");
}
BENCHMARK(ToolExportMusicJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
