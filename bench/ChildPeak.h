// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace bench {

// The benchmark runs itself with this argument and a command to run that
// command in a process of its own and print that process's peak resident
// memory in KB: the peak a process spawned from the benchmark itself gives
// counts the benchmark's own memory, which the spawned one shares until it
// starts the command, while this one starts small.
inline constexpr std::string_view peakOfArgument = "--peak-of";
int reportPeakOf(char** command);

} // namespace bench
