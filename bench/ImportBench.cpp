// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildPeak.h"
#include "Fixture.h"
#include "kinds/music/MusicRecord.h"
#include "tool/Tool.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// zovaria-tool's import of 32 000 albums from the export with a header row,
// into an empty collection, against that export itself in the same run: the
// import reads, checks and writes what the export read and wrote.
namespace {

const bench::Collection& albums()
{
    auto fill = [](int n, zov::Bytes r, const std::function<std::uint32_t()>& next) {
        namespace m = zov::music;
        for (const zov::Field& f : {m::Artist, m::AlbumTitle, m::RecordCompany, m::AquisitionDate, m::Notes})
            zov::setText(r, f, "");
        zov::setText(r, m::Artist, "Artist " + std::to_string(n % 5000));
        zov::setText(r, m::AlbumTitle, "Album " + std::to_string(n));
        const int songs = 1 + static_cast<int>(next() % 20);
        for (int i = 0; i < songs; ++i)
            zov::setText(r, m::song(i), "Song number " + std::to_string(i + 1) + " of album " + std::to_string(n));
        zov::setInteger(r, m::Genre, static_cast<std::int16_t>(next() % 15));
    };
    return bench::collection("Import.MKX", zov::MusicRecord::length, zov::music::revision, fill, 32000);
}

double timed(const std::vector<std::string>& arguments)
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    zov::tool::Output out(null, "/dev/null"), err(null, "/dev/null");
    const auto t0 = bench::Clock::now();
    const int status = zov::tool::run(arguments, {out, err});
    (void)out.flush();
    const double seconds = bench::since(t0);
    ::close(null);
    return status == 0 ? seconds : -1;
}

// The peak resident memory, in MB, of the tool importing `csv` into a new
// collection in a process of its own, started from a small one: this
// process holds the fixtures.
double importPeakMB(const std::string& target, const std::string& csv)
{
    std::filesystem::remove(target);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = "'" + self + "' " + std::string(bench::peakOfArgument) + " '" + ZOVARIA_TOOL +
                                "' import '" + target + "' '" + csv + "'";
    double kb = -1;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        const bool read = std::fscanf(p, "%lf", &kb) == 1;
        if (::pclose(p) != 0 || !read)
            kb = -1;
    }
    return kb < 0 ? -1 : kb / 1024.0;
}

void ToolImportMusicCsv(benchmark::State& state)
{
    const bench::Collection& c = albums();
    const std::string csv = c.folder + "/import-bench.csv";
    const std::string target = c.folder + "/Imported.MKX";
    double importing = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        std::filesystem::remove(csv);
        std::filesystem::remove(target);
        const double e = timed({"export", c.path, "--format", "csv-header", "-o", csv});
        const double i = timed({"import", target, csv});
        if (e < 0 || i < 0) {
            state.SkipWithError("the tool failed");
            break;
        }
        state.SetIterationTime(i);
        importing += i;
        ratios.push_back(i / e);
    }
    const double n = static_cast<double>(state.iterations());
    bench::reportRatios(state, c, importing / n);
    // The figure the import is held to: at most twice its export, the
    // median over the runs, each against the export just before it.
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
        state.counters["xExport"] = ratios[ratios.size() / 2];
    }
    // And at most 256 MB.
    state.counters["peakMB"] = importPeakMB(target, csv);
    std::filesystem::remove(csv);
    std::filesystem::remove(target);
}
BENCHMARK(ToolImportMusicCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int bench::reportPeakOf(char** command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
