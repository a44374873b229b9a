// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "KillCases.h"
#include "browse/ItemFile.h"
#include "collection/CollectionFile.h"
#include "import/ImportPlan.h"
#include "import/Mapping.h"
#include "import/Source.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/video/Tape.h"
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/VideoRecord.h"
#include "kinds/video/VideoSortKeys.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"
#include "support/Faults.h"
#include "support/Files.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zov;
using test::ByteVector;

namespace {

using test::contents;
using test::KillCase;
using test::KilledAtEveryChange;
using test::PowerCutAtEveryCall;
using test::whole;

// A first run in this process gives the two allowed states and the number of file changes. Then
// the action is run again once for each earlier stopping point, in a child that ends there, and
// the recovered collection must equal one of the two states. folder("run") empties the folder each
// time, so the runs start alike.
TEST_P(KilledAtEveryChange, LeavesTheStateBeforeOrAfter)
{
    const KillCase& c = GetParam();
    // The states before and after, and the number of changes the action makes, in the folder the
    // runs use: a media file record holds its folder's path.
    const std::string model = folder("run");
    c.prepare(model);
    const ByteVector before = contents(collection(model), c.recordLength, c.stampMatters);
    const ByteVector outputBefore = c.output.empty() ? ByteVector{} : whole(model + "/" + c.output);
    int changes = 0;
    {
        // Lives only around the action: what prepare writes and what is read afterwards must not
        // be counted.
        test::FileFaults counting;
        c.act(model);
        changes = counting.changes();
    }
    const ByteVector after = contents(collection(model), c.recordLength, c.stampMatters);
    const ByteVector outputAfter = c.output.empty() ? ByteVector{} : whole(model + "/" + c.output);
    // With no changes the loop below would not run and the test would pass without trying
    // anything.
    ASSERT_GT(changes, 0);
    // If both states were equal, the comparison in the loop could not tell a lost write from a
    // finished one.
    ASSERT_TRUE(before != after || outputBefore != outputAfter);

    // Stops before the last change, after which the action has nothing left to write. With 4
    // changes there are 3 runs, stopped after the first, second and third.
    for (int k = 1; k < changes; ++k) {
        const std::string f = folder("run");
        c.prepare(f);
        // The stop ends the whole process, so it has to happen in a child. The folder is prepared
        // before the fork, and the child's own FileFaults starts after that, so k counts the
        // action's changes alone.
        const pid_t child = ::fork();
        if (child == 0) {
            test::FileFaults killer;
            killer.exitAfterChanges(k);
            c.act(f);
            ::_exit(3); // should have been stopped before this
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Status 0 is the planned stop; 3 means that the action ran to its end with fewer than k
        // changes. An EXPECT failing in the child does not reach this process, only the status
        // does.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "after change " << k;
        collection::Recovery recovery; // as the next opening does
        // Recovery comes before reading: the files may be in a state between the two as long as
        // recover() brings them to one of them, without setting anything aside.
        ASSERT_TRUE(collection::recover(collection(f), c.recordLength, recovery)) << "after change " << k;
        EXPECT_TRUE(recovery.setAside.empty()) << "after change " << k;
        const ByteVector now = contents(collection(f), c.recordLength, c.stampMatters);
        EXPECT_TRUE(now == before || now == after) << "after change " << k << " of " << changes;
        if (!c.output.empty()) {
            // recover() is given the collection only, so an output file has to be whole by itself
            // at each stop: the old one, or none if there was none, or the finished new one.
            const ByteVector out = whole(f + "/" + c.output);
            EXPECT_TRUE(out == outputBefore || out == outputAfter) << "output after change " << k;
        }
    }
    // Goes into GoogleTest's XML report as the number of stops tried.
    RecordProperty("kills", changes - 1);
}

ByteVector album(const std::string& artist)
{
    MusicRecord r;
    setText(r.span(), music::Artist, artist);
    setText(r.span(), music::AlbumTitle, "x");
    return ByteVector(r.bytes.begin(), r.bytes.end());
}

// The header record and three items in the order Zappa, Abba, Blur, which is unsorted so that a
// sort has work to do. With withDeleted, the one name starting with A, item 2, becomes a deleted
// record; the header's count stays 3.
ByteVector musicFile(bool withDeleted)
{
    ByteVector file = test::headerRecord(3, 5, "1.0.0   ", MusicRecord::length);
    const MusicRecord gone = music::deletedRecord();
    for (const char* a : {"Zappa", "Abba", "Blur"}) {
        const ByteVector item =
            withDeleted && a[0] == 'A' ? ByteVector(gone.bytes.begin(), gone.bytes.end()) : album(a);
        file.insert(file.end(), item.begin(), item.end());
    }
    return file;
}

ByteVector videoFile(bool withDeleted)
{
    return test::videoFile(withDeleted ? test::tapes(3, {2}) : test::tapes(3));
}

// Must agree with the header that musicFile() writes: 3 items, revision 5, the same stamp. The
// actions pass it on as the header the program holds in memory.
const Header musicHeader{3, 5, "1.0.0   "};

// Five songs but four albums: both Abba rows belong to Gold and make one item, hence the 4 items
// expected in importInChunks().
const std::string chunkedImport = "Artist,Album Title,Song\r\nAbba,Gold,Waterloo\r\nAbba,Gold,SOS\r\n"
                                  "Blur,Parklife,Girls\r\nCan,Tago Mago,Halleluhwah\r\nDAF,Alles,Kebab\r\n";

// The header is captured by value, as the returned action runs long after this call.
std::function<void(const std::string&)> importInChunks(const Header& header)
{
    return [header](const std::string& f) {
        imports::Source source;
        ASSERT_TRUE(imports::readSource(f + "/in.csv", imports::Format::Csv, source));
        imports::Plan plan;
        // Planning and writing happen in one call here, with one record's length as the last
        // argument, whereas MusicImport makes the whole plan first and then writes it.
        EXPECT_TRUE(imports::planAndWrite(f + "/C", music::importKind, header, "9.8.7", source,
                                          imports::automaticMapping(music::importKind, source), {}, {}, plan, nullptr,
                                          MusicRecord::length));
        EXPECT_EQ(plan.items, 4);
    };
}
const Header videoHeader{3, 1, "1.0.0   "};

// Each case is a pair of functions taking a folder, so it can be run over and over. The lambdas
// capture by value, because they outlive this function and its locals.
std::vector<KillCase> cases()
{
    const std::size_t ML = MusicRecord::length, VL = VideoRecord::length;
    auto music = [](bool deleted) {
        return [deleted](const std::string& f) { test::writeFile(f + "/C", musicFile(deleted)); };
    };
    auto video = [](bool deleted) {
        return [deleted](const std::string& f) { test::writeFile(f + "/C", videoFile(deleted)); };
    };
    auto add = [](std::size_t L, Header h, items::DeletedTest deleted, bool headerOnReuse, ByteVector item) {
        return [=](const std::string& f) mutable {
            int n = 0;
            // A new copy for each run: addItem() may change the header it gets, and a changed one
            // would be carried into the children forked later.
            Header header = h;
            EXPECT_TRUE(items::addItem(f + "/C", L, item, header, deleted, headerOnReuse, n));
        };
    };
    // Always writes item 2. Without a header a null pointer is passed and the item is written
    // alone, as for VideoUpdate and VideoDelete.
    auto update = [](std::size_t L, std::optional<Header> h, ByteVector item) {
        return
            [=](const std::string& f) { EXPECT_TRUE(collection::writeItem(f + "/C", L, 2, item, h ? &*h : nullptr)); };
    };
    auto sort = [](std::function<SortJob(const std::string&)> job, Header h) {
        return [=](const std::string& f) {
            Header header = h;
            EXPECT_TRUE(sortCollection(job(f + "/C"), header));
        };
    };
    auto exportTo = [](ExportKind kind) {
        return [=](const std::string& f) { EXPECT_TRUE(exportCollection(f + "/C", 3, kind, f + "/out.csv")); };
    };
    // An export file of that name is there already: it is replaced whole or not at all.
    auto withOldExport = [](std::function<void(const std::string&)> prepare) {
        return [=](const std::string& f) {
            prepare(f);
            test::writeText(f + "/out.csv", "the export before");
        };
    };
    auto listTo = [](ListKind kind) {
        return [=](const std::string& f) {
            // The first run happens in the test's own process, so the old working directory must
            // be put back: folder("run") removes this one before the next run.
            const auto old = std::filesystem::current_path();
            std::filesystem::current_path(f); // the spool lives in the working directory
            PrintSpool spool;
            PrintLines lines;
            int count = 0;
            EXPECT_TRUE(spool.reset(lines, count));
            lines[0] = pageHeaderText(kind, "1.0.0 ");
            // The spool is used in a fixed order: reset, add through this callback, query for the
            // number of pages, which writeListFile() needs, and discard last.
            EXPECT_TRUE(spoolItems(f + "/C", kind, 3, lines,
                                   [&spool](PrintLines& l, int n) { return spool.add(l, n, PrintToFile, 756, 10); }));
            int pages = 0;
            EXPECT_TRUE(spool.query(pages));
            EXPECT_TRUE(writeListFile(f + "/list.txt", listTitle(kind, "1.0.0 "), pages));
            spool.discard();
            std::filesystem::current_path(old);
        };
    };
    const ByteVector newAlbum = album("New"), newTape = test::Tape::written("New").bytes;
    const VideoRecord goneTape = video::deletedRecord();
    const ByteVector deletedTape(goneTape.bytes.begin(), goneTape.bytes.end());
    // The Append cases have no deleted item and grow the file; the Reuse cases have item 2 free.
    // In MusicFarItemAndHeader, farItem computes 8192 / 2372 = 3, plus 2, and writes item 5 with
    // the count raised to 5. The two NewCollection cases prepare no collection, so their state
    // before is empty.
    return {
        {"MusicAppend", ML, music(false), add(ML, musicHeader, music::isReusableSlot, true, newAlbum), ""},
        {"MusicReuse", ML, music(true), add(ML, musicHeader, music::isReusableSlot, true, newAlbum), ""},
        {"MusicUpdate", ML, music(false), update(ML, Header{3, 5, "2.0.0   "}, newAlbum), ""},
        {"MusicHeader", ML, music(false),
         [](const std::string& f) {
             // Count and revision stay as they were and only the stamp changes. contents() blanks
             // the stamp unless asked, so this case sets stampMatters; otherwise before and after
             // would look equal.
             EXPECT_TRUE(collection::writeHeader(f + "/C", 2372, Header{3, 5, "2.0.0 "}));
         },
         "", true},
        {"MusicSort", ML, music(true),
         sort(
             [](const std::string& p) {
                 return music::sortJob(p, {true, false, false, false, false});
             },
             musicHeader),
         ""},
        {"MusicExport", ML, withOldExport(music(false)), exportTo(music::exportKind()), "out.csv"},
        {"MusicListFile", ML, music(true), listTo(music::listKind({})), "list.txt"},
        {"MusicImport", ML,
         [music](const std::string& f) {
             // The collection has a deleted item 2, so the import meets a free slot as well as the
             // end of the file.
             music(true)(f);
             test::writeText(f + "/in.csv", "Artist,Album Title,Song\r\nAbba,Gold,Waterloo\r\nBlur,Parklife,Girls\r\n");
         },
         [](const std::string& f) {
             imports::Source source;
             ASSERT_TRUE(imports::readSource(f + "/in.csv", imports::Format::Csv, source));
             imports::Plan plan = imports::makePlan(music::importKind, source,
                                                    imports::automaticMapping(music::importKind, source), {}, {});
             // Two rows with different albums make two items. ASSERT leaves the action here, so a
             // wrong plan is not written.
             ASSERT_EQ(plan.items, 2);
             EXPECT_TRUE(imports::writePlan(f + "/C", music::importKind, musicHeader, "9.8.7", plan));
         },
         ""},
        // Written as the items are made, a record at a time here: a cut
        // after any chunk leaves the collection as it was.
        {"MusicImportInChunks", ML,
         [music](const std::string& f) {
             music(true)(f);
             test::writeText(f + "/in.csv", chunkedImport);
         },
         importInChunks(musicHeader), ""},
        {"MusicImportNewCollection", ML, [](const std::string& f) { test::writeText(f + "/in.csv", chunkedImport); },
         importInChunks(Header{0, 5, "9.8.7   "}), ""},
        {"VideoAppend", VL, video(false), add(VL, videoHeader, video::isDeleted, false, newTape), ""},
        {"VideoReuse", VL, video(true), add(VL, videoHeader, video::isDeleted, false, newTape), ""},
        {"VideoUpdate", VL, video(false), update(VL, std::nullopt, newTape), ""},
        {"VideoDelete", VL, video(false), update(VL, std::nullopt, deletedTape), ""},
        {"VideoFarItemAndHeader", VL, video(false), test::actions::farItem(VL, videoHeader, newTape), ""},
        {"MusicFarItemAndHeader", ML, music(false), test::actions::farItem(ML, musicHeader, newAlbum), ""},
        {"VideoNewCollection", VL, [](const std::string&) {},
         [](const std::string& f) { EXPECT_TRUE(collection::create(f + "/C", VideoRecord::length, 1, "1.0.0 ")); }, ""},
        {"VideoSort", VL, video(true),
         sort(
             [](const std::string& p) {
                 return video::sortJob(p, {true, true, true, true});
             },
             videoHeader),
         ""},
        {"VideoExport", VL, withOldExport(video(false)), exportTo(video::exportKind()), "out.csv"},
        {"VideoListFile", VL, video(false), listTo(video::listKind(video::DateStyle{})), "list.txt"},
    };
}

// The case's name closes the test name, as in
// WritePaths/KilledAtEveryChange.LeavesTheStateBeforeOrAfter/MusicSort, so it must be unique and
// without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(WritePaths, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
// The same list again, so a case added to cases() enters both suites and must suit both.
INSTANTIATE_TEST_SUITE_P(WritePaths, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
