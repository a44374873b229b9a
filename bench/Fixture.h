// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/Fields.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace bench {

// A collection of 32 766 items (or fewer) of one kind in a temporary folder, built once
// per run, with the raw cost of its bytes measured right after: reading the
// file once, and copying it with fsync (each the median of several rounds).
struct Collection
{
    std::string folder;
    std::string path;
    int items = 0;
    std::size_t recordLength = 0;
    std::size_t bytes = 0;
    double readSeconds = 0;
    double copySeconds = 0;
};

// Fills item n (from 1) of a collection being built; `next` gives pseudo-random numbers.
using Fill = std::function<void(int n, zov::Bytes record, const std::function<std::uint32_t()>& next)>;

// The collection of that file name, built on first use; `items` makes a
// smaller one where a full collection would be needlessly large.
const Collection& collection(const std::string& fileName, std::size_t recordLength, std::int16_t revision,
                             const Fill& fill, int items = zov::maxItems);

// Varied artists, albums, genres and songs, a deleted item now and then, and
// nothing that a search for "no such artist" finds (78 MB).
const Collection& musicCollection();

// One read of a file's first `bytes` into a buffer of its own, timed.
double rawReadSeconds(const std::string& path, std::size_t bytes);

// Where every collection of the run lives; removed at the end.
const std::string& benchFolder();

// Sets the counters that relate one iteration to the raw costs of `c`.
void reportRatios(benchmark::State& state, const Collection& c, double secondsPerIteration);

// VmRSS or VmHWM of this process, in bytes.
std::size_t statusBytes(const char* field);

// Runs `action` in a forked child and gives its resident growth over what
// it had at the fork, so that fixtures built earlier in this process do not
// count; -1 when the child failed.
double childMemoryGrowth(const std::function<bool()>& action, double* peakBytes = nullptr);

using Clock = std::chrono::steady_clock;
inline double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

} // namespace bench
