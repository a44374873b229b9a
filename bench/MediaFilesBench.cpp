// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileLoad.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSearch.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

namespace mf = zov::mediafiles;
constexpr std::size_t L = zov::MediaFileRecord::length;

// Files with varied names, folders and descriptions, a deleted item now and
// then, and no file "no such file.wav" (10.7 MB).
const bench::Collection& mediaCollection()
{
    return bench::collection("Bench.WKX", L, mf::revision,
                             [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
                                 if (n % 97 == 0) {
                                     zov::setText(rec, mf::FileName, mf::deletedMarker);
                                     return;
                                 }
                                 zov::setText(rec, mf::FileName, "Track " + std::to_string(next() % 20000) + ".wav");
                                 zov::setText(rec, mf::Path, "/home/ann/Music/Album " + std::to_string(next() % 900));
                                 zov::setDouble(rec, mf::FileSize, static_cast<double>(next() % 50000000));
                                 zov::setText(rec, mf::Description, n % 3 == 0 ? "Live recording" : "");
                             });
}

void MediaSortByName(benchmark::State& state)
{
    bench::sortCollection(state, mediaCollection(), [](const std::string& path) { return mf::sortJob(path); });
}
BENCHMARK(MediaSortByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MediaSearchFindsNothing(benchmark::State& state)
{
    // The window shows no progress while it searches.
    const bench::Collection& c = mediaCollection();
    const zov::search::ItemPredicate matches = zov::search::mediaFilePredicate("no such file.wav");
    std::vector<std::uint8_t> buffer(L);
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        int hit = -1;
        const zov::Status s = zov::search::findFirst(c.path, L, c.items, matches, {}, hit, buffer);
        const double seconds = bench::since(t0);
        if (!s || hit != 0)
            state.SkipWithError("the search failed or found something");
        state.SetIterationTime(seconds);
        bench::reportRatios(state, c, seconds);
    }
}
BENCHMARK(MediaSearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MediaAddNoFreeSlot(benchmark::State& state)
{
    zov::MediaFileRecord added = mf::loadedRecord("New.wav", "/home/ann");
    bench::addWithoutFreeSlot(state, mediaCollection(), mf::isReusableSlot, added.span(), true);
}
BENCHMARK(MediaAddNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MediaListToFile(benchmark::State& state)
{
    bench::listFile(state, mediaCollection(), mf::listKind(mf::subKind(1)));
}
BENCHMARK(MediaListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void MediaExport(benchmark::State& state)
{
    bench::exportAll(state, mediaCollection(), mf::exportKind());
}
BENCHMARK(MediaExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- The Load over a folder of 20 000 files -------------------------------

constexpr int folderFiles = 20000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A folder of 20 000 wave files (and a few others), and the raw costs the
// Load is measured against: listing the folder once, and writing 20 000
// records into a new file, or reading them back.
struct LoadFolder
{
    std::string folder;
    double listSeconds = 0;
    double writeSeconds = 0;
    double readSeconds = 0;
};

double timeListing(const std::string& folder)
{
    const auto t0 = bench::Clock::now();
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* e = ::readdir(dir))
        names.emplace_back(e->d_name);
    ::closedir(dir);
    benchmark::DoNotOptimize(names.data());
    return bench::since(t0);
}

double timeWrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const auto t0 = bench::Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    const double s = bench::since(t0);
    return ok ? s : 0;
}

double timeRead(const std::string& path, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    const auto t0 = bench::Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool ok = ::pread(fd, bytes.data(), size, 0) == static_cast<ssize_t>(size);
    ::close(fd);
    benchmark::DoNotOptimize(bytes.data());
    const double s = bench::since(t0);
    return ok ? s : 0;
}

const LoadFolder& loadFolder()
{
    static const LoadFolder f = [] {
        LoadFolder out;
        out.folder = bench::benchFolder() + "/Sounds";
        std::filesystem::create_directories(out.folder);
        for (int i = 0; i < folderFiles; ++i)
            std::ofstream(out.folder + "/Sound effect number " + std::to_string(i) + (i % 2 ? ".wav" : ".WAV"));
        for (int i = 0; i < 100; ++i)
            std::ofstream(out.folder + "/Cover " + std::to_string(i) + ".jpg");
        const std::vector<std::uint8_t> bytes((folderFiles + 1) * L, ' ');
        const std::string scratch = bench::benchFolder() + "/raw.WKX";
        std::vector<double> lists, writes, reads;
        for (int i = 0; i < 7; ++i) {
            lists.push_back(timeListing(out.folder));
            writes.push_back(timeWrite(scratch, bytes));
            reads.push_back(timeRead(scratch, bytes.size()));
        }
        std::filesystem::remove(scratch);
        out.listSeconds = median(lists);
        out.writeSeconds = median(writes);
        out.readSeconds = median(reads);
        std::fprintf(stderr, "Sounds folder: list %.1f ms, write %.1f ms, read %.1f ms (%d files)\n",
                     out.listSeconds * 1e3, out.writeSeconds * 1e3, out.readSeconds * 1e3, folderFiles);
        return out;
    }();
    return f;
}

// Each file's name goes to the progress hook, as the window writes it on its progress window.
zov::mediafiles::LoadHooks countingHooks(std::size_t& seen)
{
    zov::mediafiles::LoadHooks hooks;
    hooks.file = [&seen](std::string_view name) {
        seen += name.size();
        benchmark::DoNotOptimize(seen);
    };
    return hooks;
}

// 20 000 new files into an empty collection: against listing the folder and writing the records.
void MediaLoadIntoEmpty(benchmark::State& state)
{
    const LoadFolder& f = loadFolder();
    const std::string path = bench::benchFolder() + "/Load.WKX";
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(path);
        std::size_t seen = 0;
        zov::mediafiles::LoadOutcome outcome;
        const auto t0 = bench::Clock::now();
        const zov::Status s = mf::loadFolder(path, {f.folder}, mf::subKind(1), "1.0.0 ", countingHooks(seen), outcome);
        const double seconds = bench::since(t0);
        if (!s || outcome.added != folderFiles)
            state.SkipWithError("the Load did not add every file");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["xListAndWrite"] = mean / (f.listSeconds + f.writeSeconds);
    std::filesystem::remove(path);
}
BENCHMARK(MediaLoadIntoEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same folder once more: every name is known, nothing is written.
void MediaLoadAgainAddsNothing(benchmark::State& state)
{
    const LoadFolder& f = loadFolder();
    const std::string path = bench::benchFolder() + "/Again.WKX";
    zov::mediafiles::LoadOutcome outcome;
    std::size_t seen = 0;
    if (!mf::loadFolder(path, {f.folder}, mf::subKind(1), "1.0.0 ", countingHooks(seen), outcome)) {
        state.SkipWithError("cannot fill the collection");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        const zov::Status s = mf::loadFolder(path, {f.folder}, mf::subKind(1), "1.0.0 ", countingHooks(seen), outcome);
        const double seconds = bench::since(t0);
        if (!s || outcome.added != 0)
            state.SkipWithError("the Load added something");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["xListAndRead"] = mean / (f.listSeconds + f.readSeconds);
    std::filesystem::remove(path);
}
BENCHMARK(MediaLoadAgainAddsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
