// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"

#include <filesystem>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::musicCollection(); // the collection and its baselines come first
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(bench::benchFolder());
    return 0;
}
