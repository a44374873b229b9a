// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicSortKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::array<bool, 5> allKeys = {true, true, true, true, true};

// Sorting the full collection by all five keys.
void SortAllKeys(benchmark::State& state)
{
    bench::sortCollection(state, bench::musicCollection(),
                          [](const std::string& path) { return zov::music::sortJob(path, allKeys); });
}
BENCHMARK(SortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// VmRSS or VmHWM of this process, in bytes.
std::size_t statusBytes(const char* field)
{
    std::size_t kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                kb = std::strtoull(line + n + 1, nullptr, 10);
        }
        std::fclose(f);
    }
    return kb * 1024;
}

// The sort runs in a forked child: its resident peak starts from what it has
// at the fork, not from the fixture built earlier in this process, so the
// growth is the sort's own.
void SortPeakMemory(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    for (auto _ : state) {
        const std::string scratch = bench::scratchCopy(state, c, "Sort.MKX");
        zov::Header h;
        zov::collection::readHeader(scratch, zov::MusicRecord::length, h);
        h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
        const zov::SortJob job = zov::music::sortJob(scratch, allKeys);
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            const std::size_t before = statusBytes("VmRSS");
            const bool ok = static_cast<bool>(zov::sortCollection(job, h));
            const std::size_t figures[2] = {before, statusBytes("VmHWM")};
            const bool sent = ::write(pipeFds[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
            ::_exit(ok && sent ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::size_t figures[2] = {0, 0};
        const bool got = ::read(pipeFds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::close(pipeFds[0]);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !got) {
            state.SkipWithError("the sort in the child failed");
        }
        const double growth = static_cast<double>(figures[1]) - static_cast<double>(figures[0]);
        state.counters["xFileSize"] = growth / static_cast<double>(c.bytes);
        state.counters["peakMB"] = static_cast<double>(figures[1]) / 1e6;
        state.counters["startMB"] = static_cast<double>(figures[0]) / 1e6;
        std::filesystem::remove(scratch);
    }
}
BENCHMARK(SortPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
