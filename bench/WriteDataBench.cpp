// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs to make one Write Data (a record and the header) survive a
// power cut in a full music collection: through the rollback journal, as the
// program does, against writing the two blocks unprotected (as it once did)
// and against the other safe way, a whole new file exchanged for the old.
#include "Actions.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicRecord.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// All three ways replace this same item, so their times compare writes at one place in the file.
// The collection must hold at least this many items, or the writes would land behind its end.
constexpr int item = 16000;

std::vector<std::uint8_t> record(int n)
{
    // One letter fills the whole record: n = 1 gives B, 25 gives Z and 26 gives A again, so
    // successive iterations write different bytes.
    return std::vector<std::uint8_t>(zov::MusicRecord::length, static_cast<std::uint8_t>('A' + n % 26));
}

void WriteDataJournaled(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string scratch = bench::scratchCopy(state, c, "Journaled.MKX");
    // The count stays that of the collection, since an item is replaced and none is added.
    const zov::Header h{static_cast<std::int16_t>(c.items), 5, "2.0.0   "};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Passing the header along with the record makes both part of one call, as a Write Data
        // needs them to be.
        if (!zov::collection::writeItem(scratch, c.recordLength, item, record(++n), &h))
            state.SkipWithError("the write failed");
        state.SetIterationTime(bench::since(t0));
    }
    std::filesystem::remove(scratch);
}
BENCHMARK(WriteDataJournaled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void WriteDataUnprotected(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string scratch = bench::scratchCopy(state, c, "Unprotected.MKX");
    // Zeros will do, as just the cost of writing the block is measured and the scratch file is
    // removed at the end.
    std::uint8_t header[zov::headerBytes] = {};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int fd = ::open(scratch.c_str(), O_RDWR | O_CLOEXEC);
        const std::vector<std::uint8_t> r = record(++n);
        // The header lies at offset 0 and the item at its number times the record length. No fsync
        // follows, so the time covers handing both blocks to the system and not their arrival on
        // the disk.
        const bool ok = fd >= 0 && ::pwrite(fd, r.data(), r.size(), static_cast<off_t>(item * c.recordLength)) > 0 &&
                        ::pwrite(fd, header, sizeof header, 0) > 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok)
            state.SkipWithError("the write failed");
        state.SetIterationTime(bench::since(t0));
    }
    std::filesystem::remove(scratch);
}
BENCHMARK(WriteDataUnprotected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void WriteDataByExchange(benchmark::State& state)
{
    const bench::Collection& c = bench::musicCollection();
    const std::string scratch = bench::scratchCopy(state, c, "Exchanged.MKX");
    const std::string beside = scratch + ".new";
    // Allocated once before the loop, so the timed part reuses the memory instead of asking for it
    // in each iteration.
    std::vector<std::uint8_t> file(c.bytes);
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int fd = ::open(scratch.c_str(), O_RDONLY | O_CLOEXEC);
        bool ok = fd >= 0 && ::pread(fd, file.data(), file.size(), 0) == static_cast<ssize_t>(file.size());
        ::close(fd);
        const std::vector<std::uint8_t> r = record(++n);
        // The change is made in memory; the old file stays whole under its name until the
        // exchange.
        std::copy(r.begin(), r.end(), file.begin() + static_cast<std::ptrdiff_t>(item * c.recordLength));
        fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The new bytes must be on the disk before the names are exchanged, or a power cut could
        // leave the collection's name on an incomplete file. A short write counts as a failure.
        ok = ok && fd >= 0 && ::write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size()) &&
             ::fsync(fd) == 0;
        ::close(fd);
        ok = ok && ::renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, scratch.c_str(), RENAME_EXCHANGE) == 0;
        // The sync of the folder is what makes the exchange itself survive a power cut.
        const int folder = ::open(c.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && ::fsync(folder) == 0;
        ::close(folder);
        // By now this name belongs to the old file. Its removal gets no sync of its own: losing it
        // in a power cut would leave a spare file but not harm the collection.
        ok = ok && ::unlink(beside.c_str()) == 0;
        if (!ok)
            state.SkipWithError("the write failed");
        state.SetIterationTime(bench::since(t0));
    }
    std::filesystem::remove(scratch);
}
BENCHMARK(WriteDataByExchange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
