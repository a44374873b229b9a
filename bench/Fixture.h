#pragma once

#include <benchmark/benchmark.h>
#include <string>

namespace bench {

// A music collection of 32 766 items (78 MB) in a temporary folder, built
// once per run, with varied artists, albums, genres and songs, a deleted item
// now and then, and nothing that a search for "no such artist" finds.
struct Collection
{
    std::string folder;
    std::string path;
    int items = 0;
    std::size_t bytes = 0;
};
const Collection& musicCollection();

// Seconds for the raw cost of the same bytes, measured once per run as the
// median of several rounds: reading the file once, and copying it with fsync.
double readSeconds();
double copySeconds();

// Sets the counters that relate one iteration of `state` to the raw costs.
void reportRatios(benchmark::State& state, double secondsPerIteration);

// Peak resident memory of the process so far, in bytes.
std::size_t peakMemory();

} // namespace bench
