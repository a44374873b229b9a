// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftwareFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>

using namespace zov;
using test::ByteVector;
using test::Package;

namespace {

// Types into the boxes of the software manager window and its titles window and checks what
// reaches the collection file, what is refused and when the unsaved item is asked about. A test
// opens a collection made of Package items, scripts the messages it expects before the click that
// brings them up, and compares the stored bytes with a Package changed in the same way. The
// parameterised part runs the commands that leave an item against the answers to the question. The
// windows, the scripted answers and the collection file are shared through the fixture, so the
// order of expectation, action and check matters.
const QString question = QStringLiteral("Write the changes to this item?");

// Disk label, publisher and notes on the manager window, program 1 on the
// titles window: where each is stored.
struct TextBox
{
    // The Qt object name that textBox() searches for; the index in brackets is part of the name.
    const char* name;
    // Byte offset inside the 662-byte item, not inside the file.
    std::size_t offset;
};
// The box numbers do not follow the order in the file: box 1, the publisher, is stored at 610,
// behind box 4, the notes, at 560.
const TextBox textBoxes[] = {
    {"txtSftWare(0)", 0}, {"txtSftWare(1)", 610}, {"txtSftWare(4)", 560}, {"txtProgram(0)", 60}};

// The helpers find a box by name in whichever window holds it, so that one table of names can
// drive both windows.
class SoftwareEditing : public test::SoftwareFixture
{
protected:
    // Has to be called before the click that raises the question, because the answer is taken from
    // the script while that click is being handled.
    void expectQuestion(ui::Answer answer)
    {
        script.expectMessage(question, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // Picks the window by the start of the name: "txtProgram(0)" is looked up on the titles
    // window, other names on the manager window. A name that fits no line edit gives a null
    // pointer, which the callers do not check for.
    QLineEdit* textBox(const char* name)
    {
        // The two windows are of different classes, so one pointer is cast to QWidget* to give
        // both branches a common type.
        QWidget* window = QByteArray(name).startsWith("txtProgram") ? static_cast<QWidget*>(&titles()) : &w();
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // The box takes the focus as from Tab, its window in front.
    void focusFromKeyboard(QLineEdit* box)
    {
        // The titles window has to be opened through its menu entry first, since a hidden window
        // cannot be the active one.
        if (box->window() == &titles())
            trigger(&w(), "EditTitles");
        QApplication::setActiveWindow(box->window());
        // A box that already has the focus would get no new focus event from setFocus, so the
        // focus is taken away first.
        box->clearFocus();
        // With the cursor at the start and nothing selected, text that is then typed at the end
        // shows that taking the focus moved the cursor there.
        box->home(false);
        // A plain QLineEdit selects its whole text on focus by Tab, and the first key would
        // replace it. The tests rely on these boxes keeping the text instead.
        box->setFocus(Qt::TabFocusReason);
    }
    // Write Data from the manager window, leaving the titles window first.
    void writeData()
    {
        // The Write Data button is on the manager window, which is hidden while the titles window
        // is open.
        if (titles().isVisible())
            click(&titles(), "cmdExit");
        click(&w(), "cmdUpdate");
    }
    // Items count from 1, because the header fills the first 662 bytes: item 1 starts at byte 662,
    // item 2 at byte 1324.
    ByteVector item(int n) { return test::softwareItem(file(), n); }
};

// Runs once for each row of textBoxes. For the program box, "DOOM.EXE" becomes "DOOM.EXE Live", 13
// characters at offset 60, followed by 37 blanks.
TEST_F(SoftwareEditing, TextTypedAfterAShownTextIsStoredAfterIt)
{
    for (const TextBox& b : textBoxes) {
        SCOPED_TRACE(b.name);
        // All four boxes get a text, so that none of the rounds starts from a blank box.
        Package shown = Package::written("Doom").publisher("id").notes("Boxed").program(1, "DOOM.EXE");
        open({shown});
        QLineEdit* box = textBox(b.name);
        const std::string before = box->text().toStdString();
        EXPECT_FALSE(before.empty());
        EXPECT_FALSE(box->text().endsWith(QLatin1Char(' '))); // shown without its pad blanks
        focusFromKeyboard(box);
        // The leading blank matters: it has to stay between the old text and the new, although pad
        // blanks are cut off when an item is shown.
        QTest::keyClicks(box, QStringLiteral(" Live"));
        EXPECT_EQ(box->text().toStdString(), before + " Live");
        writeData();
        // text() changes shown itself and rewrites one field of 50 bytes, so the comparison also
        // proves that the other fields kept their bytes. The Package belongs to this round, and
        // the next round builds a new one.
        EXPECT_EQ(item(1), shown.text(b.offset, 50, before + " Live").bytes);
    }
}

// A negative price and the highest one a 16-bit field can hold make the trip through the boxes as
// text and back.
TEST_F(SoftwareEditing, WritingAShownItemUnchangedGivesTheSameBytes)
{
    const std::vector<Package> items = {
        Package::written("Doom").publisher("id").notes("Boxed").program(1, "DOOM.EXE").purchase(-5).current(32767)};
    open(items);
    click(&w(), "cmdUpdate");
    // The whole file is compared, so the header has to come out the same as well.
    EXPECT_EQ(file(), test::softwareFile(items));
}

// The stored notes are 50 blanks. If the box showed them, a click at its right end would put the
// cursor behind them and the text would be stored in the middle of the field or not fit.
TEST_F(SoftwareEditing, TextTypedIntoABlankBoxLandsAtTheStartOfTheField)
{
    const Package shown = Package::written("Quake");
    open({shown});
    // A click at the far right of the notes box, as a user would click into it.
    QApplication::setActiveWindow(&w());
    // Four pixels inside the right edge and halfway down, which is still on the box but far from
    // any text.
    QTest::mouseClick(box(4), Qt::LeftButton, {}, QPoint(box(4)->width() - 4, box(4)->height() / 2));
    QTest::keyClicks(box(4), QStringLiteral("Signed copy"));
    click(&w(), "cmdUpdate");
    // The copy leaves shown as it was opened; the notes are the one field that differs.
    EXPECT_EQ(item(1), Package(shown).notes("Signed copy").bytes);
}

// Covers both ways into a box: keys are taken up to the width one by one, while a paste is taken
// whole or not at all.
TEST_F(SoftwareEditing, ABoxTakesNoMoreThanItsFieldHolds)
{
    open({});
    // The counter runs on through the test, so its value before typing is kept for comparison.
    const int beeps = script.beeps;
    // Of the 60 keys, 50 are kept and ten are refused.
    typeIn(0, QString(60, QLatin1Char('x')));
    EXPECT_EQ(box(0)->text(), QString(50, QLatin1Char('x')));
    EXPECT_GT(script.beeps, beeps); // each key beyond the width is told
    click(&w(), "cmdUpdate");
    EXPECT_EQ(item(1), Package::written(std::string(50, 'x')).bytes);

    // A paste that would not fit is refused whole; one that fits is taken.
    typeIn(1, QStringLiteral("Doom"));
    QApplication::setActiveWindow(&w());
    // "Doom" has to stay unselected here. Were it selected, the paste would replace it and 47
    // characters would fit.
    box(1)->setFocus(Qt::TabFocusReason);
    // Four characters are in the box, so 47 more make 51, one too many; the 46 pasted further down
    // make exactly 50.
    QGuiApplication::clipboard()->setText(QString(47, QLatin1Char('p')));
    script.expectMessage(QStringLiteral("The Publisher box holds at most 50 characters; with the text pasted it would "
                                        "hold 51. Nothing was pasted."));
    QTest::keyClick(box(1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(1)->text(), QStringLiteral("Doom"));
    QGuiApplication::clipboard()->setText(QString(46, QLatin1Char('p')));
    QTest::keyClick(box(1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(1)->text(), QStringLiteral("Doom") + QString(46, QLatin1Char('p')));
}

// Tries the disk label, the notes and a program title, each by Write Data and by Next with the
// answer Yes. Both ways have to refuse the text, keep it in its box and leave the file as it was.
TEST_F(SoftwareEditing, CharactersACollectionCannotHoldAreRefusedByNameAndNothingIsWritten)
{
    const std::vector<Package> items = test::packages(2);
    open(items);
    // A message names every box by its label.
    for (QWidget* window : {static_cast<QWidget*>(&w()), static_cast<QWidget*>(&titles())}) {
        for (const QLineEdit* e : window->findChildren<QLineEdit*>())
            EXPECT_FALSE(e->accessibleName().isEmpty()) << e->objectName().toStdString();
    }
    struct
    {
        const char* box;
        const char* text;
        // The part both refusals share; " Nothing was written." is added where it is used. Just
        // the characters that cannot be stored are listed: of "Łódź" these are Ł and ź, while ó
        // and d are in Windows-1252.
        const char* message;
    } cases[] = {
        {"txtSftWare(0)", "Łódź", "The Disk Label box holds \"Ł\", \"ź\", which a collection file cannot store."},
        {"txtSftWare(4)", "日本", "The Notes box holds \"日\", \"本\", which a collection file cannot store."},
        {"txtProgram(0)", "Setup 日", "The Program 1 box holds \"日\", which a collection file cannot store."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* b = textBox(c.box);
        type(b, QString::fromUtf8(c.text));
        script.expectMessage(QString::fromUtf8(c.message) + QStringLiteral(" Nothing was written."));
        click(&w(), "cmdUpdate");
        EXPECT_EQ(file(), test::softwareFile(items));
        EXPECT_EQ(b->text(), QString::fromUtf8(c.text));
        // Yes to the question writes nothing either, and the item stays.
        expectQuestion(ui::Answer::Yes);
        script.expectMessage(QString::fromUtf8(c.message) + QStringLiteral(" Nothing was written."));
        click(&w(), "cmdNext");
        EXPECT_EQ(shared().currentRecord, 1);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(file(), test::softwareFile(items));
        // Any text that can be stored will do. Without it the next case would still have this box
        // to complain about, and the message would not match.
        b->setText(QStringLiteral("Disk 1"));
    }

    // What Windows-1252 holds is stored as its bytes.
    type(box(0), QString::fromUtf8("éüß€Ó"));
    click(&w(), "cmdUpdate");
    // Five characters give five bytes, whereas UTF-8 would need two for é and three for €. The
    // rest of the item is left out, as the loop above has left "Disk 1" in the notes and in
    // program 1.
    EXPECT_EQ(test::slice(item(1), 0, 5), (ByteVector{0xE9, 0xFC, 0xDF, 0x80, 0xD3}));
}

// Each command that replaces the item on screen, after an edit of item 2 of
// 3, with each answer to the question; and with no edit, when nothing is asked.
enum class Command
{
    Next,
    Previous,
    GoTo,
    ClearData,
    NewFile,
    OpenFile,
    ExitCollection,
    CloseBox,
};
enum class Edit
{
    Yes,
    No,
    Cancel,
    // Nothing is typed and no question is scripted; the test name says "Unchanged" for it.
    None,
};

// Each parameter pairs a command with an answer. run() carries the command out and wentOn() tells
// by its own sign whether it took effect.
class SoftwareSettling : public SoftwareEditing, public ::testing::WithParamInterface<std::tuple<Command, Edit>>
{
protected:
    // Path of a second collection for OpenFile to open. dir belongs to the base class, so it
    // exists by the time this member is set up.
    std::string other = dir.file("Other.SKX");

    // goesOn is false for Cancel. GoTo and OpenFile then stop before their own dialog, so no
    // answer is scripted for it.
    void run(Command command, bool goesOn)
    {
        switch (command) {
        case Command::Next:
            return click(&w(), "cmdNext");
        case Command::Previous:
            return click(&w(), "cmdPrevious");
        case Command::GoTo:
            // Item 3 is asked for because the test stands on item 2, so that arriving there can be
            // told from staying.
            if (goesOn)
                script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("3"));
            return click(&w(), "cmdGoTo");
        case Command::ClearData:
            return click(&w(), "cmdClear");
        case Command::NewFile:
            return trigger(&w(), "NewFile");
        case Command::OpenFile:
            if (goesOn)
                script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(other));
            return trigger(&w(), "OpenFile");
        case Command::ExitCollection:
            return trigger(&w(), "ExitCollection");
        case Command::CloseBox:
            w().close();
            return;
        }
    }
    // The start on item 2 of 3 makes the signs distinct: Next and GoTo end on 3, Previous on 1,
    // and 2 means that nothing moved.
    bool wentOn(Command command)
    {
        switch (command) {
        case Command::Next:
        case Command::GoTo:
            return shared().currentRecord == 3;
        case Command::Previous:
            return shared().currentRecord == 1;
        // A current record of -1 stands for a new item that has no place in the file yet.
        case Command::ClearData:
            return shared().currentRecord == -1 && label() == QStringLiteral("New Record");
        case Command::NewFile:
            return !w().isVisible() && Forms::get().newCollection().isVisible();
        case Command::OpenFile:
            return w().windowTitle() == QStringLiteral("Software Collection Manager (Other.SKX)");
        case Command::ExitCollection:
            return !w().isVisible() && Forms::get().launcher().isVisible();
        case Command::CloseBox:
            return !w().isVisible();
        }
        return false;
    }
};

TEST_P(SoftwareSettling, AChangedItemIsAskedAboutBeforeACommandReplacesIt)
{
    const auto [command, edit] = GetParam();
    const std::vector<Package> items = test::packages(3);
    // Holds one item, fewer than the collection under test, and is written for all commands though
    // just OpenFile reads it.
    test::writeFile(other, test::softwareFile(test::packages(1)));
    open(items);
    // Leaves item 1 before anything is edited, so no question comes up here.
    click(&w(), "cmdNext");
    // Taken before the edit, to compare later with the same caption behind an asterisk.
    const QString caption = w().windowTitle();
    EXPECT_EQ(caption, QStringLiteral("Software Collection Manager (Games.SKX)"));
    if (edit != Edit::None) {
        typeIn(4, QStringLiteral("edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        expectQuestion(edit == Edit::Yes ? ui::Answer::Yes : edit == Edit::No ? ui::Answer::No : ui::Answer::Cancel);
    }
    // With no edit there is no question to stop the command, so it goes on just as after Yes or
    // No.
    run(command, edit != Edit::Cancel);

    // This is item 2 of the collection opened first, also after OpenFile has moved the window on
    // to Other.SKX.
    const ByteVector stored = test::softwareItem(file(), 2);
    // Cancel has to leave everything in place: the window, the item, the typed text, the asterisk
    // and the file.
    if (edit == Edit::Cancel) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(shared().currentRecord, 2);
        EXPECT_EQ(box(4)->text(), QStringLiteral("edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        EXPECT_EQ(file(), test::softwareFile(items));
        return;
    }
    EXPECT_TRUE(wentOn(command));
    // Yes stores the notes; after No and with no edit the item keeps the bytes it was opened with.
    EXPECT_EQ(stored, edit == Edit::Yes ? Package(items[1]).notes("edited").bytes : items[1].bytes);
    // NewFile, ExitCollection and CloseBox hide the window, so its caption is checked just for the
    // commands that stay on it.
    if (w().isVisible()) {
        EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*')));
    }
}

// Joins the two names, so GoTo with None gives "GoToUnchanged". GoogleTest needs names that are
// unique and free of blanks and punctuation.
std::string settlingName(const ::testing::TestParamInfo<std::tuple<Command, Edit>>& info)
{
    // Indexed by the value of the enumerator, so the entries have to stay in the order of Command,
    // and those below in the order of Edit.
    static const char* const commands[] = {"Next",    "Previous", "GoTo",           "ClearData",
                                           "NewFile", "OpenFile", "ExitCollection", "CloseBox"};
    static const char* const edits[] = {"Yes", "No", "Cancel", "Unchanged"};
    return std::string(commands[static_cast<int>(std::get<0>(info.param))]) +
           edits[static_cast<int>(std::get<1>(info.param))];
}

// Eight commands with four kinds of edit give 32 tests.
INSTANTIATE_TEST_SUITE_P(EveryCommand, SoftwareSettling,
                         ::testing::Combine(::testing::Values(Command::Next, Command::Previous, Command::GoTo,
                                                              Command::ClearData, Command::NewFile, Command::OpenFile,
                                                              Command::ExitCollection, Command::CloseBox),
                                            ::testing::Values(Edit::Yes, Edit::No, Edit::Cancel, Edit::None)),
                         settlingName);

// The titles window has its own Next button, which moves the same current item and so has to ask
// the same question.
TEST_F(SoftwareEditing, AnEditOnTheTitlesWindowIsAskedAboutByItsOwnNextToo)
{
    const std::vector<Package> items = test::packages(2);
    open(items);
    trigger(&w(), "EditTitles");
    // The boxes count from 0 and the slots from 1: box 2 is program 3, stored at offset 160.
    titles().txtProgram[2]->setText(QStringLiteral("SETUP.EXE"));
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    expectQuestion(ui::Answer::Yes);
    click(&titles(), "cmdNext");
    EXPECT_EQ(shared().currentRecord, 2);
    EXPECT_EQ(test::softwareItem(file(), 1), Package(items[0]).program(3, "SETUP.EXE").bytes);
    // The titles of item 2 are blank, so the text still standing here would mean the window was
    // not filled again.
    EXPECT_TRUE(titles().txtProgram[2]->text().isEmpty());
}

// Checks the two stages apart: which keys a price box accepts, and then which of the accepted
// texts fit the stored 16-bit number.
TEST_F(SoftwareEditing, PriceBoxesTakeWholeNumbersOfSixteenBitsOnly)
{
    open({});
    // What the box keeps of what is typed: nothing after a refused
    // character joins the digits before it, and each refused key beeps.
    const struct
    {
        // In "12.99" the point is refused and both nines after it, three beeps; "19,5 dollars" has
        // 12 characters, of which two are kept and ten refused.
        const char* typed;
        const char* kept;
        int beeps;
    } typing[] = {{"12.99", "12", 3}, {"19,5 dollars", "19", 10}, {"-5", "-5", 0}, {"+7", "+7", 0}, {"1e3", "1", 2},
                  {"5-", "5", 1}};
    for (const auto& t : typing) {
        const int beeps = script.beeps;
        typeIn(2, QString::fromLatin1(t.typed));
        EXPECT_EQ(box(2)->text(), QString::fromLatin1(t.kept)) << t.typed;
        EXPECT_EQ(script.beeps - beeps, t.beeps) << t.typed;
    }
    // The last text typed, "5-", ended in a refused key, so its hint is still the current tooltip.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Software prices are whole numbers."));
    // Once moved on (here by Backspace), the box takes digits again.
    typeIn(2, QStringLiteral("20."));
    // Backspace takes the 0 away and leaves "2". If the refusal of the point still held, the 5
    // would not be taken and "2" would remain.
    QTest::keyClick(box(2), Qt::Key_Backspace);
    QTest::keyClicks(box(2), QStringLiteral("5"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("25"));

    // What Write Data stores, or refuses naming the box.
    const struct
    {
        int box;
        const char* text;
        int stored; // when it is stored
        // The name of the box as the message gives it; null marks a text that is stored.
        const char* refused;
    } cases[] = {
        {2, "32767", 32767, nullptr},
        {3, "-32768", -32768, nullptr},
        {2, "+7", 7, nullptr},
        {2, "209.95", 209, nullptr},
        {3, "", 0, nullptr},
        {2, "32768", 0, "Purchase Price"},
        {3, "-32769", 0, "Current Price"},
        {2, "99999999999999999999", 0, "Purchase Price"},
    };
    // Counts the cases stored so far. Each of them appends one item to a collection that starts
    // empty, so the next one is found at the following number.
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ByteVector before = file();
        // Both boxes start from "1", so the case with an empty text shows that a cleared price is
        // stored as 0.
        typeIn(2, QStringLiteral("1"));
        typeIn(3, QStringLiteral("1"));
        typeIn(c.box, QString::fromLatin1(c.text));
        if (c.refused) {
            script.expectMessage(QStringLiteral("The %1 \"%2\" does not fit a whole number from -32768 to 32767. "
                                                "Nothing was written.")
                                     .arg(QString::fromLatin1(c.refused), QString::fromLatin1(c.text)));
        }
        click(&w(), "cmdUpdate");
        if (c.refused) {
            EXPECT_EQ(file(), before);
            EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.text));
            // The refused price is still an unsaved edit, so Clear Data asks. No drops it and
            // leaves a blank new item for the next case.
            expectQuestion(ui::Answer::No);
            click(&w(), "cmdClear");
            continue;
        }
        // The purchase price is stored at offset 56 and the current price at 58, two bytes each.
        const ByteVector price = test::slice(item(++written), c.box == 2 ? 56 : 58, 2);
        EXPECT_EQ(price, test::le16(c.stored));
    }
}

// Keys that need a real window system: run on the X server.
TEST_F(SoftwareEditing, EveryMenuOpensWithItsAltKeyAndADisabledButtonsKeyTypesNothing)
{
    open(test::packages(2));
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        QApplication::setActiveWindow(&w());
        box(0)->setFocus();
        const QString caption = menu->title();
        // Takes the letter behind the ampersand, so a caption such as "&Print" gives P. In upper
        // case it is the code of the key.
        const QChar key = caption[caption.indexOf(QLatin1Char('&')) + 1].toUpper();
        QTest::keyClick(box(0), key.toLatin1(), Qt::AltModifier);
        // The menu opens through the event loop, so it is given up to a second to appear.
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << caption.toStdString();
        // An open menu takes the keyboard to itself and would swallow the key of the next round.
        menu->hide();
    }
    // On item 1 Previous is disabled: its Alt+V does nothing.
    QApplication::setActiveWindow(&w());
    box(0)->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(w().cmdPrevious->isEnabled());
    QTest::keyClick(box(0), Qt::Key_V, Qt::AltModifier);
    // There is nothing to wait for when nothing should happen, so the events get a short time to
    // run before the checks.
    QTest::qWait(50);
    EXPECT_EQ(box(0)->text(), QStringLiteral("Disk 1"));
    EXPECT_EQ(shared().currentRecord, 1);
    // An enabled one is pressed: Alt+X is Next.
    QTest::keyClick(box(0), Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return shared().currentRecord == 2; }, 1000));
    EXPECT_EQ(box(0)->text(), QStringLiteral("Disk 2"));
}

} // namespace
