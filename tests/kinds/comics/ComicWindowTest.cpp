// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComicFixture.h"
#include "app/Main.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Comic;
using test::operator+;

namespace {

// Drives the comic window and its notes window through their buttons, menus and shortcuts, then
// checks the label, the boxes and the raw bytes of the collection file. A collection is a header
// record followed by items of the same length, 640 bytes, so item n starts at n * 640. The boxes
// of both windows show one current item, and shared().currentRecord is -1 while a new item is
// being entered. Typed text reaches the file only through Write Data. Dialogs are queued on the
// script before the click that raises them.
const QString deleteQuestion = QStringLiteral("Do you really want to delete this?!");
const QString deleteTitle = QStringLiteral("ZOV - Music Manager");

// Stored texts are padded with blanks to the width of their field, so the expected bytes are built
// as text plus blanks: "Ditko" takes 45 of them to fill 50.
std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Adds nothing to the fixture but a suite name of its own; the table-driven tests need a separate
// class.
class ComicWindow : public test::ComicFixture
{};

// Follows every field from its box to its place in the record. Box order and file order differ:
// the publisher is box 6 but comes last in the file, at byte 590, and the five notes lie between
// the comic title and the artists.
TEST_F(ComicWindow, ANewComicIsAppendedWithItsFieldsAtTheirOffsetsAndTheHeaderAsHeld)
{
    // A header of another revision and an older stamp: the append keeps both.
    test::writeFile(path, test::headerRecord(0, 3, "0.9.0   ", test::comicLength));
    openPath();
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Comic Collection Manager (Shelf.CKX)"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    typeBox(0, QStringLiteral("Amazing Fantasy #15"));
    typeBox(1, QStringLiteral("Spider-Man"));
    typeBox(2, QStringLiteral("Ditko"));
    typeBox(3, QStringLiteral("Spider-Man"));
    typeBox(4, QStringLiteral("Burglar"));
    // Ten characters more than the field holds; the file must get the first 50 and nothing may run
    // over into the price behind them.
    typeBox(5, QString(60, QLatin1Char('x')));
    typeBox(6, QStringLiteral("Marvel"));
    typeBox(7, QStringLiteral("2.5"));
    // The date field has 20 bytes, so the text is cut after "at t".
    typeBox(9, QStringLiteral("August 10, 1962 at the corner shop"));
    w().chkBoarded->setChecked(true);
    notes().txtCmic[0]->setText(QStringLiteral("First appearance"));
    notes().txtCmic[4]->setText(QStringLiteral("Last note"));
    click(&w(), "cmdUpdate");

    // An append empties the boxes and stays in new-item mode, ready for the next comic.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(shared().currentRecord, -1);
    EXPECT_TRUE(box(0)->text().isEmpty());
    EXPECT_TRUE(notes().txtCmic[0]->text().isEmpty());
    EXPECT_TRUE(w().cmdNext->isEnabled()); // new-item mode: Next goes to item 1
    const ByteVector bytes = file();
    // One record for the header and one for the item. Later lines slice up to byte 1280, so the
    // size is asserted first.
    ASSERT_EQ(bytes.size(), 2 * test::comicLength);
    // The first 12 bytes are the item count, the revision and an eight-character stamp. Only the
    // count moves, from 0 to 1.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(3) + test::bytesOf("0.9.0   "));
    const ByteVector item = test::comicItem(bytes, 1);
    EXPECT_EQ(test::slice(item, 0, 50), test::bytesOf("Amazing Fantasy #15" + blanks(31)));
    EXPECT_EQ(test::slice(item, 50, 50), test::bytesOf("Spider-Man" + blanks(40)));
    EXPECT_EQ(test::slice(item, 100, 50), test::bytesOf("First appearance" + blanks(34)));
    // Notes 2 to 4 were left empty and are stored as blanks, not as zero bytes. The export relies
    // on that difference to tell written slots from unwritten ones.
    EXPECT_EQ(test::slice(item, 150, 150), test::bytesOf(blanks(150)));
    EXPECT_EQ(test::slice(item, 300, 50), test::bytesOf("Last note" + blanks(41)));
    EXPECT_EQ(test::slice(item, 350, 50), test::bytesOf("Ditko" + blanks(45)));
    // The two ticks are separate 16-bit numbers, bagged at 400 and boarded at 402.
    EXPECT_EQ(test::slice(item, 400, 4), test::le16(0) + test::le16(1));
    EXPECT_EQ(test::slice(item, 404, 50), test::bytesOf("Spider-Man" + blanks(40)));
    EXPECT_EQ(test::slice(item, 454, 50), test::bytesOf("Burglar" + blanks(43)));
    EXPECT_EQ(test::slice(item, 504, 50), test::bytesOf(std::string(50, 'x')));
    // Prices are 64-bit whole numbers of ten-thousandths, so 2.5 is stored as 25000.
    EXPECT_EQ(test::slice(item, 554, 8), test::le64(25000));
    // The current price box was left alone, and an empty price is stored as 0.
    EXPECT_EQ(test::slice(item, 562, 8), test::le64(0));
    EXPECT_EQ(test::slice(item, 570, 20), test::bytesOf("August 10, 1962 at t"));
    EXPECT_EQ(test::slice(item, 590, 50), test::bytesOf("Marvel" + blanks(44)));
}

TEST_F(ComicWindow, AnItemShowsItsTextsTrimmedAndItsPricesAsTheyAreTyped)
{
    const Comic first = Comic::written("Action Comics #1")
                            .title("Superman")
                            .note(1, "Grail")
                            .purchase(25000)
                            .current(-5000)
                            .bagged(1)
                            .boarded(2)
                            .date("06/1938");
    open({first, Comic::written("Free").current(0)});
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("Action Comics #1"));
    EXPECT_EQ(box(9)->text(), QStringLiteral("06/1938"));
    EXPECT_EQ(notes().txtCmic[0]->text(), QStringLiteral("Grail"));
    // The stored 25000 is shown as 2.5 and -5000 as -0.5, without trailing zeros.
    EXPECT_EQ(box(7)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("-0.5"));
    EXPECT_TRUE(w().chkBagged->isChecked());
    EXPECT_TRUE(w().chkBoarded->isChecked()); // any value but 0 shows ticked
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // Writing a shown item back changes nothing but what was changed: a tick
    // of 2 is stored as 1.
    click(&w(), "cmdUpdate");
    // The copy is needed because the setters change the object they are called on and first is
    // const. Comparing all 640 bytes shows that the other fields survive being read and written
    // back.
    EXPECT_EQ(test::comicItem(file(), 1), Comic(first).boarded(1).bytes);
    click(&w(), "cmdNext");
    // A price of 0 is shown as a digit, not as an empty box.
    EXPECT_EQ(box(7)->text(), QStringLiteral("0"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("0"));
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

// A cleared date must stay cleared. Neither the file nor the screen may get a default date in its
// place.
TEST_F(ComicWindow, AnEmptyDateBoxIsStoredBlank)
{
    open({Comic::written("Old").date("1/1/80")});
    typeBox(9, QString());
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::slice(test::comicItem(file(), 1), 570, 20), test::bytesOf(blanks(20)));
    EXPECT_EQ(box(9)->text(), QString());
}

// Deleted slots are reused in order before the file grows. With items 2 and 3 of 4 deleted, three
// writes land in slot 2, slot 3 and a new slot 5.
TEST_F(ComicWindow, ANewItemFillsTheFirstDeletedSlotAndStaysNew)
{
    open(test::comicSet(4, {2, 3}));
    click(&w(), "cmdClearData");
    typeBox(0, QStringLiteral("Filler"));
    click(&w(), "cmdUpdate");
    ByteVector bytes = file();
    // Header plus four items, as before: filling a slot changes neither the length of the file nor
    // the count in the header.
    EXPECT_EQ(bytes.size(), 5 * test::comicLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(4));
    // Comic::written sets a date by default, while the cleared screen has none, so the expected
    // item needs an explicit empty one.
    EXPECT_EQ(test::comicItem(bytes, 2), Comic::written("Filler").date("").bytes);
    EXPECT_EQ(test::comicItem(bytes, 3), Comic::deleted().bytes);
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // After filling a slot the boxes keep their text, unlike after an append. That is why the
    // writes below can store the same item again without typing.
    EXPECT_EQ(bookTitle(), QStringLiteral("Filler"));
    EXPECT_EQ(box(9)->text(), QString());

    // Still a new item: the next Write Data takes the next deleted slot, then appends.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::comicItem(file(), 3), Comic::written("Filler").date("").bytes);
    click(&w(), "cmdUpdate");
    bytes = file();
    EXPECT_EQ(bytes.size(), 6 * test::comicLength);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(5) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::comicItem(bytes, 5), Comic::written("Filler").date("").bytes);
    // The third write was an append, and an append clears the screen.
    EXPECT_TRUE(box(0)->text().isEmpty());
}

// One row of the navigation table: a starting position, a button found in both windows, and the
// label expected after clicking it in each.
struct Walk
{
    const char* name;
    int count;
    // Item numbers count from 1, as in the label.
    std::vector<int> deleted;
    int from;
    bool cleared; // Clear Data after going to `from`
    const char* button;
    const char* managerLands; // nullptr: the comic window's button is disabled there
    const char* notesLands;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Walk. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class ComicWalk : public test::ComicFixture, public ::testing::WithParamInterface<Walk>
{};

// Runs each row twice, once with the button of the comic window and once with the one of the notes
// window.
TEST_P(ComicWalk, LandsOnTheRightItem)
{
    const Walk& c = GetParam();
    open(test::comicSet(c.count, c.deleted));
    const ByteVector before = file();
    for (QWidget* window : {static_cast<QWidget*>(&w()), static_cast<QWidget*>(&notes())}) {
        // The first pass may have moved on, so each window starts again from the same item.
        goTo(c.from);
        // Clear Data is clicked in the comic window even when the notes window is under test, as
        // both share the current item.
        if (c.cleared)
            click(&w(), "cmdClearData");
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        const char* lands = window == &w() ? c.managerLands : c.notesLands;
        // A missing landing place means the button has to be disabled. Only then is the click
        // skipped.
        EXPECT_EQ(button->isEnabled(), lands != nullptr) << window->objectName().toStdString();
        if (!lands)
            continue;
        button->click();
        EXPECT_EQ(label(), QString::fromLatin1(lands)) << window->objectName().toStdString();
    }
    // Moving about must not write anything, not even the header.
    EXPECT_EQ(file(), before);
}

// The windows differ at the ends of the list: on item 3 of 3 Next is disabled in the comic window
// but goes to item 1 in the notes window. From new-item mode, Next leads to item 1 and Previous to
// the last item, even a deleted one. The row names become part of the test names, so they must be
// unique and contain no blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, ComicWalk,
    ::testing::Values(
        Walk{"NextStopsOnADeletedItem", 3, {2}, 1, false, "cmdNext", "Record # 2 of 3", "Record # 2 of 3"},
        Walk{"NextOnTheLastOnlyWrapsInTheNotesWindow", 3, {}, 3, false, "cmdNext", nullptr, "Record # 1 of 3"},
        Walk{"PreviousFromItemOneWrapsToTheLast", 3, {}, 1, false, "cmdPrevious", nullptr, "Record # 3 of 3"},
        Walk{"PreviousStopsOnADeletedItem", 5, {3}, 4, false, "cmdPrevious", "Record # 3 of 5", "Record # 3 of 5"},
        Walk{"NextFromNewItemGoesToItemOne", 5, {}, 3, true, "cmdNext", "Record # 1 of 5", "Record # 1 of 5"},
        Walk{"PreviousFromNewItemGoesToTheLast", 5, {5}, 3, true, "cmdPrevious", "Record # 5 of 5", "Record # 5 of 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The deleted item's bytes are zero after the marker, and they must show as empty boxes, with
// nothing left over from the item before.
TEST_F(ComicWindow, ADeletedItemIsShownAsSuch)
{
    open({Comic::written("Live").note(1, "kept").purchase(10000), Comic::deleted()});
    // The tick alone counts as a change, so moving on asks whether to write it.
    w().chkBagged->setChecked(true);
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("DELETED"));
    // The other three boxes are special: box 0 shows the marker, and 7 and 8 hold prices, which
    // read 0.
    for (int i : {1, 2, 3, 4, 5, 6, 9})
        EXPECT_TRUE(box(i)->text().isEmpty()) << i;
    EXPECT_EQ(box(7)->text(), QStringLiteral("0"));
    EXPECT_TRUE(notes().txtCmic[0]->text().isEmpty());
    EXPECT_FALSE(w().chkBagged->isChecked());
}

TEST_F(ComicWindow, GoToShowsDeletedItemsAndRefusesWhatIsNoItem)
{
    open(test::comicSet(3, {2}));
    goTo(2);
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(bookTitle(), QStringLiteral("DELETED"));
    // 0 and 4 lie just outside the three items. The other answers are not numbers, and "1x" shows
    // that a leading digit is not enough.
    for (const char* answer : {"0", "4", "", "two", "1x"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer),
                           QStringLiteral("1"));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "cmdGoTo");
        EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    }
    // Cancelling is no invalid input: no message is queued for it.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt);
    click(&w(), "cmdGoTo");
    // A fraction is rounded to the nearest item, so 2.6 goes to item 3 and is not cut to 2.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.6"));
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

// Deleting overwrites the item where it lies. Nothing moves up, so the other items keep their
// numbers.
TEST_F(ComicWindow, DeleteAsksOnceAndLeavesTheMarkerAndZeroBytes)
{
    open(test::comicSet(3));
    const ByteVector before = file();
    goTo(2);
    script.expectQuestion(deleteQuestion, deleteTitle, ui::Answer::No);
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));

    script.expectQuestion(deleteQuestion, deleteTitle, ui::Answer::Yes);
    click(&w(), "cmdDelete");
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(shared().currentRecord, -1);
    const ByteVector bytes = file();
    // The header is the same as before, so the count still includes the deleted item.
    EXPECT_EQ(test::slice(bytes, 0, test::comicLength), test::slice(before, 0, test::comicLength));
    // The marker is padded to the 50 bytes of the name field, and the other 590 bytes of the item
    // become zero.
    EXPECT_EQ(test::comicItem(bytes, 2), test::bytesOf("DELETED" + blanks(43)) + ByteVector(590, 0));
    EXPECT_EQ(test::comicItem(bytes, 3), test::comicItem(before, 3));
    // In new-item mode there is nothing to delete: no question.
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), bytes);
}

TEST_F(ComicWindow, AFileHoldingOnlyItsHeaderOpensEmptyAndAMissingOneIsCreated)
{
    // The count given is 0 although the list has an item, and the window opens as for a new file.
    // The first write then lands in slot 1.
    open({Comic::written("Left over")}, 0);
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_TRUE(box(0)->text().isEmpty());
    click(&w(), "cmdClearData");
    typeBox(0, QStringLiteral("First"));
    click(&w(), "cmdUpdate");
    // Every byte of the item is compared, so anything left from "Left over" would show here.
    EXPECT_EQ(test::comicItem(file(), 1), Comic::written("First").date("").bytes);
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(1));
    click(&w(), "cmdPrevious"); // enabled now that there is an item
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));

    // Opening a path with no file behind it writes a bare header with a count of 0.
    std::filesystem::remove(path);
    openPath();
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::comicLength));
}

// Prices are stored times 10000 in a signed 64-bit number, whose limit is about 9.22e18. The
// 1000000000000000 below would become 1e19 and cannot be stored.
TEST_F(ComicWindow, APriceBeyondCurrencyWritesNothingAndKeepsTheScreen)
{
    open(test::comicSet(1));
    const ByteVector before = file();
    struct
    {
        int box;
        const char* text;
        const char* message;
    } cases[] = {
        {7, "1000000000000000",
         "The Purchase Price \"1000000000000000\" is too large to be stored. Nothing was written."},
        {8, "99999999999999999",
         "The Current Price \"99999999999999999\" is too large to be stored. Nothing was written."},
    };
    for (const auto& c : cases) {
        // Both ways of writing are tried, over an existing item and as a new one, since neither
        // may leave a partial record.
        for (bool newItem : {false, true}) {
            // Reopening starts each round with the item as the file has it and drops what the last
            // round typed.
            openPath();
            if (newItem)
                click(&w(), "cmdClearData");
            // The emptied date box serves as a probe: it would show if the refused write had
            // altered the screen.
            typeBox(9, QString());
            typeBox(c.box, QString::fromLatin1(c.text));
            script.expectMessage(QString::fromLatin1(c.message));
            click(&w(), "cmdUpdate");
            EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.text));
            EXPECT_TRUE(box(9)->text().isEmpty()); // not even the date box is filled in
            EXPECT_EQ(file(), before);
        }
    }
}

// Two refusals that must leave the typed text on the screen, so the user loses nothing.
TEST_F(ComicWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // The file is only a header that claims 32766 items. That is enough, since the limit is judged
    // by the count and not by the length of the file.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::comicLength));
    openPath();
    const ByteVector before = file();
    click(&w(), "cmdClearData");
    typeBox(0, QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(bookTitle(), QStringLiteral("One too many"));

    open(test::comicSet(1));
    // A folder with the collection's name makes the write fail without relying on file
    // permissions, which some accounts bypass.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    typeBox(0, QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(box(0)->text(), QStringLiteral("Typed"));
    // The failed write leaves the window on the same item, not in new-item mode.
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));
}

// The two windows take turns on the screen: opening the notes hides the comic window and leaving
// them brings it back.
TEST_F(ComicWindow, TheNotesWindowEditsTheNotesOfTheItemOnScreen)
{
    const std::vector<Comic> items = {Comic::written("Saga").note(1, "Signed").note(2, "Variant"),
                                      Comic::written("Single")};
    open(items);
    trigger(&w(), "EditTitles");
    EXPECT_TRUE(notes().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(notes().windowTitle(), QStringLiteral("Comic Notes Data"));
    EXPECT_EQ(notes().txtCmic[1]->text().trimmed(), QStringLiteral("Variant"));
    notes().txtCmic[2]->setText(QStringLiteral("Cover B"));
    click(&notes(), "cmdExit");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(notes().isVisible());
    EXPECT_EQ(file(), test::comicFile(items)); // nothing is stored until Write Data
    click(&w(), "cmdUpdate");
    // Box 2 is note 3, which starts at 100 + 2 * 50 = 200.
    EXPECT_EQ(test::slice(test::comicItem(file(), 1), 200, 50), test::bytesOf("Cover B" + blanks(43)));

    // Moving on in the notes window moves the comic window too; its close box leaves as Exit Window does.
    trigger(&w(), "EditTitles");
    // No question is queued here, because Write Data has just stored the change.
    click(&notes(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    EXPECT_TRUE(notes().txtCmic[0]->text().isEmpty());
    notes().close();
    EXPECT_TRUE(w().isVisible());
}

// Three ways into the window, each checked by its title, its label and, where a file is created,
// its bytes.
TEST_F(ComicWindow, OpensFromTheCommandLineOpenCollectionAndNewCollection)
{
    // From the command line, with a file that does not exist yet.
    script.commandLineValue = QString::fromStdString(dir.file("Keys.CKX"));
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Comic Collection Manager (Keys.CKX)"));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(test::readFile(dir.file("Keys.CKX")), test::headerRecord(0, 1, "1.0.0   ", test::comicLength));

    // From Open Collection, with the ending in any case.
    shared().collectionFolder = dir.path().string();
    test::writeFile(dir.file("marvel.ckx"), test::comicFile(test::comicSet(2)));
    w().hide();
    Forms::get().launcher().show();
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("marvel.ckx")));
    Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("O"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Comic Collection Manager (marvel.ckx)"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));

    // From New Collection: the header of a new, empty collection.
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[2]->click(); // Comic Collection
    // The name is given without an ending, and the dialog adds .CKX.
    dialog.txtColName->setText(QStringLiteral("Westerns"));
    click(&dialog, "cmdNew");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Comic Collection Manager (Westerns.CKX)"));
    // The label differs from that of an empty file that is opened, which reads "New File",
    // although both files hold the same header.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(test::readFile(dir.file("Westerns.CKX")), test::headerRecord(0, 1, "1.0.0   ", test::comicLength));
}

// The stamp 0.9.0 shows which ways out rewrite the header: those that do replace it with 1.0.0.
TEST_F(ComicWindow, TheCloseBoxAndNewCollectionWriteTheHeaderAndExitCollectionDoesNot)
{
    const ByteVector old = test::comicFile(test::comicSet(2), 2, "0.9.0   ");
    // Only the header record is new; the two items behind it are carried over byte for byte.
    const ByteVector renewed = test::headerRecord(2, 1, "1.0.0   ", test::comicLength) +
                               test::slice(old, test::comicLength, 2 * test::comicLength);
    test::writeFile(path, old);
    openPath();
    trigger(&w(), "ExitCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), old);

    openPath();
    w().close();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), renewed);

    // The close box has just renewed the header, so the old file is put back. Otherwise the last
    // check would pass without any write.
    test::writeFile(path, old);
    openPath();
    trigger(&w(), "NewFile");
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    EXPECT_EQ(file(), renewed);
}

TEST_F(ComicWindow, AboutAndEveryControlAndMenuEntryWithItsCaptionAndShortcut)
{
    // As first created, every box holds one blank.
    for (QLineEdit* e : w().txtCmic)
        EXPECT_EQ(e->text(), QStringLiteral(" "));
    for (QLineEdit* e : notes().txtCmic)
        EXPECT_EQ(e->text(), QStringLiteral(" "));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Comic Collection Manager"));
    open({});
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About Comic Collection Manager"));
    trigger(&w(), "AboutComic");
    EXPECT_TRUE(w().ComicContents->isEnabled()); // the manual

    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrevious", "Pre&vious Item"}, {"cmdClearData", "C&lear Data"},
                    {"cmdUpdate", "&Write Data"},      {"cmdGoTo", "&GoTo"},
                    {"cmdDelete", "&Delete Data"},     {"cmdNext", "&Next Item"},
                    {"lblCmic(0)", "&Book Title:"},    {"lblCmic(1)", "&Comic Title:"},
                    {"lblCmic(2)", "&Artists:"},       {"lblCmic(3)", "&Hero(es):"},
                    {"lblCmic(4)", "&Villan(s)"},      {"lblCmic(5)", "F&irst Appearance Of:"},
                    {"lblCmic(6)", "P&ublisher:"},     {"lblCmic(7)", "Purc&hase Price:"},
                    {"lblCmic(8)", "Cu&rrent Price:"}, {"lblCmic(9)", "A&quisition Date:"},
                    {"chkBagged", "Ba&gged"},          {"chkBoarded", "B&oarded"}};
    // The captions are compared with their ampersands, so moving a mnemonic to another letter
    // fails here too.
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    // A label passes its mnemonic on to its buddy, so each one has to point to the box of the same
    // index.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w().lblCmic[static_cast<std::size_t>(i)]->buddy(), box(i));
    EXPECT_TRUE(w().cmdUpdate->isDefault());
    // An entry with empty braces must have no shortcut at all.
    struct
    {
        const char* name;
        const char* caption;
        QKeySequence key;
    } entries[] = {{"FileMenu", "&File", {}},
                   {"NewFile", "&New Collection", Qt::Key_F1},
                   {"OpenFile", "&Open Collection", Qt::Key_F2},
                   {"ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4},
                   {"EditTitles", "Edit &Titles", Qt::Key_F3},
                   {"SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O},
                   {"Search", "S&earch", Qt::CTRL | Qt::Key_E},
                   {"PrintList", "&Print List", Qt::CTRL | Qt::Key_P},
                   {"PrinterSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S},
                   {"ExportData", "&Export Data", Qt::Key_F4},
                   {"AboutComic", "&About", {}},
                   {"ComicContents", "&Content", Qt::SHIFT | Qt::Key_F1}};
    for (const auto& e : entries) {
        // This one is a menu and not an action, so its title is checked directly, together with
        // that of the Print menu. The string_view makes the comparison look at the text and not at
        // the pointer.
        if (std::string_view(e.name) == "FileMenu") {
            EXPECT_EQ(w().FileMenu->title(), QStringLiteral("&File"));
            EXPECT_EQ(w().PrintMenu->title(), QStringLiteral("&Print"));
            continue;
        }
        auto* a = w().findChild<QAction*>(QString::fromLatin1(e.name));
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(a->shortcut(), e.key) << e.name;
    }
    // The object names count from 0 and the captions from 1: lblCmic(0) reads "Notes &1:".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(notes().findChild<QLabel*>(QStringLiteral("lblCmic(%1)").arg(i))->text(),
                  QStringLiteral("Notes &%1:").arg(i + 1));
    EXPECT_EQ(text(&notes(), "cmdPrevious"), QStringLiteral("Pre&vious Item"));
    EXPECT_EQ(text(&notes(), "cmdExit"), QStringLiteral("E&xit Window"));
    EXPECT_EQ(text(&notes(), "cmdNext"), QStringLiteral("&Next Item"));
}

// A focused line edit sees the keys first and could keep some for itself, so the commands are
// tried with the focus in a box.
TEST_F(ComicWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    open(test::comicSet(1));
    struct
    {
        QKeyCombination key;
        QWidget* opens;
    } cases[] = {{Qt::CTRL | Qt::Key_E, &Forms::get().comicSearch()},
                 {Qt::CTRL | Qt::Key_O, &Forms::get().comicSort()},
                 {QKeyCombination(Qt::Key_F3), &notes()}};
    for (const auto& c : cases) {
        // Qt matches shortcuts against the active window, and each round leaves another window on
        // the screen.
        QApplication::setActiveWindow(&w());
        box(0)->setFocus();
        QTest::keyClick(box(0), c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.opens->isVisible()) << c.opens->objectName().toStdString();
        EXPECT_FALSE(w().isVisible());
        // The comic window hid itself when the command ran. Swapping the two back by hand readies
        // the next round without using the other window's own exit.
        c.opens->hide();
        w().show();
    }
    QApplication::setActiveWindow(&w());
    box(9)->setFocus();
    QTest::keyClick(box(9), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), test::comicFile(test::comicSet(1))); // Exit Collection writes nothing
}

} // namespace
