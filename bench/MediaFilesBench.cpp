// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/mediafiles/AudioTags.h"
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
#include <sys/stat.h>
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

// zovaria-tool's exports for other programs: a header row and UTF-8, and JSON Lines.
void MediaToolExportCsvHeader(benchmark::State& state)
{
    bench::exportWithTool(state, mediaCollection(), "csv-header");
}
BENCHMARK(MediaToolExportCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void MediaToolExportJson(benchmark::State& state)
{
    bench::exportWithTool(state, mediaCollection(), "json");
}
BENCHMARK(MediaToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- The Load over a folder of 20 000 files -------------------------------

constexpr int folderFiles = 20000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A folder of 20 000 wave files (and a few others), and the raw costs the
// Load is measured against: listing the folder once (and with each file's
// size, which the Load stores), and writing 20 000 records into a new file,
// or reading them back.
struct LoadFolder
{
    std::string folder;
    double listSeconds = 0;
    double sizesSeconds = 0;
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

double timeSizes(const std::string& folder)
{
    const auto t0 = bench::Clock::now();
    DIR* dir = ::opendir(folder.c_str());
    long long total = 0;
    while (const dirent* e = ::readdir(dir)) {
        struct stat st
        {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0)
            total += st.st_size;
    }
    ::closedir(dir);
    benchmark::DoNotOptimize(total);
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
        std::vector<double> lists, sizes, writes, reads;
        for (int i = 0; i < 7; ++i) {
            lists.push_back(timeListing(out.folder));
            sizes.push_back(timeSizes(out.folder));
            writes.push_back(timeWrite(scratch, bytes));
            reads.push_back(timeRead(scratch, bytes.size()));
        }
        std::filesystem::remove(scratch);
        out.listSeconds = median(lists);
        out.sizesSeconds = median(sizes);
        out.writeSeconds = median(writes);
        out.readSeconds = median(reads);
        std::fprintf(
            stderr, "Sounds folder: list %.1f ms, with sizes %.1f ms, write %.1f ms, read %.1f ms (%d files)\n",
            out.listSeconds * 1e3, out.sizesSeconds * 1e3, out.writeSeconds * 1e3, out.readSeconds * 1e3, folderFiles);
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

// The mean time of the benchmark's Loads of `folder` into the collection at
// `path`, each adding `adds` files; `fresh`: the collection is removed before
// each, and after the last.
double timeLoads(benchmark::State& state, const std::string& path, const std::string& folder, int subKind,
                 const zov::mediafiles::LoadHooks& hooks, bool fresh, int adds)
{
    double total = 0;
    for (auto _ : state) {
        if (fresh)
            std::filesystem::remove(path);
        zov::mediafiles::LoadOutcome outcome;
        const auto t0 = bench::Clock::now();
        const zov::Status s = mf::loadFolder(path, {folder}, mf::subKind(subKind), "1.0.0 ", hooks, outcome);
        const double seconds = bench::since(t0);
        if (!s || outcome.added != adds)
            state.SkipWithError(adds > 0 ? "the Load did not add every file" : "the Load added something");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (fresh)
        std::filesystem::remove(path);
    return total / static_cast<double>(state.iterations());
}

// A collection of every file of the folder, for a Load that adds nothing; false when it cannot be made.
bool filled(benchmark::State& state, const std::string& path, const std::string& folder, int subKind,
            const zov::mediafiles::LoadHooks& hooks)
{
    zov::mediafiles::LoadOutcome outcome;
    if (mf::loadFolder(path, {folder}, mf::subKind(subKind), "1.0.0 ", hooks, outcome))
        return true;
    state.SkipWithError("cannot fill the collection");
    return false;
}

// 20 000 new files into an empty collection: against listing the folder
// with the sizes the items store, and writing the records (at most 2x).
void MediaLoadIntoEmpty(benchmark::State& state)
{
    const LoadFolder& f = loadFolder();
    std::size_t seen = 0;
    const double mean =
        timeLoads(state, bench::benchFolder() + "/Load.WKX", f.folder, 1, countingHooks(seen), true, folderFiles);
    state.counters["xListSizesAndWrite"] = mean / (f.sizesSeconds + f.writeSeconds);
    state.counters["xListAndWrite"] = mean / (f.listSeconds + f.writeSeconds);
}
BENCHMARK(MediaLoadIntoEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same folder once more: every name is known, nothing is written.
void MediaLoadAgainAddsNothing(benchmark::State& state)
{
    const LoadFolder& f = loadFolder();
    const std::string path = bench::benchFolder() + "/Again.WKX";
    std::size_t seen = 0;
    if (!filled(state, path, f.folder, 1, countingHooks(seen)))
        return;
    const double mean = timeLoads(state, path, f.folder, 1, countingHooks(seen), false, 0);
    state.counters["xListAndRead"] = mean / (f.listSeconds + f.readSeconds);
    std::filesystem::remove(path);
}
BENCHMARK(MediaLoadAgainAddsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- The Load of 20 000 MP3 files with tags -------------------------------

// An ID3v2.3 text frame in ISO-8859-1.
std::vector<std::uint8_t> id3Frame(const char* id, const std::string& text)
{
    const auto size = static_cast<std::uint32_t>(text.size() + 1);
    std::vector<std::uint8_t> f(id, id + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        f.push_back(static_cast<std::uint8_t>(size >> shift));
    f.insert(f.end(), {0, 0, 0});
    f.insert(f.end(), text.begin(), text.end());
    return f;
}

// A small MP3 file: a tag with artist, title, album and year, then four
// frames of 128 kbit/s at 44.1 kHz.
std::vector<std::uint8_t> smallMp3(int n)
{
    std::vector<std::uint8_t> tag;
    for (const auto& f :
         {id3Frame("TPE1", "Artist " + std::to_string(n % 300)), id3Frame("TIT2", "Song number " + std::to_string(n)),
          id3Frame("TALB", "Album " + std::to_string(n % 1500)), id3Frame("TYER", "1999")})
        tag.insert(tag.end(), f.begin(), f.end());
    const auto size = static_cast<std::uint32_t>(tag.size());
    std::vector<std::uint8_t> file = {'I', 'D', '3', 3, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7)
        file.push_back(static_cast<std::uint8_t>(size >> shift & 0x7F));
    file.insert(file.end(), tag.begin(), tag.end());
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = 0x90;
        file.insert(file.end(), frame.begin(), frame.end());
    }
    return file;
}

// The folder of MP3 files and the raw costs of a Load that adds them all:
// listing the folder, reading the first 64 KB of each file, writing the
// records; and of one that adds none: listing and reading the collection.
struct Mp3Folder
{
    std::string folder;
    double listSeconds = 0;
    double headSeconds = 0;
    double writeSeconds = 0;
    double readSeconds = 0;
};

double timeHeads(const std::string& folder)
{
    std::vector<std::uint8_t> head(64 * 1024);
    const auto t0 = bench::Clock::now();
    DIR* dir = ::opendir(folder.c_str());
    std::size_t bytes = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const int fd = ::openat(::dirfd(dir), e->d_name, O_RDONLY);
        const ssize_t n = ::read(fd, head.data(), head.size());
        bytes += n > 0 ? static_cast<std::size_t>(n) : 0;
        ::close(fd);
    }
    ::closedir(dir);
    benchmark::DoNotOptimize(bytes);
    return bench::since(t0);
}

const Mp3Folder& mp3Folder()
{
    static const Mp3Folder f = [] {
        Mp3Folder out;
        out.folder = bench::benchFolder() + "/Songs";
        std::filesystem::create_directories(out.folder);
        for (int i = 0; i < folderFiles; ++i) {
            const std::vector<std::uint8_t> bytes = smallMp3(i);
            std::ofstream(out.folder + "/Song number " + std::to_string(i) + ".mp3", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const std::vector<std::uint8_t> records((folderFiles + 1) * L, ' ');
        const std::string scratch = bench::benchFolder() + "/raw.MKP";
        std::vector<double> lists, heads, writes, reads;
        for (int i = 0; i < 7; ++i) {
            lists.push_back(timeListing(out.folder));
            heads.push_back(timeHeads(out.folder));
            writes.push_back(timeWrite(scratch, records));
            reads.push_back(timeRead(scratch, records.size()));
        }
        std::filesystem::remove(scratch);
        out.listSeconds = median(lists);
        out.headSeconds = median(heads);
        out.writeSeconds = median(writes);
        out.readSeconds = median(reads);
        std::fprintf(stderr, "Songs folder: list %.1f ms, first 64 KB of each %.1f ms, write %.1f ms, read %.1f ms\n",
                     out.listSeconds * 1e3, out.headSeconds * 1e3, out.writeSeconds * 1e3, out.readSeconds * 1e3);
        return out;
    }();
    return f;
}

// As the window loads: the progress hook, and each new file's tags read for its description.
zov::mediafiles::LoadHooks describingHooks(std::size_t& seen)
{
    zov::mediafiles::LoadHooks hooks = countingHooks(seen);
    hooks.describe = [](const std::string& file) { return mf::describeAudioFile(file); };
    return hooks;
}

// 20 000 new MP3 files with their tags: against listing the folder, reading
// the first 64 KB of each file and writing the records (at most 3x).
void MediaLoadMp3sWithTags(benchmark::State& state)
{
    const Mp3Folder& f = mp3Folder();
    std::size_t seen = 0;
    const double mean =
        timeLoads(state, bench::benchFolder() + "/Songs.MKP", f.folder, 4, describingHooks(seen), true, folderFiles);
    state.counters["xListReadAndWrite"] = mean / (f.listSeconds + f.headSeconds + f.writeSeconds);
}
BENCHMARK(MediaLoadMp3sWithTags)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same folder once more: every name is known, no file is opened, nothing
// is written (at most 2x listing and reading the collection).
void MediaLoadMp3sAgainAddsNothing(benchmark::State& state)
{
    const Mp3Folder& f = mp3Folder();
    const std::string path = bench::benchFolder() + "/SongsAgain.MKP";
    std::size_t seen = 0;
    if (!filled(state, path, f.folder, 4, describingHooks(seen)))
        return;
    const double mean = timeLoads(state, path, f.folder, 4, describingHooks(seen), false, 0);
    state.counters["xListAndRead"] = mean / (f.listSeconds + f.readSeconds);
    std::filesystem::remove(path);
}
BENCHMARK(MediaLoadMp3sAgainAddsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
