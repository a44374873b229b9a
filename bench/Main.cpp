// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildPeak.h"
#include "Fixture.h"
#include "MusicWindow.h"

#include <filesystem>

// Runs the benchmarks, unless the arguments ask for one of two helper modes, which return before
// the benchmark library parses them. The shared folder goes last, once the benchmarks have
// finished with its files.
int main(int argc, char** argv)
{
    if (argc == 3 && argv[1] == bench::openMusicWindowArgument)
        return bench::openMusicWindow(argv[2]);
    if (argc >= 3 && argv[1] == bench::peakOfArgument)
        return bench::reportPeakOf(argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::musicCollection(); // the collection and its baselines come first
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(bench::benchFolder());
    return 0;
}
