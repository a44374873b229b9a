// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"

#include "MustWrite.h"
#include "collection/CollectionFile.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"
#include "tool/Tool.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

// Prepares, times and reports the actions that the benchmarks of the single kinds share. Each
// action runs in the benchmark's loop, takes its own seconds between two clock readings and hands
// them over as manual time, so that copying, restoring and deleting files stay outside the figure.
// The actions that write also sum the seconds of a raw read and write done after each run, and
// report the means of both sums once the loop is over. Scratch copies, lists and exports are made
// in the collection's own folder.
std::string ending(const Collection& c)
{
    // The path must hold at least four characters, or substr throws. "Bench.BKX" gives ".BKX", so
    // the sort's copy is named "Sort.BKX".
    return c.path.substr(c.path.size() - 4);
}

// Adds the raw cost timed beside one run of an action; a failure spoils the figure.
void addMustWrite(benchmark::State& state, double& sum, double seconds)
{
    // A negative figure is how the raw timing tells of a failure, as mustWriteExport does with -1.
    // It is added to the sum all the same, so the sum means something only in a run without an
    // error.
    if (seconds < 0)
        state.SkipWithError("the raw reads and writes beside the action failed");
    sum += seconds;
}

// The raw cost of the export just written: the collection read, as many
// bytes written as the export holds, under its name, with its syncs.
double mustWriteExport(const Collection& c, const std::string& out)
{
    std::error_code error;
    // The size has to be read before the export is removed, because the raw write then takes over
    // the same name.
    const std::size_t bytes = std::filesystem::file_size(out, error);
    std::filesystem::remove(out);
    // The 0 stands where listFile passes the bytes of its spool pages; an export has none.
    return error ? -1 : mustWriteText(c.path, 0, out, bytes);
}

void reportExport(benchmark::State& state, const Collection& c, double total, double mustWrite, const std::string& out)
{
    // Both sums cover the same runs, so the ratio is one of means: 2 s of exports and 1 s of raw
    // work over 10 runs are reported as 0.2 s and 0.1 s.
    const auto n = static_cast<double>(state.iterations());
    reportRatios(state, c, total / n);
    reportMustWrite(state, total / n, mustWrite / n);
    std::error_code error;
    state.counters["exportMB"] = static_cast<double>(std::filesystem::file_size(out, error)) / 1e6;
    std::filesystem::remove(out, error);
}

} // namespace

// On disk before the clock starts, so that its write-back does not land inside the timing.
std::string scratchCopy(benchmark::State& state, const Collection& c, const std::string& name)
{
    // An existing copy is overwritten, so one left behind does not make copy_file throw. The
    // caller removes the copy when done with it.
    const std::string scratch = c.folder + "/" + name;
    std::filesystem::copy_file(c.path, scratch, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(scratch.c_str(), O_RDONLY);
    // fsync is reached only with a valid descriptor, and the close below is guarded for the same
    // reason.
    if (fd < 0 || ::fsync(fd) != 0)
        state.SkipWithError("cannot prepare the scratch copy");
    if (fd >= 0)
        ::close(fd);
    return scratch;
}

void sortCollection(benchmark::State& state, const Collection& c,
                    const std::function<zov::SortJob(const std::string& path)>& job)
{
    double total = 0, mustWrite = 0;
    for (auto _ : state) {
        // Each run needs a new copy, because the sort replaces the file it is given and a second
        // run would otherwise start from sorted items.
        const std::string scratch = scratchCopy(state, c, "Sort" + ending(c));
        zov::Header h;
        zov::collection::readHeader(scratch, c.recordLength, h);
        // A full collection of 32 766 items is cut to 32 765 here; a smaller one keeps its count.
        h.count = std::min<std::int16_t>(h.count, zov::maxSortItems);
        // The job is built before the clock starts, so only the sort itself is timed.
        const zov::SortJob j = job(scratch);
        const auto t0 = Clock::now();
        const zov::Status s = zov::sortCollection(j, h);
        const double seconds = since(t0);
        if (!s)
            state.SkipWithError(s.message().c_str());
        state.SetIterationTime(seconds);
        total += seconds;
        // The sorted file, whole and synced, stands for the collection that
        // its raw rewrite reads and replaces: the bytes the sort wrote.
        addMustWrite(state, mustWrite, mustWriteSort(scratch));
        std::filesystem::remove(scratch);
    }
    // The ratios of the mean, as the time column shows it; the first sort of
    // a process pays for fresh memory that later ones find ready.
    if (state.iterations() > 0) {
        const auto n = static_cast<double>(state.iterations());
        reportRatios(state, c, total / n);
        reportMustWrite(state, total / n, mustWrite / n);
    }
}

void searchFindingNothing(benchmark::State& state, const Collection& c, const zov::search::ItemPredicate& matches)
{
    // One buffer of a single record's length serves every run, so its allocation is not timed.
    std::vector<std::uint8_t> buffer(c.recordLength);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Items are numbered from 1 and 0 means nothing was found. Starting at -1 keeps a scan
        // that never set the result from passing for an empty search.
        int hit = -1;
        const zov::Status s = zov::search::findFirst(
            c.path, c.recordLength, c.items, matches,
            [](int item, int count) { benchmark::DoNotOptimize(zov::search::progressText(item, count)); }, hit, buffer);
        const double seconds = since(t0);
        if (!s || hit != 0)
            state.SkipWithError("the search failed or found something");
        state.SetIterationTime(seconds);
        // Reported in each run with that run's own time, where sortCollection reports the mean
        // once after its loop.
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
    // For a full collection of 32 766 items this is 32 765, which leaves room for exactly the one
    // item that each run adds.
    const int items = c.items - 1;
    {
        std::vector<std::uint8_t> rec(L), taken(added.begin(), added.end());
        for (int n = 1; n <= items; ++n) {
            zov::collection::readItem(path, L, n, rec);
            // Every deleted slot gets the bytes of the item to be added. That item must not itself
            // pass isDeleted, or the slots would still count as free.
            if (isDeleted(rec))
                zov::collection::writeItem(path, L, n, taken);
        }
    }
    const zov::Header before{static_cast<std::int16_t>(items), header.revision, header.stamp};
    // Brings the copy back to its state before an addition: first the header with the smaller
    // count, then the length. The file keeps one record length more than it has items, the extra
    // one being the header's. The first call also cuts off the last item of the full copy.
    auto restore = [&] {
        zov::collection::writeHeader(path, L, before);
        if (::truncate(path.c_str(), static_cast<off_t>((items + 1) * L)) != 0)
            state.SkipWithError("cannot cut the copy back");
    };
    for (auto _ : state) {
        restore();
        // The header is handed to addItem as a fresh copy, so that every run starts from the same
        // count.
        zov::Header h = before;
        int item = 0;
        const auto t0 = Clock::now();
        const zov::Status s = zov::items::addItem(path, L, added, h, isDeleted, headerOnReuse, item);
        const double seconds = since(t0);
        // Any other number would mean that a slot was reused and the full read through the items
        // was not what got timed.
        if (!s || item != items + 1)
            state.SkipWithError("the item was not appended");
        state.SetIterationTime(seconds);
        reportRatios(state, c, seconds);
    }
    std::filesystem::remove(path);
}

void listFile(benchmark::State& state, const Collection& c, const zov::ListKind& kind)
{
    // The working directory belongs to the whole process, so it is put back at the end for the
    // benchmarks that follow.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(c.folder); // the spool lives in the working directory
    const std::string list = c.folder + "/list.txt";
    // Declared outside the loop because the count of the last run is reported after it.
    int pages = 0;
    double total = 0, mustWrite = 0;
    for (auto _ : state) {
        std::filesystem::remove(list); // a new list file each time; replacing one costs a little more
        const auto t0 = Clock::now();
        zov::PrintSpool spool;
        zov::PrintLines lines;
        int count = 0;
        // From here on each step runs only if the one before succeeded, so s keeps the first
        // failure for the message below.
        zov::Status s = spool.reset(lines, count);
        lines[0] = zov::pageHeaderText(kind, "1.0.0 ");
        if (s)
            s = zov::spoolItems(c.path, kind, c.items, lines, [&spool](zov::PrintLines& l, int n) {
                return spool.add(l, n, zov::PrintToFile, 756, 10);
            });
        // The page count has to be known before the list file is written, and it also sizes the
        // raw write of the spool further down.
        if (s)
            s = spool.query(pages);
        if (s)
            s = zov::writeListFile(list, zov::listTitle(kind, "1.0.0 "), pages, {}, spool.textLengths());
        spool.discard(); // as the pipeline does after its output
        if (!s)
            state.SkipWithError(s.message().c_str());
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        total += seconds;
        // The spool's page records and the list file's bytes, as this list wrote them.
        const std::size_t listBytes = std::filesystem::file_size(list);
        // Removed once its size is known, since the raw write uses the same name.
        std::filesystem::remove(list);
        addMustWrite(
            state, mustWrite,
            mustWriteText(c.path, static_cast<std::size_t>(pages) * zov::PrintSpool::pageBytes, list, listBytes));
    }
    const auto n = static_cast<double>(state.iterations());
    reportRatios(state, c, total / n);
    reportMustWrite(state, total / n, mustWrite / n);
    state.counters["pages"] = pages;
    state.counters["listMB"] = static_cast<double>(std::filesystem::file_size(list)) / 1e6;
    std::filesystem::remove(list);
    std::filesystem::current_path(old);
}

void exportAll(benchmark::State& state, const Collection& c, const zov::ExportKind& kind)
{
    const std::string out = c.folder + "/export.csv";
    double total = 0, mustWrite = 0;
    for (auto _ : state) {
        std::filesystem::remove(out); // a new export file each time, as for the list file
        const auto t0 = Clock::now();
        const zov::Status s = zov::exportCollection(c.path, c.items, kind, out);
        if (!s)
            state.SkipWithError(s.message().c_str());
        // Read after the status check and before mustWriteExport, which deletes the export and
        // does its raw work outside the timing.
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        total += seconds;
        addMustWrite(state, mustWrite, mustWriteExport(c, out));
    }
    reportExport(state, c, total, mustWrite, out);
}

void exportWithTool(benchmark::State& state, const Collection& c, const std::string& format)
{
    // "json" gives tool-export.jsonl; "csv" and "csv-header" both give tool-export.csv.
    const std::string out = c.folder + "/tool-export." + (format == "json" ? "jsonl" : "csv");
    const std::vector<std::string> arguments = {"export", c.path, "-o", out, "--format", format};
    // One descriptor serves both outputs of every run, so it is closed only after the loop.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    double total = 0, mustWrite = 0;
    for (auto _ : state) {
        std::filesystem::remove(out);
        zov::tool::Output console(null, "/dev/null"), errors(null, "/dev/null");
        const auto t0 = Clock::now();
        const int status = zov::tool::run(arguments, {console, errors});
        (void)console.flush();
        // Taken after the flush, so that writing out what the tool left in the console's buffer
        // counts as part of its work.
        const double seconds = since(t0);
        if (status != 0)
            state.SkipWithError("the tool failed");
        state.SetIterationTime(seconds);
        total += seconds;
        addMustWrite(state, mustWrite, mustWriteExport(c, out));
    }
    ::close(null);
    reportExport(state, c, total, mustWrite, out);
}

} // namespace bench
