// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

// The raw cost of what a write-heavy action cannot avoid: the bytes it must
// read and write, with the syncs it must make, in plain system calls. Each
// is timed right beside the action it stands for, in the same folder, so that
// the ratio holds on a machine that others use at the same time.
namespace bench {

// What the sort must do to the collection at `path`: read it once into memory,
// write a file of its size beside it in large writes, sync it, exchange the
// two names, sync the folder, delete the old file and sync the folder again.
// Leaves a file of the same bytes at `path`. Seconds; negative on a failure.
double mustWriteSort(const std::string& path);

// What a list file or an export must do: read the collection at `collection`
// in large reads; where `spoolBytes` is not 0, write that many bytes into a
// spool file beside `output` and read them back; write `outputBytes` into a
// new file beside `output`, sync it, give it the name `output` (which must
// not exist), sync the folder; delete the spool. Seconds; negative on a
// failure.
double mustWriteText(const std::string& collection, std::size_t spoolBytes, const std::string& output,
                     std::size_t outputBytes);

// Beside the ratios to the collection's raw read and copy: the baseline's
// mean in milliseconds, and the action's mean as a ratio to it.
void reportMustWrite(benchmark::State& state, double actionSeconds, double mustWriteSeconds);

} // namespace bench
