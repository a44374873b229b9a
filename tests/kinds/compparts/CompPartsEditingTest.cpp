// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompPartsFixture.h"
#include "app/frmBegin2.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

using namespace zov;
using test::ByteVector;
using test::Part;

namespace {

const QString changesQuestion = QStringLiteral("Write the changes to this item?");
// The title of a window with nothing unsaved. The tests tell a changed item by a leading asterisk
// on this same text, so comparing with the bare caption also proves that no change is pending.
const QString caption = QStringLiteral("Computer Collection Manager (Parts.CKP)");

// Fills s with blanks to the width of its fixed field. s must not be longer than width: the
// subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& s, std::size_t width)
{
    return s + std::string(width - s.size(), ' ');
}

// Each expectation is queued on script before the click or key that brings the message box up,
// since the box has to find its answer waiting. What was stored is then checked in the bytes of
// the collection file, not only in the widgets.
class CompPartsEditing : public test::CompPartsFixture
{
protected:
    void expectChangesQuestion(ui::Answer answer)
    {
        script.expectMessage(changesQuestion, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // length counts characters as stored, where a line break is two, so it can exceed the size of
    // the text in the box.
    void expectCut(int length, ui::Answer answer)
    {
        script.expectQuestion(QStringLiteral("The Description holds %1 characters; its field holds 20000. Cut it to "
                                             "20000 characters and write?")
                                  .arg(length),
                              ui::applicationTitle, answer);
    }
    // The window as a user has it: shown and active, so that focus and keys are real.
    void activate()
    {
        QApplication::setActiveWindow(&w());
        // A fatal assertion needs a function that returns void, and it ends this helper only: the
        // calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    // Items count from 1 and offset is taken from the start of the item. The file is read afresh
    // at each call, so call this after the Write being checked.
    ByteVector bytes(int item, std::size_t offset, std::size_t width)
    {
        return test::slice(test::partsItem(file(), item), offset, width);
    }
    // Goes through the real clipboard and Ctrl+V, so the box's own handling of a paste decides
    // what is taken. The box needs the focus first, and the former clipboard text is lost.
    void paste(QWidget* box, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(CompPartsEditing, TypedTextGoesWhereTheBoxShowsItAndStopsAtTheField)
{
    open({Part::written("Disk II").maker("Apple Computers")});
    activate();
    // The focus from the keyboard puts the cursor after the shown text, not after the pad blanks.
    w().txtName->setFocus(Qt::TabFocusReason);
    // Seven shown characters and these five make "Disk II Live". Had the cursor stood after the
    // pad blanks, the new text would have no room in the 40 characters.
    QTest::keyClicks(w().txtName, QStringLiteral(" Live"));
    // A click into a blank-looking box lands at its start.
    QTest::mouseClick(w().txtPurDate, Qt::LeftButton, {}, QPoint(w().txtPurDate->width() - 5, 5));
    // The date must begin at the first byte of its field: the seven characters are followed by
    // three blanks in the file, not preceded by them.
    QTest::keyClicks(w().txtPurDate, QStringLiteral("3/12/90"));
    // Typing stops at the width.
    w().txtManDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w().txtManDate, QStringLiteral("1978-06-01 or so"));
    EXPECT_EQ(w().txtManDate->text(), QStringLiteral("1978-06-01"));
    // The typed text has 16 characters and the field takes 10, so the six of " or so" are refused
    // with one beep each.
    EXPECT_EQ(script.beeps, 6);
    // A paste that would not fit is refused whole.
    // The list that takes typing has the focus and the keys, not its box.
    QComboBox* maker = w().cmbManu;
    maker->setFocus(Qt::TabFocusReason);
    // "Apple Computers" is 15 characters, so 26 more would make 41. The 25 pasted afterwards make
    // exactly 40 and are taken.
    script.expectMessage(QStringLiteral("The Manufacturer box holds at most 40 characters; with the text pasted it "
                                        "would hold 41. Nothing was pasted."));
    paste(maker, QString(26, QLatin1Char('m')));
    EXPECT_EQ(maker->currentText(), QStringLiteral("Apple Computers"));
    paste(maker, QString(25, QLatin1Char('m')));
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    click(&w(), "cmdWrite");

    EXPECT_EQ(bytes(1, 0, 40), test::bytesOf(padded("Disk II Live", 40)));
    // The maker fills its field to the last byte, so no pad blank follows it and none of it may
    // spill into the date at offset 82.
    EXPECT_EQ(bytes(1, 42, 40), test::bytesOf("Apple Computers" + std::string(25, 'm')));
    EXPECT_EQ(bytes(1, 82, 10), test::bytesOf("1978-06-01"));
    EXPECT_EQ(bytes(1, 92, 10), test::bytesOf("3/12/90   "));
    EXPECT_EQ(w().windowTitle(), caption);
}

TEST_F(CompPartsEditing, ValueBoxesTakeWhatCurrencyHolds)
{
    open(test::parts(1));
    // The box keeps the leading part that reads as an amount. "1e30" stops before the e and leaves
    // 1, stored as 10000. "-0.12345" loses its fifth decimal without rounding and is stored as
    // -1234. A lone sign may stay on screen but counts as zero.
    struct
    {
        const char* typed;
        const char* shown;
        std::int64_t stored; // amount x 10 000
    } cases[] = {
        {"12.50 dollars", "12.50", 125000},
        {"1e30", "1", 10000},
        {"-0.12345", "-0.1234", -1234},
        {"+7", "+7", 70000},
        {"abc", "", 0},
        {"-", "-", 0},
    };
    // The rows share one window and one item, so each starts from what the row before wrote. The
    // text typed has to replace the old amount, not add to it.
    for (const auto& c : cases) {
        type(&w(), "txtPurVal", QString::fromLatin1(c.typed));
        EXPECT_EQ(w().txtPurVal->text(), QString::fromLatin1(c.shown)) << c.typed;
        click(&w(), "cmdWrite");
        // The amount is the eight bytes at offset 102 of the item, lowest byte first.
        EXPECT_EQ(bytes(1, 102, 8), test::le64(c.stored)) << c.typed;
    }
}

TEST_F(CompPartsEditing, CharactersACollectionCannotHoldAreRefusedByName)
{
    open(test::parts(1));
    const ByteVector before = file();
    struct
    {
        std::function<void(frmCompParts&, const QString&)> set;
        QString text;
        QString message;
    } cases[] = {
        {[](frmCompParts& f, const QString& t) { f.txtName->setText(t); }, QStringLiteral("\u0141\u00f3d\u017a"),
         QStringLiteral("The Part Name box holds \"\u0141\", \"\u017a\", which a collection file cannot store. "
                        "Nothing was written.")},
        {[](frmCompParts& f, const QString& t) { f.cmbManu->setEditText(t); }, QStringLiteral("\u65e5\u7acb"),
         QStringLiteral("The Manufacturer box holds \"\u65e5\", \"\u7acb\", which a collection file cannot store. "
                        "Nothing was written.")},
        {[](frmCompParts& f, const QString& t) { f.txtDesc->setPlainText(t); },
         QStringLiteral("Made in \u0141\u00f3d\u017a"),
         QStringLiteral("The Description box holds \"\u0141\", \"\u017a\", which a collection file cannot store. "
                        "Nothing was written.")},
    };
    for (const auto& c : cases) {
        // Loads the stored item again, so the refused text of the previous row is gone and the
        // next message can name one box only.
        openPath();
        c.set(w(), c.text);
        script.expectMessage(c.message);
        click(&w(), "cmdWrite");
        // A refusal is complete: no byte of the file changes, and the item still counts as
        // changed, so the user can correct the text and write again.
        EXPECT_EQ(file(), before);
        EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    }
    EXPECT_EQ(w().txtDesc->toPlainText(), QStringLiteral("Made in \u0141\u00f3d\u017a"));

    // What Windows-1252 holds is stored as its bytes.
    openPath();
    w().txtName->setText(QStringLiteral("\u00e9\u00fc\u00df\u20ac\u00d3"));
    w().txtDesc->setPlainText(QStringLiteral("\u20ac"));
    click(&w(), "cmdWrite");
    // The euro sign tells the encodings apart: its code point is U+20AC, yet it is stored as the
    // single byte 0x80, which Latin-1 would not give.
    EXPECT_EQ(bytes(1, 0, 5), (ByteVector{0xE9, 0xFC, 0xDF, 0x80, 0xD3}));
    // The description starts at offset 118. The blank after its one byte shows that the rest of
    // the field is padded.
    EXPECT_EQ(bytes(1, 118, 2), (ByteVector{0x80, ' '}));
}

TEST_F(CompPartsEditing, ADescriptionLongerThanItsFieldIsCutOnlyWhenTheUserSaysSo)
{
    open(test::parts(1));
    const ByteVector before = file();
    // A paste the box takes is kept whole, longer than the field as it is.
    w().txtDesc->setFocus(Qt::TabFocusReason);
    paste(w().txtDesc, QString(19999, QLatin1Char('a')) + QStringLiteral("\nb"));
    // In the box a line break is one character: 19999 + 1 + 1 = 20001. No cut has taken place at
    // this point.
    EXPECT_EQ(w().txtDesc->toPlainText().size(), 20001);

    // Stored, the line break takes two: 20 002 characters.
    expectCut(20002, ui::Answer::No);
    click(&w(), "cmdWrite");
    // Answering No abandons the whole Write, not just the cut: the file and the long text both
    // stay as they were.
    EXPECT_EQ(file(), before);
    EXPECT_EQ(w().txtDesc->toPlainText(), QString(19999, QLatin1Char('a')) + QStringLiteral("\nb"));

    // A line break is never cut in half: what does not fit whole goes.
    expectCut(20002, ui::Answer::Yes);
    click(&w(), "cmdWrite");
    // The first 20000 stored characters would be the 19999 letters and the CR of the break. The CR
    // may not stand without its LF, so both go, and the last byte of the field becomes a blank.
    // The box is cut along with the file, so screen and item agree again.
    EXPECT_EQ(w().txtDesc->toPlainText(), QString(19999, QLatin1Char('a')));
    EXPECT_EQ(bytes(1, 118, 20000), test::bytesOf(std::string(19999, 'a') + " "));
    EXPECT_EQ(w().windowTitle(), caption);
}

// Declared ahead because Command takes references to this class, while the class in turn returns a
// vector of Command.
class CompPartsEditingCommand;

// A command that replaces the item on screen: how it is given (with what it
// asks when it goes on), and how to see that it went on.
struct Command
{
    // Becomes part of the test's name through commandCase, so it must hold only letters and digits
    // and be unique in the table.
    const char* name;
    // goesOn is false when the changes question gets Cancel. The command then stops there, so give
    // must not queue the dialogs that would have followed.
    std::function<void(CompPartsEditingCommand&, bool goesOn)> give;
    std::function<bool(CompPartsEditingCommand&)> wentOn;
};

// The int of the parameter is an index into commands(), and the Answer is what the changes
// question gets.
class CompPartsEditingCommand : public CompPartsEditing,
                                public ::testing::WithParamInterface<std::tuple<int, ui::Answer>>
{
public:
    static const std::vector<Command>& commands();

    using CompPartsEditing::partName;
    using CompPartsEditing::record;
    using CompPartsEditing::script;
    using CompPartsEditing::w;
    void press(const char* button) { click(&w(), button); }
    void choose(const char* action) { trigger(&w(), action); }
    std::string otherPath() { return dir.file("Other.CKP"); }
    // Leaving the collection hides its window without destroying it, so w() can still be asked
    // afterwards. The launcher has to be visible as well, or the user would be left with no
    // window.
    bool showsLauncher() { return !w().isVisible() && Forms::get().launcher().isVisible(); }
};

const std::vector<Command>& CompPartsEditingCommand::commands()
{
    using T = CompPartsEditingCommand;
    // Built at the first call and kept, so the naming function and the test bodies use the same
    // table, whichever comes first. The parameters pick rows by position.
    static const std::vector<Command> all = {
        {"Next", [](T& t, bool) { t.press("cmdNext"); }, [](T& t) { return t.record() == "3"; }},
        {"Previous", [](T& t, bool) { t.press("cmdPrev"); }, [](T& t) { return t.record() == "1"; }},
        {"ClearData",
         [](T& t, bool goesOn) {
             const QString title = QStringLiteral("Clear Displayed Data");
             // Clearing asks a question of its own after the one about changes, and reports when
             // done. With Cancel neither box comes up, so neither is queued.
             if (goesOn) {
                 t.script.expectMessage(QStringLiteral("Do you really want to clear the data?"), title, ui::Answer::Ok,
                                        ui::Buttons::OkCancel);
                 t.script.expectMessage(QStringLiteral("Data Cleared."), title);
             }
             t.press("cmdClear");
         },
         [](T& t) { return t.record() == "New Record" && t.w().currentItem() == 0 && t.partName().isEmpty(); }},
        {"NewFile",
         [](T& t, bool goesOn) {
             if (goesOn)
                 t.script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                                      QStringLiteral("Fresh"));
             t.choose("NewFile");
         },
         [](T& t) {
             // The name was entered without an extension, and the title shows .CKP added. A new
             // collection has no item yet, hence the current item 0.
             return t.w().windowTitle() == "Computer Collection Manager (Fresh.CKP)" && t.record() == "New File" &&
                    t.w().currentItem() == 0;
         }},
        {"OpenFile",
         [](T& t, bool goesOn) {
             if (goesOn)
                 t.script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(t.otherPath()));
             t.choose("OpenFile");
         },
         [](T& t) { return t.w().windowTitle() == "Computer Collection Manager (Other.CKP)"; }},
        {"ExitCollect", [](T& t, bool) { t.choose("ExitCollect"); }, [](T& t) { return t.showsLauncher(); }},
        {"CloseBox", [](T& t, bool) { t.w().close(); }, [](T& t) { return t.showsLauncher(); }},
    };
    return all;
}

TEST_P(CompPartsEditingCommand, AChangedItemIsAskedAboutFirst)
{
    const Command& command = commands()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const ui::Answer answer = std::get<1>(GetParam());
    test::writeFile(otherPath(), test::partsFile(test::parts(1)));
    open(test::parts(3));
    // Item 2 of 3 leaves room both ways: Next has to reach 3 and Previous 1.
    press("cmdNext");
    const ByteVector before = file();
    type(&w(), "txtName", QStringLiteral("Edited"));
    EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);

    // Queued ahead of give, because this question comes before anything the command itself asks.
    expectChangesQuestion(answer);
    command.give(*this, answer != ui::Answer::Cancel);

    // Cancel must leave everything in place: the same item, the edited text, the changed mark and
    // the file.
    if (answer == ui::Answer::Cancel) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(record(), QStringLiteral("2"));
        EXPECT_EQ(partName(), QStringLiteral("Edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        EXPECT_EQ(file(), before);
        return;
    }
    EXPECT_TRUE(command.wentOn(*this));
    // A window that stays shows what the command led to, unchanged; one that
    // hid shows its next collection afresh.
    if (w().isVisible()) {
        EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*')));
    }
    // Read by path, since after NewFile or OpenFile the window shows another collection while the
    // edit belongs to this one.
    const ByteVector after = test::readFile(path);
    // Yes has to store the edit in item 2, the item being left, and not in the one the command
    // moves to. No must leave every byte as it was.
    if (answer == ui::Answer::Yes)
        EXPECT_EQ(test::slice(test::partsItem(after, 2), 0, 40), test::bytesOf(padded("Edited", 40)));
    else
        EXPECT_EQ(after, before);
}

// Joins command and answer, as in "NextYes". GoogleTest wants names that are unique and free of
// blanks and punctuation.
std::string commandCase(const ::testing::TestParamInfo<std::tuple<int, ui::Answer>>& info)
{
    const std::string name =
        CompPartsEditingCommand::commands()[static_cast<std::size_t>(std::get<0>(info.param))].name;
    const ui::Answer a = std::get<1>(info.param);
    return name + (a == ui::Answer::Yes ? "Yes" : a == ui::Answer::No ? "No" : "Cancel");
}

// Range leaves out its end, so the indexes are 0 to 6, one for each of the seven rows of
// commands(), and three answers make 21 tests. A row added to the table is not run until the 7 is
// raised, and a row removed needs it lowered, or the index runs past the end.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CompPartsEditingCommand,
                         ::testing::Combine(::testing::Range(0, 7),
                                            ::testing::Values(ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel)),
                         commandCase);

TEST_F(CompPartsEditing, NothingIsAskedWhenTheScreenHoldsWhatWasShown)
{
    open(test::parts(2));
    click(&w(), "cmdNext");
    click(&w(), "cmdPrev");
    // The extra x is taken back, so the box again reads "Part 1". What counts is whether the text
    // differs from what was shown, not whether a key was pressed.
    type(&w(), "txtName", QStringLiteral("Part 1x"));
    w().txtName->backspace();
    EXPECT_EQ(w().windowTitle(), caption);
    // After a Write the item written is what the screen shows.
    w().txtDesc->setPlainText(QStringLiteral("Two\nlines"));
    // The break is stored as two characters and the field is padded with blanks. Reading the item
    // back must undo both, or the item would look changed as soon as it is shown.
    click(&w(), "cmdWrite");
    click(&w(), "cmdNext");
    click(&w(), "cmdPrev");
    EXPECT_EQ(w().txtDesc->toPlainText(), QStringLiteral("Two\nlines"));
    EXPECT_EQ(w().windowTitle(), caption);
    // No answer is queued anywhere in this test, so leaving has to go through without a question.
    trigger(&w(), "ExitCollect");
}

TEST_F(CompPartsEditing, AccessKeysOpenTheMenusAndADisabledButtonsKeyTypesNothing)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "menus and access keys want a real window system";
    open(test::parts(2));
    activate();
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        w().txtName->setFocus(Qt::TabFocusReason);
        // Takes the access key from the menu's own title, so a title like "&File" gives Alt+F and
        // the test follows a changed letter.
        const QKeySequence key = QKeySequence::mnemonic(menu->title());
        QTest::keyClick(w().txtName, key[0].key(), Qt::AltModifier);
        EXPECT_EQ(w().menuBar()->activeAction(), menu->menuAction()) << menu->title().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << menu->title().toStdString();
        // The open menu would take the next keys, so it is closed and the menu bar's active entry
        // cleared before the next round.
        menu->hide();
        w().menuBar()->setActiveAction(nullptr);
        QApplication::processEvents();
    }

    // On item 1 Previous is disabled: its Alt+P neither steps nor types.
    ASSERT_FALSE(w().cmdPrev->isEnabled());
    w().txtName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w().txtName, Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
    // Neither a step nor a stray letter: with the key passed on to the box, the text would have
    // become "Part 1p".
    EXPECT_EQ(w().txtName->text(), QStringLiteral("Part 1"));
    EXPECT_EQ(record(), QStringLiteral("1"));
    // Alt+N steps on.
    QTest::keyClick(w().txtName, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return record() == QStringLiteral("2"); }));
}

} // namespace
