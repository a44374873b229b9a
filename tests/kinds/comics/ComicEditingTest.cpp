// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComicFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

using namespace zov;
using test::ByteVector;
using test::Comic;

namespace {

// Checks how edits on the comic window and its notes window reach the collection file, or are kept
// from it. Text is typed, pasted or set in the boxes, Write Data is pressed, and the item's bytes
// are compared with a Comic changed at the same offsets. Both windows edit one item, so an edited
// note marks that item as changed, and the commands that would replace it ask this question first.
// ComicSettling reuses the editing helpers to run each such command with each answer.
const QString question = QStringLiteral("Write the changes to this item?");

class ComicEditing : public test::ComicFixture
{
protected:
    void expectQuestion(ui::Answer answer)
    {
        script.expectMessage(question, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // Counts from 0, whereas Comic::note counts from 1: note(2) here is the box for slot 3 there.
    QLineEdit* note(int i) { return notes().txtCmic[static_cast<std::size_t>(i)]; }
    // The box takes the focus as from Tab, its window in front.
    void focusFromKeyboard(QLineEdit* box)
    {
        if (box->window() == &notes())
            trigger(&w(), "EditTitles");
        QApplication::setActiveWindow(box->window());
        // Focus is dropped and the cursor sent to the front so that a new focus event happens and
        // the cursor's final place is the box's own doing. A plain QLineEdit selects its text on
        // Tab, and typing would then replace it.
        box->clearFocus();
        box->home(false);
        box->setFocus(Qt::TabFocusReason);
    }
    // Write Data from the manager window, leaving the notes window first.
    void writeData()
    {
        if (notes().isVisible())
            click(&notes(), "cmdExit");
        click(&w(), "cmdUpdate");
    }
    ByteVector item(int n) { return test::comicItem(file(), n); }
};

TEST_F(ComicEditing, TextTypedAfterAShownTextIsStoredAfterIt)
{
    // Book title, acquisition date and publisher on the comic window, note 3 on the notes window.
    const struct
    {
        int box; // the comic window's; -1 for note 3
        std::size_t offset;
        std::size_t width;
    } boxes[] = {{0, 0, 50}, {9, 570, 20}, {6, 590, 50}, {-1, 200, 50}};
    // Each round opens a fresh file, so one box at a time is changed. For note 3 the offset is 100
    // + 50 * 2 = 200.
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.offset);
        Comic shown = Comic::written("Saga #1").publisher("Image").date("10/2012").note(3, "Signed");
        open({shown});
        QLineEdit* edit = b.box >= 0 ? box(b.box) : note(2);
        const std::string before = edit->text().toStdString();
        EXPECT_FALSE(before.empty());
        EXPECT_FALSE(edit->text().endsWith(QLatin1Char(' '))); // shown without its pad blanks
        focusFromKeyboard(edit);
        QTest::keyClicks(edit, QStringLiteral(" Live"));
        EXPECT_EQ(edit->text().toStdString(), before + " Live");
        writeData();
        // The typed text must follow the shown text directly: Saga #1 becomes Saga #1 Live and is
        // padded again to 50 bytes. Pad blanks kept in the box would leave no room to type.
        EXPECT_EQ(item(1), shown.text(b.offset, b.width, before + " Live").bytes);
    }
}

TEST_F(ComicEditing, WritingAShownItemUnchangedGivesTheSameBytes)
{
    const std::vector<Comic> items = {
        Comic::written("Saga #1").publisher("Image").date("10/2012").note(5, "Last").purchase(29900).current(-5)};
    open(items);
    // Prices are stored times 10000: 29900 is 2.99 and -5 is -0.0005. Writing them back must give
    // the same integers, small and negative ones included.
    EXPECT_EQ(box(7)->text(), QStringLiteral("2.99"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("-0.0005"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), test::comicFile(items));
}

TEST_F(ComicEditing, TextTypedIntoABlankBoxLandsAtTheStartOfTheField)
{
    const Comic shown = Comic::written("Maus");
    open({shown});
    // A click at the far right of a blank note, as a user would click into it.
    trigger(&w(), "EditTitles");
    QApplication::setActiveWindow(&notes());
    // The stored note is 50 blanks. If the box held them, this click near the right edge would put
    // the cursor behind some of them and the text would not start the field.
    QTest::mouseClick(note(0), Qt::LeftButton, {}, QPoint(note(0)->width() - 4, note(0)->height() / 2));
    QTest::keyClicks(note(0), QStringLiteral("Signed copy"));
    writeData();
    EXPECT_EQ(item(1), Comic(shown).note(1, "Signed copy").bytes);
}

TEST_F(ComicEditing, ABoxTakesNoMoreThanItsFieldHolds)
{
    open({});
    const int beeps = script.beeps;
    typeBox(0, QString(60, QLatin1Char('x')));
    typeBox(9, QStringLiteral("the tenth of August, 1962"));
    QTest::keyClicks(note(4), QString(51, QLatin1Char('n')));
    EXPECT_EQ(box(0)->text(), QString(50, QLatin1Char('x')));
    EXPECT_EQ(box(9)->text(), QStringLiteral("the tenth of August,"));
    EXPECT_EQ(note(4)->text(), QString(50, QLatin1Char('n')));
    EXPECT_GT(script.beeps, beeps);
    click(&w(), "cmdUpdate");
    EXPECT_EQ(item(1),
              Comic::written(std::string(50, 'x')).date("the tenth of August,").note(5, std::string(50, 'n')).bytes);

    // A paste that would not fit is refused whole; one that fits is taken.
    typeBox(9, QStringLiteral("1962"));
    QApplication::setActiveWindow(&w());
    box(9)->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral(", in the corner shop"));
    // 4 characters in the box and 20 on the clipboard make 24, so the paste is refused whole,
    // unlike typing, which keeps what fits. The second paste adds 8 and makes 12.
    script.expectMessage(QStringLiteral("The Aquisition Date box holds at most 20 characters; with the text pasted it "
                                        "would hold 24. Nothing was pasted."));
    QTest::keyClick(box(9), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(9)->text(), QStringLiteral("1962"));
    QGuiApplication::clipboard()->setText(QStringLiteral(", August"));
    QTest::keyClick(box(9), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(9)->text(), QStringLiteral("1962, August"));
}

TEST_F(ComicEditing, CharactersACollectionCannotHoldAreRefusedByNameAndNothingIsWritten)
{
    const std::vector<Comic> items = test::comicSet(2);
    open(items);
    // A message names every box by its label.
    for (QWidget* window : {static_cast<QWidget*>(&w()), static_cast<QWidget*>(&notes())}) {
        for (const QLineEdit* e : window->findChildren<QLineEdit*>())
            EXPECT_FALSE(e->accessibleName().isEmpty()) << e->objectName().toStdString();
    }
    // Two boxes of the comic window and one of the notes window. A message lists just the
    // characters that cannot be stored: for the first text that is Ł and ź, but not ó.
    struct
    {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {box(6), "Łódź Press", "The Publisher box holds \"Ł\", \"ź\", which a collection file cannot store."},
        {box(4), "日本", "The Villan(s) box holds \"日\", \"本\", which a collection file cannot store."},
        {note(1), "Signed 日", "The Notes 2 box holds \"日\", which a collection file cannot store."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString before = c.box->text();
        type(c.box, QString::fromUtf8(c.text));
        script.expectMessage(QString::fromUtf8(c.message) + QStringLiteral(" Nothing was written."));
        click(&w(), "cmdUpdate");
        EXPECT_EQ(file(), test::comicFile(items));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.text));
        // Yes to the question writes nothing either, and the item stays.
        expectQuestion(ui::Answer::Yes);
        // The same message comes again, now from the write that Yes asks for. As that write fails,
        // Next is given up and item 1 stays on screen with its text.
        script.expectMessage(QString::fromUtf8(c.message) + QStringLiteral(" Nothing was written."));
        click(&w(), "cmdNext");
        EXPECT_EQ(shared().currentRecord, 1);
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(file(), test::comicFile(items));
        // Left in place, the bad character would make the next case's write fail because of this
        // box as well.
        c.box->setText(before);
    }

    // What Windows-1252 holds is stored as its bytes.
    type(box(1), QString::fromUtf8("éüß€Ó"));
    click(&w(), "cmdUpdate");
    // The title starts at offset 50. The euro sign becomes 0x80, a byte Latin-1 does not give it,
    // and the sixth byte is the first pad blank.
    EXPECT_EQ(test::slice(item(1), 50, 6), (ByteVector{0xE9, 0xFC, 0xDF, 0x80, 0xD3, ' '}));
}

// Each command that replaces the item on screen, after an edit of a note of
// item 2 of 3, with each answer to the question; and with no edit, when
// nothing is asked.
enum class Command
{
    // settlingName uses a command's number as an index into its table, so a new command needs its
    // name at the same place there, and a case in both run and wentOn.
    Next,
    NotesNext,
    Previous,
    GoTo,
    ClearData,
    NewFile,
    OpenFile,
    ExitCollection,
    CloseBox,
};
// The answer given to the question, or None for an item that was not edited. The order is tied to
// the second table in settlingName.
enum class Edit
{
    Yes,
    No,
    Cancel,
    None,
};

class ComicSettling : public ComicEditing, public ::testing::WithParamInterface<std::tuple<Command, Edit>>
{
protected:
    std::string other = dir.file("Other.CKX");

    // Starts the command under test from item 2. With goesOn false the answer was Cancel and the
    // command has to stop before its own dialog, so no input or file choice is queued for it.
    void run(Command command, bool goesOn)
    {
        switch (command) {
        case Command::Next:
            return click(&w(), "cmdNext");
        case Command::NotesNext:
            return click(&notes(), "cmdNext");
        case Command::Previous:
            return click(&w(), "cmdPrevious");
        case Command::GoTo:
            if (goesOn)
                script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("3"));
            return click(&w(), "cmdGoTo");
        case Command::ClearData:
            return click(&w(), "cmdClearData");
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
    // Looks for the sign each command leaves when it has run. From item 2, Next and the Go To
    // answer lead to 3 and Previous to 1, so none of these can be mistaken for staying put.
    bool wentOn(Command command)
    {
        switch (command) {
        case Command::Next:
        case Command::NotesNext:
        case Command::GoTo:
            return shared().currentRecord == 3;
        case Command::Previous:
            return shared().currentRecord == 1;
        case Command::ClearData:
            return shared().currentRecord == -1 && label() == QStringLiteral("New Record");
        case Command::NewFile:
            return !w().isVisible() && Forms::get().newCollection().isVisible();
        case Command::OpenFile:
            return w().windowTitle() == QStringLiteral("Comic Collection Manager (Other.CKX)");
        case Command::ExitCollection:
            return !w().isVisible() && Forms::get().launcher().isVisible();
        case Command::CloseBox:
            return !w().isVisible();
        }
        return false;
    }
};

TEST_P(ComicSettling, AChangedItemIsAskedAboutBeforeACommandReplacesIt)
{
    const auto [command, edit] = GetParam();
    const std::vector<Comic> items = test::comicSet(3);
    test::writeFile(other, test::comicFile(test::comicSet(1)));
    open(items);
    click(&w(), "cmdNext");
    const QString caption = w().windowTitle();
    EXPECT_EQ(caption, QStringLiteral("Comic Collection Manager (Shelf.CKX)"));
    if (edit != Edit::None) {
        // The edit is on the notes window, and the star must still appear in the comic window's
        // title.
        note(2)->setText(QStringLiteral("edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        expectQuestion(edit == Edit::Yes ? ui::Answer::Yes : edit == Edit::No ? ui::Answer::No : ui::Answer::Cancel);
    }
    run(command, edit != Edit::Cancel);

    // The header aside, which the close box and New Collection write.
    const ByteVector stored = test::comicItem(file(), 2);
    if (edit == Edit::Cancel) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(shared().currentRecord, 2);
        EXPECT_EQ(note(2)->text(), QStringLiteral("edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        EXPECT_EQ(file(), test::comicFile(items));
        return;
    }
    EXPECT_TRUE(wentOn(command));
    // Yes stores the edited note, while No and None leave the stored bytes alone. items[1] is item
    // 2, since the vector counts from 0 and the file from 1.
    EXPECT_EQ(stored, edit == Edit::Yes ? Comic(items[1]).note(3, "edited").bytes : items[1].bytes);
    if (w().isVisible()) {
        EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*')));
    }
}

// Joins both names, as in NextYes or CloseBoxUnchanged. GoogleTest needs names that are unique and
// have no spaces or punctuation.
std::string settlingName(const ::testing::TestParamInfo<std::tuple<Command, Edit>>& info)
{
    static const char* const commands[] = {"Next",    "NotesNext", "Previous",       "GoTo",    "ClearData",
                                           "NewFile", "OpenFile",  "ExitCollection", "CloseBox"};
    static const char* const edits[] = {"Yes", "No", "Cancel", "Unchanged"};
    return std::string(commands[static_cast<int>(std::get<0>(info.param))]) +
           edits[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, ComicSettling,
                         ::testing::Combine(::testing::Values(Command::Next, Command::NotesNext, Command::Previous,
                                                              Command::GoTo, Command::ClearData, Command::NewFile,
                                                              Command::OpenFile, Command::ExitCollection,
                                                              Command::CloseBox),
                                            ::testing::Values(Edit::Yes, Edit::No, Edit::Cancel, Edit::None)),
                         settlingName);

TEST_F(ComicEditing, PriceBoxesTakeWhatCurrencyHolds)
{
    open({});
    // What the box keeps of what is typed.
    const struct
    {
        const char* typed;
        const char* kept;
    } typing[] = {{"2.5 dollars", "2.5"}, {"1.23456", "1.2345"}, {"-0.5", "-0.5"}, {"+.5", "+.5"},
                  {"1e30", "1"},          {"12,50", "12"},       {"5-", "5"}};
    // Typing ends at the first character that does not fit: 12,50 keeps 12 and not 1250, 1e30
    // keeps 1 and not 130, and a fifth decimal is dropped.
    for (const auto& t : typing) {
        typeBox(7, QString::fromLatin1(t.typed));
        EXPECT_EQ(box(7)->text(), QString::fromLatin1(t.kept)) << t.typed;
    }

    // What Write Data stores, or refuses naming the box.
    const struct
    {
        int box;
        const char* text;
        std::int64_t stored; // amount x 10 000, when it is stored
        const char* refused;
    } cases[] = {
        {7, "12.5", 125000, nullptr},
        {8, "-0.0001", -1, nullptr},
        {7, ".5", 5000, nullptr},
        {8, "", 0, nullptr},
        {7, "922337203685477", 9223372036854770000, nullptr},
        {7, "922337203685478", 0, "Purchase Price"},
        {8, "-1000000000000000", 0, "Current Price"},
    };
    int written = 0;
    // The limit is that of a signed 64-bit integer holding the amount times 10000, at most
    // 9223372036854775807. So 922337203685477 fits as 9223372036854770000, while 922337203685478
    // would need 9223372036854780000 and is refused. An empty price is stored as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ByteVector before = file();
        typeBox(7, QStringLiteral("1"));
        typeBox(8, QStringLiteral("1"));
        typeBox(c.box, QString::fromLatin1(c.text));
        if (c.refused) {
            script.expectMessage(QStringLiteral("The %1 \"%2\" is too large to be stored. Nothing was written.")
                                     .arg(QString::fromLatin1(c.refused), QString::fromLatin1(c.text)));
        }
        click(&w(), "cmdUpdate");
        if (c.refused) {
            EXPECT_EQ(file(), before);
            EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.text));
            // The refused text is still an unsaved change. No discards it and gives the next case
            // an empty screen.
            expectQuestion(ui::Answer::No);
            click(&w(), "cmdClearData");
            continue;
        }
        // Accepted cases are appended one after another, so the nth of them is item n; refused
        // ones do not get this far and are not counted. The purchase price is at offset 554 and
        // the current price at 562, 8 bytes each.
        const ByteVector price = test::slice(item(++written), c.box == 7 ? 554 : 562, 8);
        EXPECT_EQ(price, test::le64(c.stored));
    }
}

TEST_F(ComicEditing, EveryMenuOpensWithItsAltKeyAndADisabledButtonsKeyTypesNothing)
{
    open(test::comicSet(2));
    // "&Help" shares its letter with "Purc&hase Price:": the menu comes first.
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        QApplication::setActiveWindow(&w());
        box(0)->setFocus();
        const QString caption = menu->title();
        const QChar key = caption[caption.indexOf(QLatin1Char('&')) + 1].toUpper();
        // The key goes to the text box, which must pass Alt and the letter on to the menu; the
        // check of its text after the loop shows that nothing was typed.
        QTest::keyClick(box(0), key.toLatin1(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << caption.toStdString();
        menu->hide();
    }
    EXPECT_EQ(box(0)->text(), QStringLiteral("Comic 1"));
    // On item 1 Previous is disabled: its Alt+V does nothing.
    QApplication::setActiveWindow(&w());
    box(0)->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(w().cmdPrevious->isEnabled());
    QTest::keyClick(box(0), Qt::Key_V, Qt::AltModifier);
    QTest::qWait(50);
    EXPECT_EQ(box(0)->text(), QStringLiteral("Comic 1"));
    EXPECT_EQ(shared().currentRecord, 1);
    // An enabled one is pressed: Alt+N is Next.
    QTest::keyClick(box(0), Qt::Key_N, Qt::AltModifier);
    // A button's shortcut shows the press and clicks a moment later, so the change is waited for,
    // up to a second.
    EXPECT_TRUE(QTest::qWaitFor([] { return shared().currentRecord == 2; }, 1000));
    EXPECT_EQ(box(0)->text(), QStringLiteral("Comic 2"));
}

} // namespace
