// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace zov;
using test::ByteVector;
using test::MediaFile;
using test::operator+;

namespace {

namespace fs = std::filesystem;

// Uses the media window as a person would, by typing, pasting, clicking and pressing access keys,
// and then compares the collection file byte by byte with items that MediaFile builds on its own.
// Typed text lives in the boxes until Write, or Yes to the question about changes, puts it in the
// file. Answers to dialogs are queued in the script before the action that raises them, because a
// dialog is answered while that action runs. The largest part crosses a table of commands with the
// answers Yes, No and Cancel to show that none of them loses an edit unasked.
const QString question = QStringLiteral("Write the changes to this item?");

class MediaEditing : public test::MediaFixture
{
protected:
    // The box gets the focus as from Tab: the cursor goes after its text.
    QLineEdit* focus(QLineEdit* box)
    {
        QApplication::setActiveWindow(&w());
        // The reason matters: a plain QLineEdit selects its text when Tab brings the focus, and
        // typing " Live" would then replace "Organ" instead of following it.
        box->setFocus(Qt::TabFocusReason);
        return box;
    }
    void expectQuestion(ui::Answer answer)
    {
        // Call this before the action that asks, once for each question expected.
        script.expectMessage(question, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // n counts from 1, since the header takes up the first 328 bytes. Item 2 starts at 2 * 328 =
    // 656.
    ByteVector item(int n) { return test::mediaItem(file(), n); }
    static ByteVector field(const ByteVector& item, std::size_t offset, std::size_t width)
    {
        return test::slice(item, offset, width);
    }
    static ByteVector padded(const std::string& text, std::size_t width)
    {
        return test::bytesOf(text + std::string(width - text.size(), ' '));
    }
};

TEST_F(MediaEditing, TextTypedAfterAShownTextOrIntoABlankBoxIsStoredWhereItIsShown)
{
    open({MediaFile::written("Intro.wav", "", "Organ"), MediaFile::written("Outro.wav", "/music")});
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("Organ"));
    QTest::keyClicks(focus(w().txtDesc), QStringLiteral(" Live"));
    QTest::keyClicks(focus(w().txtPath), QStringLiteral("/music/old"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(item(1), MediaFile::written("Intro.wav", "/music/old", "Organ Live").bytes);
    // The neighbour is compared as well, to show that Write touched just the record on the screen.
    EXPECT_EQ(item(2), MediaFile::written("Outro.wav", "/music").bytes);

    // A blank new item: every text lands at the start of its field.
    click(&w(), "cmdClear");
    QTest::keyClicks(focus(w().txtFileName), QStringLiteral("New.wav"));
    QTest::keyClicks(focus(w().txtDesc), QStringLiteral("Signed copy"));
    click(&w(), "cmdWrite");
    // Writing a blank new item appends it, so after two items it is found as the third.
    EXPECT_EQ(item(3), MediaFile::written("New.wav", "", "Signed copy").bytes);
}

TEST_F(MediaEditing, EachBoxStopsAtItsFieldsWidthAndRefusesAPasteThatWouldNotFit)
{
    struct
    {
        // A pointer to the member, so that one loop can pick a different box of the window in each
        // round.
        QLineEdit* frmWave::*box;
        const char* caption;
        // Offset and width of the field in the 328-byte record. The three texts leave bytes 192 to
        // 199 free, where the size is kept.
        std::size_t offset;
        std::size_t width;
    } boxes[] = {{&frmWave::txtFileName, "FileName", 0, 64},
                 {&frmWave::txtPath, "Path To File", 64, 128},
                 {&frmWave::txtDesc, "Description", 200, 128}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        MediaFile m = MediaFile::written("a.wav", "/a", "d");
        // Leaves room for exactly two more characters: 62 of 64 for the file name, 126 of 128 for
        // the others.
        m.text(b.offset, b.width, std::string(b.width - 2, 'x'));
        open({m});
        QLineEdit* box = w().*b.box;
        // "yz" fills the field, and the two exclamation marks find no room: each is refused with a
        // beep, hence two beeps.
        QTest::keyClicks(focus(box), QStringLiteral("yz!!"));
        const std::string full = std::string(b.width - 2, 'x') + "yz";
        EXPECT_EQ(box->text(), QString::fromStdString(full));
        EXPECT_EQ(script.beeps, 2);
        // The counter runs on, so it is set back for the next box.
        script.beeps = 0;
        click(&w(), "cmdWrite");
        // A full field is stored without any padding, up to its last byte.
        EXPECT_EQ(field(item(1), b.offset, b.width), test::bytesOf(full));

        // A paste one character too long takes nothing; one that fits goes in.
        box->clear();
        // For the file name this is 65 characters against a width of 64, so the message says "at
        // most 64" and "would hold 65". The box was emptied first, so the pasted text alone makes
        // up the total.
        QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(b.width) + 1, QLatin1Char('p')));
        script.expectMessage(QStringLiteral("The %1 box holds at most %2 characters; with the text pasted it would "
                                            "hold %3. Nothing was pasted.")
                                 .arg(QLatin1String(b.caption))
                                 .arg(b.width)
                                 .arg(b.width + 1));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        // Exactly the width is still allowed; this pins the limit from the other side.
        QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(b.width), QLatin1Char('p')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Writing here also leaves no unsaved change behind, so the next round can open its
        // collection without a question.
        click(&w(), "cmdWrite");
        EXPECT_EQ(field(item(1), b.offset, b.width), test::bytesOf(std::string(b.width, 'p')));
    }
}

TEST_F(MediaEditing, CharactersACollectionCannotHoldAreRefusedByNameAndTheOthersStoredAsTheirBytes)
{
    open(test::songs(1));
    const ByteVector before = file();
    // Of these four letters, the second and third can be stored, so the message must name just the
    // first and the last.
    type(&w(), "txtDesc", QStringLiteral("\u0141\u00f3d\u017a"));
    script.expectMessage(QStringLiteral("The Description box holds \"\u0141\", \"\u017a\", which a collection file "
                                        "cannot store. Nothing was written."));
    click(&w(), "cmdWrite");
    // The whole file is compared, so a refused Write may not leave even a part of the item behind.
    EXPECT_EQ(file(), before);
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("\u0141\u00f3d\u017a"));

    // Yes to the question with such a text: the message, and the window stays.
    expectQuestion(ui::Answer::Yes);
    script.expectMessage(QStringLiteral("The Description box holds \"\u0141\", \"\u017a\", which a collection file "
                                        "cannot store. Nothing was written."));
    click(&w(), "cmdClear");
    EXPECT_EQ(file(), before);
    // Yes could not be carried out, so the Clear does not go on either and item 1 stays on the
    // screen with its text.
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));

    // No gives up the text that cannot be stored, which is the way out to a blank item.
    expectQuestion(ui::Answer::No);
    click(&w(), "cmdClear");
    type(&w(), "txtFileName", QStringLiteral("\u65e5.wav"));
    script.expectMessage(QStringLiteral(
        "The FileName box holds \"\u65e5\", which a collection file cannot store. Nothing was written."));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(fileName(), QStringLiteral("\u65e5.wav"));

    type(&w(), "txtFileName", QStringLiteral("\u00e9\u00fc\u00df\u20ac\u00d3.wav"));
    click(&w(), "cmdWrite");
    // One byte for each character, as in Windows-1252: the euro sign is 0x80, a place where
    // Latin-1 has no printable character.
    EXPECT_EQ(item(2), MediaFile::written("\xE9\xFC\xDF\x80\xD3.wav").bytes);
}

// What a command is once the window is let go on: it runs, with what it asks
// on the way queued first, and shows where it went.
struct Command
{
    const char* name;
    // goesOn is false when the question is going to be cancelled. The command then stops before
    // its own dialogs, so it must not queue answers for them, which would be left over.
    std::function<void(test::GuiTest&, ui::ScriptedUi&, bool goesOn)> run;
    // Asked after run, and not for a cancelled command.
    std::function<bool()> wentOn;
};

// The base already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second copy of the Test base. The int is a position in
// commands(), the Answer is what the question gets.
class MediaEditingCommands : public MediaEditing, public ::testing::WithParamInterface<std::tuple<int, ui::Answer>>
{
protected:
    void SetUp() override
    {
        MediaEditing::SetUp();
        // A one-byte file is enough for Load to add as an item. Other.WKX is the collection that
        // OpenFile changes to.
        std::ofstream(dir.file("new.wav")).put('x');
        test::writeFile(dir.file("Other.WKX"), test::mediaFile({MediaFile::written("Other.wav")}));
    }

    // Call this once the collection is open. The position of an entry is the test's parameter, so
    // the order has to match the names in commandCase(), and the number of entries has to match
    // the range given where the tests are set up.
    std::vector<Command> commands()
    {
        // The lambdas outlive this function, so they take this pointer and the small helpers by
        // value and must not refer to locals.
        frmWave* wave = &w();
        auto labelIs = [wave](const char* text) { return wave->lblRec->text() == QLatin1String(text); };
        auto launcherUp = [wave] { return !wave->isVisible() && Forms::get().launcher().isVisible(); };
        // Makes a run function out of a button's object name. The arguments go unused, since such
        // a command asks nothing further; menu below does the same for menu entries.
        auto press = [wave](const char* button) {
            return [wave, button](test::GuiTest&, ui::ScriptedUi&, bool) {
                wave->findChild<QPushButton*>(QLatin1String(button))->click();
            };
        };
        auto menu = [wave](const char* entry) {
            return [wave, entry](test::GuiTest&, ui::ScriptedUi&, bool) {
                wave->findChild<QAction*>(QLatin1String(entry))->trigger();
            };
        };
        return {
            {"Next", press("cmdNext"), [=] { return labelIs("Record #: 3 of 3"); }},
            {"Previous", press("cmdPrev"), [=] { return labelIs("Record #: 1 of 3"); }},
            {"GoTo",
             [wave](test::GuiTest&, ui::ScriptedUi& script, bool goesOn) {
                 // The number is asked for after the question about changes, so it is queued
                 // second.
                 if (goesOn)
                     script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"),
                                        QStringLiteral("3"));
                 wave->cmdGoto->click();
             },
             [=] { return labelIs("Record #: 3 of 3"); }},
            {"ClearData", press("cmdClear"), [=] { return labelIs("Record #:None"); }},
            {"NewFile", menu("NewFile"),
             [wave] { return !wave->isVisible() && Forms::get().newCollection().isVisible(); }},
            {"OpenFile",
             [this, wave](test::GuiTest&, ui::ScriptedUi& script, bool goesOn) {
                 if (goesOn)
                     script.expectOpen(QStringLiteral("Open Collection"),
                                       QString::fromStdString(dir.file("Other.WKX")));
                 wave->OpenFile->trigger();
             },
             [wave] { return wave->windowTitle() == QStringLiteral("Wave File Collection (Other.WKX)"); }},
            {"ExitCollection", menu("ExitCollection"), launcherUp},
            {"CloseBox", [wave](test::GuiTest&, ui::ScriptedUi&, bool) { wave->close(); }, launcherUp},
            {"Load",
             [this, wave](test::GuiTest&, ui::ScriptedUi& script, bool goesOn) {
                 // Load adds new.wav to the three songs and goes back to the first item, hence "1
                 // of 4".
                 if (goesOn)
                     script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(dir.file("new.wav")));
                 wave->LoadMenu->trigger();
             },
             [=] { return labelIs("Record #: 1 of 4"); }},
            {"Sort", menu("SortCollection"), [wave] { return Forms::get().waveSort().isVisible(); }},
            {"Search", menu("SearchCollection"), [wave] { return Forms::get().waveSearch().isVisible(); }},
            {"Export",
             [this, wave](test::GuiTest&, ui::ScriptedUi& script, bool goesOn) {
                 // Export asks for a file name and then reports that it is done; the two are
                 // queued in that order.
                 if (goesOn) {
                     script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(dir.file("out.csv")));
                     script.expectMessage(QStringLiteral("Data Exported..."));
                 }
                 wave->ExportData->trigger();
             },
             [this] { return fs::exists(dir.file("out.csv")); }},
        };
    }
};

TEST_P(MediaEditingCommands, AskBeforeTheyReplaceAChangedItem)
{
    const auto [which, answer] = GetParam();
    open(test::songs(3));
    // The middle item of three, so that both Next and Previous have somewhere to go.
    goTo(2);
    const Command c = commands()[static_cast<std::size_t>(which)];
    SCOPED_TRACE(c.name);
    type(&w(), "txtDesc", QStringLiteral("edited"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("*Wave File Collection (Sounds.WKX)"));
    // Comes before run(), because the question is raised before any dialog of the command itself.
    expectQuestion(answer);
    c.run(*this, script, answer != ui::Answer::Cancel);
    // Read from the file after the command, whether or not the window still shows the item.
    const ByteVector second = item(2);
    if (answer == ui::Answer::Yes)
        EXPECT_EQ(second, MediaFile::written("Song 2.WAV", "/music", "edited").bytes);
    else
        EXPECT_EQ(second, test::songs(2)[1].bytes);
    // Cancel must leave all as it was: the window, the item, the typed text and the star.
    if (answer == ui::Answer::Cancel) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(label(), QStringLiteral("Record #: 2 of 3"));
        EXPECT_EQ(w().txtDesc->text(), QStringLiteral("edited"));
        EXPECT_EQ(w().windowTitle(), QStringLiteral("*Wave File Collection (Sounds.WKX)"));
    } else {
        EXPECT_TRUE(c.wentOn());
        // A window that went away keeps what it held until it is shown for a collection again.
        if (w().isVisible()) {
            EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*'))) << w().windowTitle().toStdString();
        }
    }
}

// Puts a test's name together from its parameters: position 2 with No becomes "GoToNo". GoogleTest
// needs these names to be unique and free of blanks.
std::string commandCase(const ::testing::TestParamInfo<std::tuple<int, ui::Answer>>& info)
{
    // In the order of commands(). An entry put in there without one here would give the tests
    // after it wrong names.
    static const char* const names[] = {"Next", "Previous", "GoTo", "ClearData", "NewFile", "OpenFile",
                                        "Exit", "CloseBox", "Load", "Sort",      "Search",  "Export"};
    const ui::Answer a = std::get<1>(info.param);
    return std::string(names[std::get<0>(info.param)]) + (a == ui::Answer::Yes  ? "Yes"
                                                          : a == ui::Answer::No ? "No"
                                                                                : "Cancel");
}

// The end of Range is not included, so this runs positions 0 to 11 with three answers, 36 tests. A
// command added to the table stays untested until the 12 is raised.
INSTANTIATE_TEST_SUITE_P(Table, MediaEditingCommands,
                         ::testing::Combine(::testing::Range(0, 12),
                                            ::testing::Values(ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel)),
                         commandCase);

TEST_F(MediaEditing, NothingIsAskedWhenTheScreenHoldsWhatWasShown)
{
    // No answer is queued anywhere in this test, so it relies on the question never coming up.
    open(test::songs(3));
    click(&w(), "cmdNext");
    // Typed and typed back: no change.
    type(&w(), "txtDesc", QStringLiteral("x"));
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    // The songs have an empty description, so clearing the box brings back what was shown. The
    // star goes by comparing texts, not by whether a key was pressed.
    w().txtDesc->clear();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Wave File Collection (Sounds.WKX)"));
    click(&w(), "cmdNext");
    click(&w(), "cmdPrev");
    goTo(1);
    click(&w(), "cmdClear");
    // A written item is what is shown.
    type(&w(), "txtFileName", QStringLiteral("New.wav"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Wave File Collection (Sounds.WKX)"));
    // Item 4 is the one just added, now changed in place rather than added again.
    goTo(4);
    type(&w(), "txtDesc", QStringLiteral("kept"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Wave File Collection (Sounds.WKX)"));
    trigger(&w(), "ExitCollection");
    std::vector<MediaFile> items = test::songs(3);
    items.push_back(MediaFile::written("New.wav", "", "kept"));
    // Three untouched songs and one new item with its later description: moving about and clearing
    // wrote nothing.
    EXPECT_EQ(file(), test::mediaFile(items));
}

TEST_F(MediaEditing, ANewItemAnsweredYesIsAddedBeforeTheCommandGoesOn)
{
    open(test::songs(2));
    click(&w(), "cmdClear");
    type(&w(), "txtFileName", QStringLiteral("Fresh.wav"));
    expectQuestion(ui::Answer::Yes);
    trigger(&w(), "ExitCollection");
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // The expected file has a count of three in its header, so Yes must add the item and raise the
    // count before the window closes.
    EXPECT_EQ(file(), test::mediaFile({test::songs(2)[0], test::songs(2)[1], MediaFile::written("Fresh.wav")}));
}

TEST_F(MediaEditing, EveryMenuOpensWithItsAltKeyAndADisabledButtonsKeyTypesNothing)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "menus and access keys need a real X server";
    open(test::songs(2));
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        focus(w().txtDesc);
        const QString caption = menu->title();
        // The letter after the ampersand is the access key, so the test follows the caption if it
        // is reworded.
        const QChar key = caption[caption.indexOf(QLatin1Char('&')) + 1];
        QTest::keyClick(w().txtDesc, key.toLatin1(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << caption.toStdString();
        // An open menu takes the keyboard, so it has to go before the next key is sent.
        menu->hide();
    }
    // The Load is a menu title of its own: its key runs it.
    script.expectOpen(QStringLiteral("Wave Collection"), std::nullopt);
    // The file dialog gets no name this time, and the window is expected to answer with this
    // message.
    script.expectMessage(QStringLiteral("Error!"));
    focus(w().txtDesc);
    QTest::keyClick(w().txtDesc, Qt::Key_L, Qt::AltModifier);
    // Both queued dialogs being used up is the sign that the key ran Load.
    EXPECT_TRUE(QTest::qWaitFor([this] { return script.leftOver().isEmpty(); }, 1000));

    // On item 1 Previous is disabled; on a new item Next is.
    focus(w().txtDesc);
    QTest::keyClick(w().txtDesc, Qt::Key_V, Qt::AltModifier);
    // There is no event to wait for when nothing should happen, so a short fixed wait gives a
    // wrong reaction time to show.
    QTest::qWait(50);
    EXPECT_EQ(w().txtDesc->text(), QString());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 2"));
    click(&w(), "cmdClear");
    focus(w().txtFileName);
    QTest::keyClick(w().txtFileName, Qt::Key_X, Qt::AltModifier);
    QTest::qWait(50);
    EXPECT_EQ(fileName(), QString());
    // The labels lead to their boxes, and Write Data has its key.
    QTest::keyClick(w().txtFileName, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return w().txtDesc->hasFocus(); }, 1000));
    QTest::keyClick(w().txtDesc, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return w().txtFileName->hasFocus(); }, 1000));
    QTest::keyClicks(w().txtFileName, QStringLiteral("Keys.wav"));
    QTest::keyClick(w().txtFileName, Qt::Key_W, Qt::AltModifier);
    // The header and three items make 4 * 328 = 1312 bytes. Waiting for that length keeps the next
    // line from reading an item that is not there yet.
    EXPECT_TRUE(QTest::qWaitFor([this] { return file().size() == 4 * test::mediaLength; }, 2000));
    EXPECT_EQ(item(3), MediaFile::written("Keys.wav").bytes);
}

} // namespace
