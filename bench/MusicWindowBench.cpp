// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the music window on a full collection, until its status bar tells
// of the loans: the time as a ratio to one read of the file, and the peak
// memory of the whole program. Each run is a fresh process, so that nothing
// this one built before counts in its memory.
#include "Fixture.h"
#include "MusicWindow.h"
#include "app/Forms.h"
#include "collection/CollectionFile.h"
#include "kinds/SharedState.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/frmMusic.h"
#include "ui/ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace bench {

int openMusicWindow(const std::string& path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "zovaria_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::ScriptedUi platform;
    ui::setBackend(&platform);
    zov::SharedState& s = zov::shared();
    s.versionStamp = "2.0.0";
    s.newCollection = false;
    zov::frmMusic& music = zov::Forms::get().music();

    // Built and shown once on an empty collection: what does not depend on
    // the file's size stays out of the timing.
    const std::string empty = std::filesystem::path(path).parent_path() / "Empty.MKX";
    (void)zov::collection::create(empty, zov::MusicRecord::length, zov::music::revision, s.versionStamp);
    s.currentPath = empty;
    music.showCollection();
    QTimer tick; // wakes the waits below now and then
    tick.start(20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const auto t0 = Clock::now();
    s.currentPath = path;
    music.showCollection();
    while (music.lblLoans->text().isEmpty() && since(t0) < 120)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const double seconds = since(t0);

    const bool ok = !music.lblLoans->text().isEmpty() && platform.failures.isEmpty();
    std::printf("%.6f %zu %zu\n", seconds, statusBytes("VmHWM"), statusBytes("VmRSS"));
    std::fflush(stdout);
    std::filesystem::remove(empty);
    zov::Forms::get().reset();
    ui::setBackend(nullptr);
    return ok ? 0 : 1;
}

namespace {

struct Opening
{
    double seconds = -1;
    double peakBytes = 0;
    double keptBytes = 0;
};

Opening openInChild(const std::string& path)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = "'" + self + "' " + std::string(openMusicWindowArgument) + " '" + path + "'";
    Opening o;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        double seconds = 0;
        std::size_t peak = 0, kept = 0;
        const bool read = std::fscanf(p, "%lf %zu %zu", &seconds, &peak, &kept) == 3;
        if (::pclose(p) == 0 && read)
            o = {seconds, static_cast<double>(peak), static_cast<double>(kept)};
    }
    return o;
}

void MusicWindowOpen(benchmark::State& state)
{
    const Collection& c = musicCollection();
    std::vector<double> seconds, ratios;
    double peak = 0, kept = 0;
    for (auto _ : state) {
        const Opening o = openInChild(c.path);
        if (o.seconds < 0) {
            state.SkipWithError("the music window did not open");
            return;
        }
        state.SetIterationTime(o.seconds);
        seconds.push_back(o.seconds);
        // The raw read again right after, so that the ratio holds while the machine's load changes.
        ratios.push_back(o.seconds / rawReadSeconds(c.path, c.bytes));
        peak = std::max(peak, o.peakBytes);
        kept = std::max(kept, o.keptBytes);
    }
    // Medians, as for the raw read: a busy machine slows single runs a lot.
    std::ranges::sort(seconds);
    std::ranges::sort(ratios);
    reportRatios(state, c, seconds[seconds.size() / 2]);
    state.counters["xReadBeside"] = ratios[ratios.size() / 2];
    state.counters["peakMB"] = peak / 1e6;
    state.counters["keptMB"] = kept / 1e6;
}
BENCHMARK(MusicWindowOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
} // namespace bench
