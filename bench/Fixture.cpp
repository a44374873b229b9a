// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"

#include "collection/CollectionFile.h"
#include "kinds/music/MusicRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

// Makes collection files in a temporary folder and measures what their bare bytes cost, so that
// benchmarks can give their times as multiples of it. The first request for a file name goes
// through build, which fills the records in memory, writes them out, times raw reads and copies
// and keeps the medians; later requests get the same object. Apart from that, an action can be run
// in a forked child, which hands its memory figures back through a pipe.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // The list must not be empty. Of 7 rounds this takes the fourth fastest, so one stalled round
    // does not move the result.
    return v[v.size() / 2];
}

double timeCopy(const std::string& from, const std::string& to, std::size_t bytes)
{
    std::vector<char> buffer(1 << 20);
    const auto t0 = Clock::now();
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::fsync(out);
    ::close(out);
    ::close(in);
    // Taken after fsync and the closes, so the time to flush the data counts and removing the copy
    // does not.
    const double s = since(t0);
    ::unlink(to.c_str());
    return s;
}

Collection build(const std::string& fileName, std::size_t recordLength, std::int16_t revision, const Fill& fill,
                 int items)
{
    Collection c;
    c.folder = benchFolder();
    c.path = c.folder + "/" + fileName;
    c.items = items;
    c.recordLength = recordLength;
    // Slot 0 is the header and item n starts at n * recordLength, hence one slot more than items:
    // 3 items of 100 bytes make 400. Bytes that no fill sets stay zero.
    std::vector<std::uint8_t> file((static_cast<std::size_t>(c.items) + 1) * recordLength, 0);
    zov::writeInt16(file.data(), static_cast<std::int16_t>(c.items));
    zov::writeInt16(file.data() + 2, revision);
    const std::string stamp = "1.0.0   ";
    std::copy(stamp.begin(), stamp.end(), file.begin() + 4);
    // A fixed seed repeats the same numbers for each collection built. Values depend on the order
    // of calls, so one more next() in a fill changes all that follow.
    std::uint32_t seed = 12345;
    const std::function<std::uint32_t()> next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int n = 1; n <= c.items; ++n)
        fill(n, zov::Bytes(file.data() + static_cast<std::size_t>(n) * recordLength, recordLength), next);
    // The temporary stream closes at the end of this statement, so its buffer is flushed before
    // the timing below opens the file.
    std::ofstream(c.path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    c.bytes = file.size();

    std::vector<double> reads, copies;
    for (int i = 0; i < 7; ++i)
        reads.push_back(rawReadSeconds(c.path, c.bytes));
    for (int i = 0; i < 5; ++i)
        copies.push_back(timeCopy(c.path, c.folder + "/copy.tmp", c.bytes));
    c.readSeconds = median(reads);
    c.copySeconds = median(copies);
    std::fprintf(stderr, "%s: read %.1f ms, copy with fsync %.1f ms (%zu bytes)\n", fileName.c_str(),
                 c.readSeconds * 1e3, c.copySeconds * 1e3, c.bytes);
    return c;
}

void fillAlbum(int n, zov::Bytes rec, const std::function<std::uint32_t()>& next)
{
    namespace m = zov::music;
    // Items 97, 194 and so on hold just the marker and draw no numbers; among 32 766 items that
    // makes 337.
    if (n % 97 == 0) {
        zov::setText(rec, m::Artist, m::deletedMarker);
        return;
    }
    zov::setText(rec, m::Artist, "Artist " + std::to_string(next() % 5000));
    zov::setText(rec, m::AlbumTitle, "Album " + std::to_string(next() % 20000));
    zov::setText(rec, m::RecordCompany, "Label " + std::to_string(next() % 300));
    const int songs = static_cast<int>(next() % 16);
    for (int s = 0; s < songs; ++s)
        zov::setText(rec, m::song(s), "Song number " + std::to_string(s + 1) + " of album " + std::to_string(n));
    zov::setText(rec, m::AquisitionDate, "12-24-1998");
    zov::setCurrency(rec, m::AquisitionCost, static_cast<std::int64_t>(next() % 500000));
    zov::setCurrency(rec, m::CurrentPrice, static_cast<std::int64_t>(next() % 500000));
    zov::setInteger(rec, m::HasBooklet, static_cast<std::int16_t>(next() % 2));
    zov::setInteger(rec, m::MediaType, static_cast<std::int16_t>(next() % 8));
    const bool loaned = next() % 10 == 0;
    zov::setInteger(rec, m::CurrentlyLoaned, loaned ? 1 : 0);
    zov::setText(rec, m::Borrower, loaned ? "A friend" : "");
    zov::setText(rec, m::LoanedOn, loaned ? "01-02-1999" : "");
    zov::setText(rec, m::DueBackOn, loaned ? "02-02-1999" : "");
    zov::setInteger(rec, m::BookLoaned, 0);
    zov::setText(rec, m::Notes, "Notes");
    // Gives -1 to 14. The inner cast to int comes before the subtraction, so a 0 becomes -1
    // without unsigned wraparound.
    zov::setInteger(rec, m::Genre, static_cast<std::int16_t>(static_cast<int>(next() % 16) - 1));
    zov::setText(rec, m::BarCode, std::to_string(next()));
}

} // namespace

double rawReadSeconds(const std::string& path, std::size_t bytes)
{
    std::vector<char> buffer(bytes);
    const auto t0 = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t done = 0;
    while (done < bytes) {
        // A read may return less than asked, so the next one goes on where it ended.
        const ssize_t got = ::read(fd, buffer.data() + done, bytes - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    return since(t0);
}

const std::string& benchFolder()
{
    // Made on the first call and kept; the process id keeps two simultaneous runs apart.
    static const std::string folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("zovaria-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f.string();
    }();
    return folder;
}

const Collection& collection(const std::string& fileName, std::size_t recordLength, std::int16_t revision,
                             const Fill& fill, int items)
{
    static std::map<std::string, std::unique_ptr<Collection>> built;
    // The file name alone is the key: a later call with another length, fill or item count still
    // gets the first collection. A new name inserts a null pointer, which stays null if build
    // throws, so the next call tries again.
    std::unique_ptr<Collection>& c = built[fileName];
    if (!c)
        c = std::make_unique<Collection>(build(fileName, recordLength, revision, fill, items));
    return *c;
}

const Collection& musicCollection()
{
    return collection("Bench.MKX", zov::MusicRecord::length, zov::music::revision, fillAlbum);
}

// VmRSS or VmHWM of this process, in bytes.
std::size_t statusBytes(const char* field)
{
    std::size_t kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f)) {
            // The colon makes the whole name match, not just its start. For "VmRSS: 2048 kB"
            // strtoull skips the blanks and stops after 2048, which returns as 2097152 bytes.
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                kb = std::strtoull(line + n + 1, nullptr, 10);
        }
        std::fclose(f);
    }
    return kb * 1024;
}

double childMemoryGrowth(const std::function<bool()>& action, double* peakBytes)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The peak starts afresh here, not at the parent's.
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        const std::size_t before = statusBytes("VmRSS");
        const bool ok = action();
        const std::size_t figures[2] = {before, statusBytes("VmHWM")};
        // The exit code carries both results. _exit leaves out the exit handlers and stdio
        // flushing inherited from the parent, whose buffered output would otherwise appear twice.
        const bool sent = ::write(pipeFds[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::_exit(ok && sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, a child that dies before writing ends the read below
    // instead of blocking it.
    std::size_t figures[2] = {0, 0};
    const bool got = ::read(pipeFds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(pipeFds[0]);
    int status = 0;
    // A failed fork is tested first, since waitpid(-1) would wait for any child. The pipe result
    // comes last, so the child is reaped even when its figures did not arrive.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !got)
        return -1;
    if (peakBytes)
        *peakBytes = static_cast<double>(figures[1]);
    // Converted before subtracting, so a peak below the starting figure gives a negative number
    // and not a huge unsigned one.
    return static_cast<double>(figures[1]) - static_cast<double>(figures[0]);
}

void reportRatios(benchmark::State& state, const Collection& c, double secondsPerIteration)
{
    // 30 ms against a 10 ms read gives 3.
    state.counters["xRead"] = secondsPerIteration / c.readSeconds;
    state.counters["xCopy"] = secondsPerIteration / c.copySeconds;
}

} // namespace bench
