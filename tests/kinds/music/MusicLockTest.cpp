// SPDX-License-Identifier: GPL-3.0-or-later
// The music window's writes while another writer holds the collection: each
// waits its moment, says the file is busy, and leaves the file as it was.
#include "MusicFixture.h"
#include "collection/WriteLock.h"
#include "kinds/music/frmMusicSort.h"
#include "support/OtherWriter.h"
#include "tool/ToolProcess.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

using namespace zov;
using test::Album;
using test::ByteVector;
using namespace std::chrono_literals;

namespace {

const QString managerTitle = QStringLiteral("ZOV - Music Manager");

class MusicLock : public test::MusicFixture
{
protected:
    void SetUp() override
    {
        MusicFixture::SetUp();
        WriteLock::setWaitTime(50ms);
    }
    void TearDown() override
    {
        WriteLock::setWaitTime(-1ms);
        MusicFixture::TearDown();
    }
    QString busy() const
    {
        return QStringLiteral("The collection \"%1\" is being changed by another program. Nothing was written; try "
                              "again when it has finished.")
            .arg(QString::fromStdString(path));
    }
};

TEST_F(MusicLock, EveryWriteOfTheWindowGivesUpWhileAnotherWriterHoldsTheFile)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"Write Data of a shown item",
         [this] {
             type(&w(), "txtNotes", QStringLiteral("changed"));
             script.expectMessage(busy());
             click(&w(), "cmdWriteData");
         }},
        {"Write Data of a new item",
         [this] {
             click(&w(), "cmdClearData");
             type(&w(), "txtArtist", QStringLiteral("New"));
             script.expectMessage(busy());
             click(&w(), "cmdWriteData");
         }},
        {"Delete",
         [this] {
             script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), managerTitle,
                                   ui::Answer::Yes);
             script.expectMessage(busy());
             click(&w(), "cmdDelete");
         }},
        {"Sort",
         [this] {
             trigger(&w(), "SortRecords");
             script.expectMessage(busy());
             click(&Forms::get().musicSort(), "cmdBeginSort");
         }},
    };
    for (const auto& c : cases) {
        open({albums(3)[2], albums(3)[0], albums(3)[1]});
        const ByteVector before = file();
        {
            const test::OtherWriter other(path);
            c.act();
        }
        EXPECT_EQ(file(), before) << c.what;
        EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Rock.MKX"}) << c.what;
        Forms::get().musicSort().hide();
    }
}

TEST_F(MusicLock, UndoGivesUpWhileAnotherWriterHoldsTheFileAndWorksAfterwards)
{
    open(albums(2));
    type(&w(), "txtNotes", QStringLiteral("changed"));
    click(&w(), "cmdWriteData");
    const ByteVector written = file();
    {
        const test::OtherWriter other(path);
        script.expectMessage(busy());
        trigger(&w(), "Undo");
        EXPECT_EQ(file(), written);
    }
    trigger(&w(), "Undo");
    EXPECT_EQ(file(), test::musicFile(albums(2)));
}

// The tool sorting the collection holds it (stopped half way, so that it
// holds it as long as the test needs): Write Data gives up and writes nothing,
// and the sort then finishes as if the window had not been there.
TEST_F(MusicLock, WriteDataWhileTheToolSortsTheCollection)
{
    std::vector<ByteVector> items;
    for (int i = 0; i < 8000; ++i)
        items.push_back(Album{.artist = "Artist " + std::to_string((i * 7919) % 8000), .album = "x"}.bytes());
    open(items);
    std::optional<tooltest::Started> tool;
    for (int attempt = 0; attempt < 20 && !tool; ++attempt) {
        tool.emplace(std::vector<std::string>{"sort", path, "--by", "Artist"}, dir.path().string());
        // Watched until it holds the lock or ends, however slowly a loaded
        // machine starts it.
        bool stopped = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stopped && !test::processEnded(tool->pid()) && std::chrono::steady_clock::now() < deadline) {
            if (test::lockedElsewhere(path)) {
                ::kill(tool->pid(), SIGSTOP);
                stopped = test::lockedElsewhere(path); // still holding it once stopped
                if (!stopped)
                    ::kill(tool->pid(), SIGCONT);
            }
        }
        if (!stopped) {
            (void)tool->finish();
            tool.reset();
        }
    }
    ASSERT_TRUE(tool) << "the tool was never caught holding the lock";
    const ByteVector during = file();
    type(&w(), "txtNotes", QStringLiteral("typed while sorting"));
    script.expectMessage(busy());
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), during);
    ::kill(tool->pid(), SIGCONT);
    const tooltest::Run run = tool->finish();
    EXPECT_EQ(run.status, 0) << run.err;
    const ByteVector sorted = file();
    EXPECT_EQ(sorted.size(), 8001 * test::musicLength);
    const std::string typed = "typed while sorting";
    EXPECT_EQ(std::search(sorted.begin(), sorted.end(), typed.begin(), typed.end()), sorted.end());
    const ByteVector first = Album{.artist = "Artist 0", .album = "x"}.bytes();
    EXPECT_EQ(test::musicItem(sorted, 1), first);
}

} // namespace

namespace {

// The tool converted the collection while the window showed it in
// Windows-1252: what the window would write is in the other encoding, so
// every write says so and leaves the converted file as it is, until the
// collection is opened again.
TEST_F(MusicLock, WritesAfterAnotherProgramConvertedTheCollectionAreRefused)
{
    const QString converted =
        QStringLiteral("The collection \"%1\" was converted to other text by another program since it was opened "
                       "here. Nothing was written; open it again to go on.")
            .arg(QString::fromStdString(path));
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"Write Data of a shown item",
         [&] {
             type(&w(), "txtNotes", QStringLiteral("caf\u00E9"));
             script.expectMessage(converted);
             click(&w(), "cmdWriteData");
         }},
        {"Write Data of a new item",
         [&] {
             click(&w(), "cmdClearData");
             type(&w(), "txtArtist", QStringLiteral("Caf\u00E9"));
             script.expectMessage(converted);
             click(&w(), "cmdWriteData");
         }},
        {"Delete",
         [&] {
             script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), managerTitle,
                                   ui::Answer::Yes);
             script.expectMessage(converted);
             click(&w(), "cmdDelete");
         }},
    };
    for (const auto& c : cases) {
        open({Album{.artist = "Bj\xF6rk", .album = "x"}.bytes(), albums(2)[1]});
        const tooltest::Run run = tooltest::runTool({"convert", path, "--to", "unicode"}, dir.path().string());
        ASSERT_EQ(run.status, 0) << run.err;
        const ByteVector unicode = file();
        c.act();
        EXPECT_EQ(file(), unicode) << c.what;
    }
    // The sort reads the collection as it is on the disk, and keeps its encoding.
    open({Album{.artist = "Zappa", .album = "x"}.bytes(), Album{.artist = "Bj\xF6rk", .album = "x"}.bytes()});
    ASSERT_EQ(tooltest::runTool({"convert", path, "--to", "unicode"}, dir.path().string()).status, 0);
    trigger(&w(), "SortRecords");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&Forms::get().musicSort(), "cmdBeginSort");
    Forms::get().musicSort().hide();
    const ByteVector sorted = file();
    EXPECT_EQ(sorted[2], 6);
    EXPECT_EQ(test::slice(sorted, test::musicLength, 7), test::bytesOf("Bj\xC3\xB6rk "));
    // Opened again, it is written in its own encoding.
    openPath();
    type(&w(), "txtNotes", QStringLiteral("caf\u00E9"));
    click(&w(), "cmdWriteData");
    const ByteVector written = file();
    const ByteVector utf8 = test::bytesOf("caf\xC3\xA9");
    EXPECT_NE(std::search(written.begin(), written.end(), utf8.begin(), utf8.end()), written.end());
}

} // namespace
