#include "Fixture.h"
#include "collection/CollectionFile.h"
#include "sort/MusicSortKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::array<bool, 5> allKeys = {true, true, true, true, true};

// A fresh copy of the full collection, on disk before the clock starts so
// that its write-back does not land inside the sort.
std::string scratchCopy(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string scratch = c.folder + "/Sort.MKX";
    std::filesystem::copy_file(c.path, scratch, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(scratch.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        state.SkipWithError("cannot prepare the scratch copy");
    if (fd >= 0)
        ::close(fd);
    return scratch;
}

// The fixture holds the most items a collection can; a sort takes one fewer,
// so the largest sortable collection is its first 32 765 items.
zov::Header headerOf(const std::string& path)
{
    zov::Header h;
    zov::collection::readHeader(path, zov::MusicRecord::length, h);
    h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
    return h;
}

// Sorting the full collection by all five keys: read, compaction, passes,
// writing and syncing the new file, deleting the backup.
void SortAllKeys(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const std::string scratch = scratchCopy(state);
        zov::Header h = headerOf(scratch);
        const zov::SortJob job = zov::music::sortJob(scratch, allKeys);
        const auto t0 = std::chrono::steady_clock::now();
        const zov::Status s = zov::sortCollection(job, h);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!s)
            state.SkipWithError(s.message().c_str());
        state.SetIterationTime(seconds);
        total += seconds;
        std::filesystem::remove(scratch);
    }
    // The ratios of the mean, as the time column shows it; the first sort of
    // a process pays for fresh memory that later ones find ready.
    if (state.iterations() > 0)
        bench::reportRatios(state, total / static_cast<double>(state.iterations()));
}
BENCHMARK(SortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t residentNow()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The sort runs in a forked child, so its peak resident memory is its own and
// not that of the fixture built earlier; the child starts with what the
// parent holds at the fork, which is taken off.
void SortPeakMemory(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    for (auto _ : state) {
        const std::string scratch = scratchCopy(state);
        zov::Header h = headerOf(scratch);
        const zov::SortJob job = zov::music::sortJob(scratch, allKeys);
        const std::size_t before = residentNow();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(zov::sortCollection(job, h) ? 0 : 1);
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sort in the child failed");
        }
        const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
        state.counters["xFileSize"] = (peak - static_cast<double>(before)) / static_cast<double>(c.bytes);
        state.counters["peakMB"] = peak / 1e6;
        state.counters["startMB"] = static_cast<double>(before) / 1e6;
        std::filesystem::remove(scratch);
    }
}
BENCHMARK(SortPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
