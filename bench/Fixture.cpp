#include "Fixture.h"

#include "collection/CollectionFile.h"
#include "managers/music/MusicRecord.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Collection build()
{
    Collection c;
    c.folder = (std::filesystem::temp_directory_path() / ("zovaria-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(c.folder);
    c.path = c.folder + "/Bench.MKX";
    c.items = zov::maxItems;
    std::vector<std::uint8_t> file((static_cast<std::size_t>(c.items) + 1) * zov::MusicRecord::length, 0);
    zov::Header h{static_cast<std::int16_t>(c.items), zov::music::revision, "1.0.0   "};
    zov::writeInt16(file.data(), h.count);
    zov::writeInt16(file.data() + 2, h.revision);
    std::copy(h.stamp.begin(), h.stamp.end(), file.begin() + 4);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int n = 1; n <= c.items; ++n) {
        zov::Bytes rec(file.data() + static_cast<std::size_t>(n) * zov::MusicRecord::length, zov::MusicRecord::length);
        if (n % 97 == 0) {
            zov::setText(rec, zov::music::Artist, zov::music::deletedMarker);
            continue;
        }
        namespace m = zov::music;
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
        zov::setInteger(rec, m::Genre, static_cast<std::int16_t>(static_cast<int>(next() % 16) - 1));
        zov::setText(rec, m::BarCode, std::to_string(next()));
    }
    std::ofstream(c.path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    c.bytes = file.size();
    return c;
}

double timeRead(const std::string& path, std::size_t bytes)
{
    std::vector<char> buffer(bytes);
    const auto t0 = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::read(fd, buffer.data() + done, bytes - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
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
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    ::unlink(to.c_str());
    return s;
}

struct Baseline
{
    double read = 0;
    double copy = 0;
};

const Baseline& baseline()
{
    static const Baseline b = [] {
        const Collection& c = musicCollection();
        std::vector<double> reads, copies;
        for (int i = 0; i < 7; ++i)
            reads.push_back(timeRead(c.path, c.bytes));
        for (int i = 0; i < 5; ++i)
            copies.push_back(timeCopy(c.path, c.folder + "/copy.tmp", c.bytes));
        Baseline out{median(reads), median(copies)};
        std::fprintf(stderr, "baseline: read %.1f ms, copy with fsync %.1f ms (%zu bytes)\n", out.read * 1e3,
                     out.copy * 1e3, c.bytes);
        return out;
    }();
    return b;
}

} // namespace

const Collection& musicCollection()
{
    static const Collection c = build();
    return c;
}

double readSeconds()
{
    return baseline().read;
}

double copySeconds()
{
    return baseline().copy;
}

void reportRatios(benchmark::State& state, double secondsPerIteration)
{
    state.counters["xRead"] = secondsPerIteration / readSeconds();
    state.counters["xCopy"] = secondsPerIteration / copySeconds();
}

std::size_t peakMemory()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

} // namespace bench
