// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

using namespace zov;
using test::Book;
using test::ByteVector;

namespace {

// Drives the book window with keys, mouse, clipboard, buttons and menus, and checks both what it
// shows and which bytes reach the collection file. A test opens a file that the fixture writes,
// then acts on the window. Dialogs are queued in script before the action that raises them,
// because they are answered while that action runs. The parameterized part crosses eight commands
// that replace the item on screen with the three answers to the question about changes.
const QString changesQuestion = QStringLiteral("Write the changes to this item?");

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count. "Tolkien" gets 43 blanks.
std::string padded(const std::string& s, std::size_t width = 50)
{
    return s + std::string(width - s.size(), ' ');
}

// Adds to the fixture what editing needs: the text boxes by number, real focus, and single fields
// read back from the file.
class BookEditing : public test::BookFixture
{
protected:
    // The numbers run 0 author, 1 title, 2 publisher, 3 notes. Genre and media are not among them,
    // so a box number is not the position of a field in the record.
    QLineEdit* box(int i) { return w().txtBooks[static_cast<std::size_t>(i)]; }
    // Call it before the command that asks, or the question comes with no answer waiting.
    void expectChangesQuestion(ui::Answer answer)
    {
        script.expectMessage(changesQuestion, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // The window as a user has it: shown and active, so that focus and keys are real.
    void activate()
    {
        QApplication::setActiveWindow(&w());
        // An ASSERT in a helper ends only the helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    // Reads the file anew at each call, so it sees the last write. Items count from one because
    // the header fills the first 224 bytes: bytes(1, 50, 50) covers 274 to 323 of the file.
    ByteVector bytes(int item, std::size_t offset, std::size_t width)
    {
        return test::slice(test::bookItem(file(), item), offset, width);
    }
};

TEST_F(BookEditing, TypedTextGoesWhereTheBoxShowsIt)
{
    open({Book::written("Tolkien").title("The Hobbit")});
    activate();

    // Tab puts the cursor after the shown text, not after the pad blanks.
    box(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box(1));
    QTest::keyClicks(box(1), QStringLiteral(" Live"));
    // A click into a blank-looking box lands at its start.
    QTest::mouseClick(box(3), Qt::LeftButton, {}, QPoint(box(3)->width() - 5, box(3)->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box(3));
    QTest::keyClicks(box(3), QStringLiteral("Signed copy"));
    // The star in front of the title marks changes not yet written; the write below has to take it
    // away.
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    click(&w(), "cmdWriteData");

    EXPECT_EQ(bytes(1, 0, 50), test::bytesOf(padded("Tolkien")));
    EXPECT_EQ(bytes(1, 50, 50), test::bytesOf(padded("The Hobbit Live")));
    EXPECT_EQ(bytes(1, 154, 50), test::bytesOf(padded("Signed copy")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection Manager (Shelf.BKX)"));
}

TEST_F(BookEditing, TypingAndPastingStopAtTheFieldWidth)
{
    open({Book::written("Tolkien")});
    activate();
    box(0)->setFocus(Qt::TabFocusReason);
    // "Tolkien" takes 7 of the 50 places, so 43 of these 49 characters go in and the last six are
    // refused with a beep each.
    const QString more = QStringLiteral(", John Ronald Reuel, with Christopher Tolkien and");
    QTest::keyClicks(box(0), more);
    EXPECT_EQ(box(0)->text(), QStringLiteral("Tolkien") + more.left(43));
    EXPECT_EQ(script.beeps, more.size() - 43);

    // A paste that would not fit is refused whole; one that fits goes in.
    box(2)->setFocus(Qt::TabFocusReason);
    // One character too many even for an empty box.
    QGuiApplication::clipboard()->setText(QString(51, QLatin1Char('p')));
    script.expectMessage(QStringLiteral("The Publisher box holds at most 50 characters; with the text pasted it would "
                                        "hold 51. Nothing was pasted."));
    QTest::keyClick(box(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box(2)->text().isEmpty());
    // Exactly the width, so the limit itself is still allowed.
    QGuiApplication::clipboard()->setText(QString(50, QLatin1Char('p')));
    QTest::keyClick(box(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(2)->text(), QString(50, QLatin1Char('p')));

    click(&w(), "cmdWriteData");
    EXPECT_EQ(bytes(1, 0, 50), test::bytesOf(("Tolkien" + more.left(43)).toStdString()));
    EXPECT_EQ(bytes(1, 100, 50), test::bytesOf(std::string(50, 'p')));
}

TEST_F(BookEditing, CharactersACollectionCannotHoldAreRefusedByName)
{
    open(test::books(1));
    // Each refused write is compared with this whole file, so a partly written item would show.
    const ByteVector before = file();
    // The first text also holds an accented o, which Windows-1252 has; the message must name only
    // the two letters that it lacks.
    struct
    {
        int box;
        QString text;
        QString message;
    } cases[] = {
        {0, QStringLiteral("\u0141\u00f3d\u017a"),
         QStringLiteral("The Author box holds \"\u0141\", \"\u017a\", which a collection file cannot store. Nothing "
                        "was written.")},
        {3, QStringLiteral("Tokyo \u65e5"),
         QStringLiteral("The Notes box holds \"\u65e5\", which a collection file cannot store. Nothing was written.")},
    };
    for (const auto& c : cases) {
        box(c.box)->setText(c.text);
        script.expectMessage(c.message);
        click(&w(), "cmdWriteData");
        EXPECT_EQ(file(), before);
        // The refused text stays in the box, so the user can correct it.
        EXPECT_EQ(box(c.box)->text(), c.text);
        // Puts the shown value back, so that the next case is refused for its own box alone.
        box(c.box)->setText(c.box == 0 ? QStringLiteral("Author 1") : QString());
    }

    // What Windows-1252 holds is stored as its bytes.
    box(0)->clear();
    box(0)->insert(QStringLiteral("\u00e9\u00fc\u00df\u20ac\u00d3"));
    click(&w(), "cmdWriteData");
    // The euro sign as 80 tells Windows-1252 from Latin-1, which has no euro.
    EXPECT_EQ(bytes(1, 0, 5), (ByteVector{0xE9, 0xFC, 0xDF, 0x80, 0xD3}));
}

TEST_F(BookEditing, NothingIsAskedWhenTheScreenHoldsWhatWasShown)
{
    // No question is queued anywhere in this test, so one that appeared would have no answer
    // waiting.
    open(test::books(3));
    click(&w(), "cmdNext");
    goTo(3);
    // The steps went 2, 3 and back to 2, whose author is "Author 2"; removing the x below restores
    // exactly that.
    click(&w(), "cmdPrevious");
    // Typed and taken back is no change.
    type(&w(), "txtBooks(0)", QStringLiteral("Author 2x"));
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    box(0)->backspace();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection Manager (Shelf.BKX)"));
    click(&w(), "cmdClearData");
    // A change written is no change either.
    type(&w(), "txtBooks(1)", QStringLiteral("Fresh"));
    // The screen was cleared, so this adds a fourth item instead of changing one of the three, and
    // Previous then leads to that new item.
    click(&w(), "cmdWriteData");
    click(&w(), "cmdPrevious");
    EXPECT_EQ(label(), QStringLiteral("Record # 4 of 4"));
    // A list choice counts as a change like typed text, so it too has to be settled by the write
    // before the window is left.
    w().cmbGenre->setCurrentIndex(2);
    click(&w(), "cmdWriteData");
    trigger(&w(), "ExitBooks");
    EXPECT_EQ(test::slice(bytes(4, 150, 2), 0, 2), test::le16(2));
}

// Declared ahead because the two types need each other: Command's functions take the fixture, and
// the fixture returns a list of Commands.
class BookEditingCommand;

// A command that replaces the item on screen: how it is given (with what it
// asks when it goes on), and how to see that it went on.
struct Command
{
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // goesOn is false when the question will be cancelled. The command's own dialog then never
    // appears and must not be queued.
    std::function<void(BookEditingCommand&, bool goesOn)> give;
    std::function<bool(BookEditingCommand&)> wentOn;
};

// Each parameter pairs an index into commands() with the answer to give. The using lines make
// protected fixture members public, so they can be reached from outside the class.
class BookEditingCommand : public BookEditing, public ::testing::WithParamInterface<std::tuple<int, ui::Answer>>
{
public:
    // Static because commandCase needs the names without having a fixture object.
    static const std::vector<Command>& commands();

    using BookEditing::box;
    using BookEditing::label;
    using BookEditing::script;
    using BookEditing::w;
    void press(const char* button) { click(&w(), button); }
    void choose(const char* action) { trigger(&w(), action); }
    std::string otherPath() { return dir.file("Other.BKX"); }
    // Leaving the book window hides it and brings the launcher back, so both are checked.
    bool showsLauncher() { return !w().isVisible() && Forms::get().launcher().isVisible(); }
};

const std::vector<Command>& BookEditingCommand::commands()
{
    using T = BookEditingCommand;
    // Built at the first call and kept for the run, so the reference that a test holds stays
    // valid.
    static const std::vector<Command> all = {
        {"Next", [](T& t, bool) { t.press("cmdNext"); }, [](T& t) { return t.label() == "Record # 3 of 3"; }},
        {"Previous", [](T& t, bool) { t.press("cmdPrevious"); }, [](T& t) { return t.label() == "Record # 1 of 3"; }},
        {"GoTo",
         [](T& t, bool goesOn) {
             // Record 3 differs from the item 2 the test starts on, so arriving there shows that
             // the command ran.
             if (goesOn)
                 t.script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("3"));
             t.press("cmdGoTo");
         },
         [](T& t) { return t.label() == "Record # 3 of 3"; }},
        {"ClearData", [](T& t, bool) { t.press("cmdClearData"); },
         [](T& t) { return t.label() == "New Record" && t.box(0)->text().isEmpty(); }},
        {"NewFile", [](T& t, bool) { t.choose("NewFile"); },
         [](T& t) { return !t.w().isVisible() && Forms::get().newCollection().isVisible(); }},
        {"OpenFile",
         [](T& t, bool goesOn) {
             if (goesOn)
                 t.script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(t.otherPath()));
             t.choose("OpenFile");
         },
         [](T& t) { return t.w().windowTitle() == QStringLiteral("Book Collection Manager (Other.BKX)"); }},
        {"ExitBooks", [](T& t, bool) { t.choose("ExitBooks"); }, [](T& t) { return t.showsLauncher(); }},
        {"CloseBox", [](T& t, bool) { t.w().close(); }, [](T& t) { return t.showsLauncher(); }},
    };
    return all;
}

TEST_P(BookEditingCommand, AChangedItemIsAskedAboutFirst)
{
    const Command& command = commands()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const ui::Answer answer = std::get<1>(GetParam());
    // Only OpenFile reads this file, but it has to exist before that command is given.
    test::writeFile(otherPath(), test::bookFile(test::books(1)));
    open(test::books(3));
    // The middle of three items, so that Next and Previous both have somewhere to go.
    press("cmdNext");
    const ByteVector before = file();
    type(&w(), "txtBooks(0)", QStringLiteral("Edited"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("*Book Collection Manager (Shelf.BKX)"));

    // Queued ahead of the command's own dialog, the order in which the window shows them.
    expectChangesQuestion(answer);
    command.give(*this, answer != ui::Answer::Cancel);

    // Cancel must leave everything as it was: the item, the typed text, the star and the file.
    if (answer == ui::Answer::Cancel) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
        EXPECT_EQ(author(), QStringLiteral("Edited"));
        EXPECT_EQ(w().windowTitle(), QStringLiteral("*Book Collection Manager (Shelf.BKX)"));
        EXPECT_EQ(file(), before);
        return;
    }
    EXPECT_TRUE(command.wentOn(*this));
    // A window that stays shows the item the command led to, unchanged; one
    // that hid shows its next collection afresh.
    if (w().isVisible()) {
        EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*')));
    }
    const ByteVector after = test::readFile(path);
    // Yes writes the item that was left, number 2, wherever the command led; No leaves the whole
    // file as it was.
    if (answer == ui::Answer::Yes)
        EXPECT_EQ(test::slice(test::bookItem(after, 2), 0, 50), test::bytesOf(padded("Edited")));
    else
        EXPECT_EQ(after, before);
}

// Index 2 with No gives "GoToNo". googletest needs these names to be unique.
std::string commandCase(const ::testing::TestParamInfo<std::tuple<int, ui::Answer>>& info)
{
    const std::string name = BookEditingCommand::commands()[static_cast<std::size_t>(std::get<0>(info.param))].name;
    const ui::Answer a = std::get<1>(info.param);
    return name + (a == ui::Answer::Yes ? "Yes" : a == ui::Answer::No ? "No" : "Cancel");
}

// The range has to match the length of commands(): a ninth entry would go untested, and a removed
// one would make the last index run past the end. Eight commands with three answers give 24 tests.
INSTANTIATE_TEST_SUITE_P(EveryCommand, BookEditingCommand,
                         ::testing::Combine(::testing::Range(0, 8),
                                            ::testing::Values(ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel)),
                         commandCase);

TEST_F(BookEditing, AccessKeysOpenTheMenusAndADisabledButtonsKeyTypesNothing)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "menus and access keys want a real window system";
    open(test::books(2));
    activate();
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        box(0)->setFocus(Qt::TabFocusReason);
        // Takes the letter from the ampersand in the menu's title, so a renamed menu brings its
        // own key along. Only the key is used below, as Alt is passed separately.
        const QKeySequence key = QKeySequence::mnemonic(menu->title());
        QTest::keyClick(box(0), key[0].key(), Qt::AltModifier);
        EXPECT_EQ(w().menuBar()->activeAction(), menu->menuAction()) << menu->title().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << menu->title().toStdString();
        // Closes the menu and clears the bar's active action, so the next key starts from a closed
        // menu bar and cannot pass on what this one left.
        menu->hide();
        w().menuBar()->setActiveAction(nullptr);
        QApplication::processEvents();
    }

    // On item 1 Previous is disabled: its Alt+V neither steps nor types.
    ASSERT_FALSE(w().cmdPrevious->isEnabled());
    // The loop leaves the focus wherever the menus put it, so it goes back to the box before the
    // key is tried.
    box(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box(0), Qt::Key_V, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(box(0)->text(), QStringLiteral("Author 1"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));

    // Alt+N is both Notes and Next: the focus goes from one to the other,
    // and Space presses Next.
    QTest::keyClick(box(0), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box(3));
    QTest::keyClick(box(3), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w().cmdNext);
    // With two widgets on one key, Alt+N only moves the focus; the step to item 2 comes from
    // Space.
    QTest::keyClick(w().cmdNext, Qt::Key_Space);
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    EXPECT_TRUE(box(3)->text().isEmpty());
}

} // namespace
