// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"

#include "collection/CollectionFile.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

std::string ending(const Collection& c)
{
    return c.path.substr(c.path.size() - 4);
}

} // namespace

// On disk before the clock starts, so that its write-back does not land inside the timing.
std::string scratchCopy(benchmark::State& state, const Collection& c, const std::string& name)
{
    const std::string scratch = c.folder + "/" + name;
    std::filesystem::copy_file(c.path, scratch, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(scratch.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        state.SkipWithError("cannot prepare the scratch copy");
    if (fd >= 0)
        ::close(fd);
    return scratch;
}

void sortCollection(benchmark::State& state, const Collection& c,
                    const std::function<zov::SortJob(const std::string& path)>& job)
{
    double total = 0;
    for (auto _ : state) {
        const std::string scratch = scratchCopy(state, c, "Sort" + ending(c));
        zov::Header h;
        zov::collection::readHeader(scratch, c.recordLength, h);
        h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
        const zov::SortJob j = job(scratch);
        const auto t0 = Clock::now();
        const zov::Status s = zov::sortCollection(j, h);
        const double seconds = since(t0);
        if (!s)
            state.SkipWithError(s.message().c_str());
        state.SetIterationTime(seconds);
        total += seconds;
        std::filesystem::remove(scratch);
    }
    // The ratios of the mean, as the time column shows it; the first sort of
    // a process pays for fresh memory that later ones find ready.
    if (state.iterations() > 0)
        reportRatios(state, c, total / static_cast<double>(state.iterations()));
}

void searchFindingNothing(benchmark::State& state, const Collection& c, const zov::search::ItemPredicate& matches)
{
    std::vector<std::uint8_t> buffer(c.recordLength);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int hit = -1;
        const zov::Status s = zov::search::findFirst(
            c.path, c.recordLength, c.items, matches,
            [](int item, int count) { benchmark::DoNotOptimize(zov::search::progressText(item, count)); }, hit, buffer);
        const double seconds = since(t0);
        if (!s || hit != 0)
            state.SkipWithError("the search failed or found something");
        state.SetIterationTime(seconds);
        reportRatios(state, c, seconds);
    }
}

void addWithoutFreeSlot(benchmark::State& state, const Collection& c, const zov::items::DeletedTest& isDeleted,
                        zov::ConstBytes added, bool headerOnReuse)
{
    const std::string path = scratchCopy(state, c, "NoSlot" + ending(c));
    const std::size_t L = c.recordLength;
    zov::Header header;
    if (!zov::collection::readHeader(path, L, header)) {
        state.SkipWithError("cannot read the copy");
        return;
    }
    const int items = c.items - 1;
    {
        std::vector<std::uint8_t> rec(L), taken(added.begin(), added.end());
        for (int n = 1; n <= items; ++n) {
            zov::collection::readItem(path, L, n, rec);
            if (isDeleted(rec))
                zov::collection::writeItem(path, L, n, taken);
        }
    }
    const zov::Header before{static_cast<std::int16_t>(items), header.revision, header.stamp};
    auto restore = [&] {
        zov::collection::writeHeader(path, L, before);
        if (::truncate(path.c_str(), static_cast<off_t>((items + 1) * L)) != 0)
            state.SkipWithError("cannot cut the copy back");
    };
    for (auto _ : state) {
        restore();
        zov::Header h = before;
        int item = 0;
        const auto t0 = Clock::now();
        const zov::Status s = zov::items::addItem(path, L, added, h, isDeleted, headerOnReuse, item);
        const double seconds = since(t0);
        if (!s || item != items + 1)
            state.SkipWithError("the item was not appended");
        state.SetIterationTime(seconds);
        reportRatios(state, c, seconds);
    }
    std::filesystem::remove(path);
}

void listFile(benchmark::State& state, const Collection& c, const zov::ListKind& kind)
{
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(c.folder); // the spool lives in the working directory
    const std::string list = c.folder + "/list.txt";
    int pages = 0;
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(list); // a new list file each time; replacing one costs a little more
        const auto t0 = Clock::now();
        zov::PrintSpool spool;
        zov::PrintLines lines;
        int count = 0;
        zov::Status s = spool.reset(lines, count);
        lines[0] = zov::pageHeaderText(kind, "1.0.0 ");
        if (s)
            s = zov::spoolItems(c.path, kind, c.items, lines, [&spool](zov::PrintLines& l, int n) {
                return spool.add(l, n, zov::PrintToFile, 756, 10);
            });
        if (s)
            s = spool.query(pages);
        if (s)
            s = zov::writeListFile(list, zov::listTitle(kind, "1.0.0 "), pages);
        spool.discard(); // as the pipeline does after its output
        if (!s)
            state.SkipWithError(s.message().c_str());
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportRatios(state, c, total / static_cast<double>(state.iterations()));
    state.counters["pages"] = pages;
    state.counters["listMB"] = static_cast<double>(std::filesystem::file_size(list)) / 1e6;
    std::filesystem::remove(list);
    std::filesystem::current_path(old);
}

void exportAll(benchmark::State& state, const Collection& c, const zov::ExportKind& kind)
{
    const std::string out = c.folder + "/export.csv";
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(out); // a new export file each time, as for the list file
        const auto t0 = Clock::now();
        const zov::Status s = zov::exportCollection(c.path, c.items, kind, out);
        if (!s)
            state.SkipWithError(s.message().c_str());
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportRatios(state, c, total / static_cast<double>(state.iterations()));
    state.counters["exportMB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    std::filesystem::remove(out);
}

} // namespace bench
