// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/mediafiles/MediaFile.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/mediafiles/frmWaveSort.h"

#include <filesystem>
#include <fstream>

using namespace zov;
using test::ByteVector;
using test::WriteFaults;
using Op = zov::sys::Op;

namespace {

namespace fs = std::filesystem;

// Drives the wave collection window through its ways of writing a file, while the WriteFaults
// fixture fails the opens, writes, syncs and renames one at a time. The test starts from the paths
// common to the manager windows, drops four that do not fit this one and adds its own for append,
// delete, sort and Load. The folder is emptied before each run, so a prepare step has to rebuild
// the files, the working folder and the shared state before the window opens.
const std::string name = "Sounds.WKX";

ByteVector mediaFile(std::vector<int> deleted)
{
    return test::mediaFile(test::songs(3, deleted));
}

QWidget* wave()
{
    return &Forms::get().wave();
}

void openWave(WriteFaults& t, const ByteVector& bytes)
{
    // The Load makes the folder it scans the working one; the spool of a list file lives there.
    fs::current_path(fs::path(t.file(name)).parent_path());
    // The fixture's fresh() replaces the whole shared state, so this is set again on each run,
    // before the window is shown.
    shared().subKind = 1;
    t.openCollection(name, bytes);
}

// A folder with two wave files beside the collection, one that the collection already lists.
void loadFolder(WriteFaults& t)
{
    // This runs in the prepare step, so the folder is already part of the snapshot taken before
    // the fault. A snapshot records a subfolder by name with empty content and does not look at
    // the files in it.
    fs::create_directory(t.file("sounds"));
    for (const char* f : {"Song 1.WAV", "New.WAV", "notes.txt"})
        std::ofstream(t.file("sounds/") + f).put('x');
}

WriteFaults::Path load(const std::string& what, bool withFile)
{
    return {"wave Load " + what,
            [withFile](WriteFaults& t) {
                loadFolder(t);
                // Empty bytes make openCollection write no file, so the window opens on a path
                // that does not exist yet.
                openWave(t, withFile ? mediaFile({2}) : ByteVector{});
            },
            [](WriteFaults& t) {
                t.ui().expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(t.file("sounds/New.WAV")));
            },
            [](WriteFaults& t) { t.triggerIn(wave(), "LoadMenu"); },
            {}};
}

// One window serves the four file kinds: the wave collection stands for them.
// New and a missing file write nothing until the first Write Data or Load.
TEST_F(WriteFaults, MediaFileWindow)
{
    // The names are matched by their endings. Delete and sort come back below, because this window
    // titles its question differently and its menu entry is SortCollection, not SortRecords.
    std::vector<WriteFaults::Path> paths =
        test::without(test::commonPaths(
                          "wave", name, mediaFile, wave, "cmdWrite", "cmdClear", "txtFileName", {},
                          [] { return static_cast<QWidget*>(&Forms::get().waveSort()); }, "cmdBeginSort"),
                      {"delete", "New File", "a missing file created", "sort"});
    for (WriteFaults::Path& p : paths) {
        // The common paths do not go through openWave, so their prepare is wrapped. The copy is
        // needed: calling p.prepare from inside its own replacement would recurse without end.
        auto prepare = p.prepare;
        p.prepare = [prepare](WriteFaults& t) {
            fs::current_path(fs::path(t.file(name)).parent_path());
            shared().subKind = 1;
            prepare(t);
        };
    }
    auto open = [](std::vector<int> gone) { return [=](WriteFaults& t) { openWave(t, mediaFile(gone)); }; };
    paths.push_back({"wave append to a missing file",
                     [](WriteFaults& t) { openWave(t, {}); },
                     test::nothingAsked,
                     [](WriteFaults& t) {
                         t.typeIn(wave(), "txtFileName", QStringLiteral("Typed"));
                         t.clickIn(wave(), "cmdWrite");
                     },
                     {}});
    // Delete reads the item back before it says so.
    paths.push_back({"wave delete",
                     open({}),
                     [](WriteFaults& t) {
                         t.ui().expectQuestion(QStringLiteral("Do you really want to delete this?!"),
                                               QStringLiteral("ZOV - waves Manager"), ui::Answer::Yes);
                     },
                     [](WriteFaults& t) { t.clickIn(wave(), "cmdDelete"); },
                     {{QStringLiteral("Deleted."), QStringLiteral("ZOV - Wave/Midi/Graphic Manager")}}});
    paths.push_back({"wave sort",
                     open({2}),
                     test::nothingAsked,
                     [](WriteFaults& t) {
                         t.triggerIn(wave(), "SortCollection");
                         t.clickIn(&Forms::get().waveSort(), "cmdBeginSort");
                     },
                     {{QStringLiteral("Sorting complete."), ui::applicationTitle}},
                     [](Op op, int nth, std::map<Op, int>&) { return op == Op::Sync && nth > 1; }});
    paths.push_back(load("into a collection", true));
    paths.push_back(load("into a missing file", false));
    for (const WriteFaults::Path& p : paths)
        runEveryFault(p);
    RecordProperty("cases", cases);
}

} // namespace
