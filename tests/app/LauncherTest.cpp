// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Forms.h"
#include "app/Main.h"
#include "app/frmBegin2.h"
#include "kinds/SharedState.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/music/frmMusic.h"
#include "print/IO.h"
#include "support/GuiTest.h"

#include <QAccessible>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>

using namespace zov;

namespace {

// Checks how the program starts and how collections are opened from the command line, the
// launcher's toolbar and the dialogs of IO. A test that meets a dialog first queues the expected
// question and its answer on `script`, then acts, then looks at the windows and at shared(). The
// queue has to be filled before the action, because dialogs are answered while it runs. The text
// below is the message shown at each start, compared as a whole, line ends included.
const QString about = QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                     "Zovaria is a trademark of the Zovaria developers");

// launcher() asks Forms on every call, so no reference is held across a reset().
class Launcher : public test::GuiTest
{
protected:
    frmBegin2& launcher() { return Forms::get().launcher(); }
    // Only puts the name together; a test that needs the file must create it.
    QString path(const char* name) { return QString::fromStdString(dir.file(name)); }
};

TEST_F(Launcher, StartsWithTheMessageAndThenTheLauncher)
{
    // The check has to run while the message is up: once startUp() has returned the launcher is
    // visible, and the order can no longer be told.
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 ")).then([] {
        EXPECT_FALSE(Forms::get().launcher().isVisible());
    });
    startUp();
    EXPECT_TRUE(launcher().isVisible());
    EXPECT_EQ(launcher().windowTitle(), QStringLiteral("Zovaria V1.0.0 "));
    EXPECT_EQ(shared().versionStamp, "1.0.0 ");
    EXPECT_EQ(shared().collectionFolder, dir.path().string());
}

TEST_F(Launcher, AnotherPathOnTheCommandLineLeadsToTheLauncherAndCreatesNothing)
{
    // No kind has this ending, so the path is dropped: `currentPath` stays empty and no file is
    // made, unlike the music path further down, which is created at once.
    script.commandLineValue = path("notes.TXT");
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    EXPECT_TRUE(launcher().isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir.file("notes.TXT")));
    EXPECT_EQ(shared().collectionFolder, dir.path().string());
    EXPECT_TRUE(shared().currentPath.empty());
}

TEST_F(Launcher, FileAndPartsCollectionsOnTheCommandLineOpenTheirOwnWindow)
{
    // The four media endings share one window and differ only in `subKind`. "Tunes.ikx" also shows
    // that the case of the ending does not matter.
    const struct
    {
        const char* name;
        int subKind;
        // A function rather than a pointer, because the windows are reset in every round and must
        // be fetched after that.
        std::function<QWidget*()> window;
    } cases[] = {
        {"Sounds.WKX", 1, [] { return &Forms::get().wave(); }},
        {"Tunes.ikx", 2, [] { return &Forms::get().wave(); }},
        {"Pictures.GKX", 3, [] { return &Forms::get().wave(); }},
        {"Songs.MKP", 4, [] { return &Forms::get().wave(); }},
        {"Parts.CKP", 0, [] { return &Forms::get().compParts(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rounds run in one process. Without a clean state, the 4 left in `subKind` by
        // "Songs.MKP" could still be there when "Parts.CKP" expects 0.
        Forms::get().reset();
        shared() = SharedState{};
        script.commandLineValue = path(c.name);
        script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
        startUp();
        EXPECT_TRUE(c.window()->isVisible());
        EXPECT_FALSE(launcher().isVisible());
        EXPECT_EQ(shared().subKind, c.subKind);
        EXPECT_EQ(shared().currentPath, dir.file(c.name));
        // These windows make the file with their first write, as after Open Collection.
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.name)));
        c.window()->hide();
    }
}

TEST_F(Launcher, AMusicPathOnTheCommandLineOpensTheMusicWindow)
{
    // The program's folder is set apart from the opened file's folder; if both were the same, the
    // last check could not tell which of them became `collectionFolder`.
    const std::string programFolder = dir.file("bin");
    std::filesystem::create_directory(programFolder);
    script.programFolderValue = QString::fromStdString(programFolder);
    // The two spaces at the end must be gone from `currentPath` and from the name of the file
    // created.
    script.commandLineValue = path("New.MKX") + QStringLiteral("  ");
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    frmMusic& music = Forms::get().music();
    EXPECT_TRUE(music.isVisible());
    EXPECT_FALSE(launcher().isVisible());
    EXPECT_EQ(music.lblIndex->text(), QStringLiteral("Record #: 0"));
    EXPECT_EQ(shared().currentPath, dir.file("New.MKX"));
    // Created with an empty header; new collections go to the program's folder.
    EXPECT_EQ(test::readFile(dir.file("New.MKX")), test::headerRecord(0, 5, "1.0.0   ", 2372));
    EXPECT_EQ(shared().collectionFolder, programFolder);
}

TEST_F(Launcher, AProgramFolderThatTakesNoFilesSendsNewCollectionsToTheOpenedOnesFolder)
{
    // A folder that does not exist takes no files, even for root, who may
    // write to any folder that does.
    script.programFolderValue = path("no-such-bin");
    std::filesystem::create_directory(dir.file("lists"));
    // A relative path on purpose: the file must appear under the test folder, and
    // `collectionFolder` must still come out as a full path.
    script.commandLineValue = QStringLiteral("lists/Rock.MKX");
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    EXPECT_TRUE(Forms::get().music().isVisible());
    EXPECT_TRUE(std::filesystem::exists(dir.file("lists/Rock.MKX")));
    EXPECT_EQ(shared().collectionFolder, dir.file("lists"));
}

TEST_F(Launcher, TheLauncherCarriesTheProgramsIcon)
{
    // The pictures are compiled into a static library; a resource lost on the
    // way would leave every window with an empty icon and no error.
    const QIcon icon = launcher().windowIcon();
    // QIcon scales pictures down but not up, so a missing large picture shows as a smaller size:
    // with 128 as the largest, asking for 256 would give 128x128. An empty icon gives 0x0.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QSize got = icon.pixmap(size).size();
        EXPECT_EQ(got, QSize(size, size)) << "asked for " << size << ", got " << got.width() << "x" << got.height();
    }
}

TEST_F(Launcher, OpenTakesALowerCaseEnding)
{
    // The file must exist beforehand, since Open turns away a missing one with a message. This
    // header counts no items.
    test::writeFile(dir.file("rock.mkx"), test::headerRecord(0, 5, "1.0.0   ", 2372));
    launcher().show();
    script.expectOpen(QStringLiteral("Open Collection"), path("rock.mkx"));
    trigger(&launcher(), "tbrBegin_O");
    EXPECT_FALSE(launcher().isVisible());
    EXPECT_TRUE(Forms::get().music().isVisible());
    EXPECT_EQ(Forms::get().music().windowTitle(), QStringLiteral("Music Collection Manager (rock.mkx)"));
    EXPECT_FALSE(shared().newCollection);
}

TEST_F(Launcher, AboutAndTheToolbar)
{
    frmBegin2& w = launcher();
    script.expectMessage(about, QStringLiteral("About ZOV"), ui::Answer::Cancel, ui::Buttons::OkCancel);
    trigger(&w, "AboutBegin");
    EXPECT_TRUE(w.ContentBegin->isEnabled()); // the manual

    // Each button is found by its caption, as a screen reader names it.
    QStringList names;
    // A QToolBar also owns a button for entries that do not fit. It has no default action, so the
    // condition leaves it out of the names.
    for (QToolButton* b : w.tbrBegin->findChildren<QToolButton*>()) {
        if (b->defaultAction() && !b->defaultAction()->data().toString().isEmpty())
            names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"New Collection", "Open Collection", "Exit Program"}));

    w.tbrBegin_ButtonClick(QStringLiteral("?")); // an unknown key does nothing
    EXPECT_EQ(programEnds, 0);
    // The end of the program is counted here, not carried out, so the test can go on and check it.
    w.tbrBegin_ButtonClick(QStringLiteral("X"));
    EXPECT_EQ(script.beeps, 1);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(Launcher, ClosingTheLauncherBeepsAndEnds)
{
    launcher().show();
    // Closing the window itself must do the same as the toolbar's "X": one beep and one end.
    launcher().close();
    EXPECT_EQ(script.beeps, 1);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(Launcher, OpenAsksAgainForAMissingFileAndOpensNothingForAnUnknownEnding)
{
    launcher().show();
    // A missing file brings the message and then the dialog again, so a cancelled dialog is queued
    // last to end the round.
    script.expectOpen(QStringLiteral("Open Collection"), path("gone.MKX"));
    script.expectMessage(QStringLiteral("File not found?!"));
    script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
    trigger(&launcher(), "tbrBegin_O");
    EXPECT_TRUE(launcher().isVisible());
    EXPECT_TRUE(shared().currentPath.empty());
    // An ASSERT, because first() on an empty list is undefined.
    ASSERT_FALSE(script.fileRequests.isEmpty());
    EXPECT_EQ(script.fileRequests.first().filter, IO::collectionFilter);

    // This file exists, so only its ending can be the reason that nothing opens. No message is
    // expected and the dialog does not return.
    test::writeText(dir.file("notes.TXT"), "x");
    script.expectOpen(QStringLiteral("Open Collection"), path("notes.TXT"));
    trigger(&launcher(), "tbrBegin_O");
    EXPECT_TRUE(launcher().isVisible());
    EXPECT_TRUE(shared().currentPath.empty());
}

TEST_F(Launcher, OpenFromAManagerWindowShowsItAgainWhenNothingOpens)
{
    // A plain widget stands in for a manager window, as FileOpen() only has to show it again.
    QWidget manager;
    test::writeText(dir.file("notes.txt"), "x");
    script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
    script.expectOpen(QStringLiteral("Open Collection"), path("notes.txt"));
    // The first round cancels the dialog, the second picks an unknown ending. Hiding the widget
    // each time makes sure that FileOpen() is what shows it.
    for (int i = 0; i < 2; ++i) {
        manager.hide();
        IO::get().FileOpen(&manager);
        EXPECT_TRUE(manager.isVisible());
        EXPECT_FALSE(launcher().isVisible());
    }
}

TEST_F(Launcher, ChoosingAFileMakesItsFolderTheWorkingDirectory)
{
    const std::string sub = dir.file("sub");
    std::filesystem::create_directory(sub);
    test::writeText(sub + "/notes.TXT", "x");
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(sub + "/notes.TXT"));
    IO::get().FileOpen();
    EXPECT_EQ(ui::workingDirectory().toStdString(), sub);
}

TEST_F(Launcher, SaveAsChecksThePath)
{
    // A folder that does not exist is refused and the dialog asked again, so two answers are
    // queued for one FileSave().
    script.expectSave(QStringLiteral("File Save As"), path("missing/out.txt"));
    script.expectMessage(QStringLiteral("Invalid Path!"));
    script.expectSave(QStringLiteral("File Save As"), path("out.txt"));
    QString name;
    IO::get().FileSave(name);
    EXPECT_EQ(name, path("out.txt"));

    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    // `name` still holds the path from the first save, so finding it empty shows that cancelling
    // clears it.
    IO::get().FileSave(name);
    EXPECT_TRUE(name.isEmpty());

    script.expectSave(QStringLiteral("File Save As"), QStringLiteral("plain.txt")); // no folder part: taken as it is
    IO::get().FileSave(name);
    EXPECT_EQ(name, QStringLiteral("plain.txt"));
}

} // namespace
