// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"

namespace {

// Passes the shared music collection, with the music kind's list and export descriptions, to the
// common helpers and registers both as benchmarks of ten iterations on manual time, where just the
// seconds reported for an iteration count.
void PrintMusicListToFile(benchmark::State& state)
{
    const std::vector<std::string> mediaTypes(zov::music::builtInMediaTypes.begin(),
                                              zov::music::builtInMediaTypes.end());
    bench::listFile(state, bench::musicCollection(), zov::music::listKind(mediaTypes));
}
BENCHMARK(PrintMusicListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ExportMusic(benchmark::State& state)
{
    bench::exportAll(state, bench::musicCollection(), zov::music::exportKind());
}
BENCHMARK(ExportMusic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
