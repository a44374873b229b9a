// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftwareFixture.h"
#include "app/Main.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareSort.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Package;
using test::operator+;

namespace {

// Drives the software manager window as a user would and checks the stored file byte by byte,
// along with what the window shows. It covers showing, writing, deleting and walking through
// items, the titles window, the ways to open and leave a collection, and captions and shortcuts.
// Tests put a collection on disk, open it, act through buttons and menus, and read the file again.
// A header stamp of "0.9.0   " is used where a test has to tell whether the header was rewritten,
// since writing it puts "1.0.0   " there.
const QString deleteTitle = QStringLiteral("ZOV - Music Manager");
// The same text appears at start-up and from the About entry; the two differ in the title of the
// message.
const QString about = QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                     "Zovaria is a trademark of the Zovaria developers");

// s must not be longer than width: the difference is unsigned and would wrap round to a huge
// count.
std::string padded(const std::string& s, std::size_t width = 50)
{
    return s + std::string(width - s.size(), ' ');
}

// Adds nothing to the fixture and gives the tests below their own suite name.
class SoftwareWindow : public test::SoftwareFixture
{};

// Fills the fields of a new item and then reads them one at a time at fixed offsets, so that a
// field stored in the wrong place is named by the line that fails.
TEST_F(SoftwareWindow, ANewItemLandsAtTheOffsetsOfTheFileWithItsWholePrices)
{
    open({});
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Software Collection Manager (Games.SKX)"));
    // With no item in the collection there is nowhere to go, so both buttons are off.
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    typeIn(0, QStringLiteral("Doom"));
    typeIn(1, QStringLiteral("id \"Software\""));
    typeIn(2, QStringLiteral("20"));
    typeIn(3, QStringLiteral("18"));
    typeIn(4, QStringLiteral("shareware episode"));
    w().cmbMediaType->setCurrentIndex(1); // 5.25" Floppy Disk
    w().chkCommercial->setChecked(true);
    w().chkCDRequired->setChecked(true);
    // The boxes of the titles window belong to the same item and are stored with it even though
    // that window was not opened.
    titles().txtProgram[0]->setText(QStringLiteral("DOOM.EXE"));
    // Setting the text bypasses the keyboard. The box is given 60 characters and the field at 510
    // has to end up with 50.
    titles().txtProgram[9]->setText(QString(60, QLatin1Char('x')));
    click(&w(), "cmdUpdate");

    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // After a new item is appended, the window is blank again and ready for the next one.
    EXPECT_TRUE(box(0)->text().isEmpty());
    EXPECT_TRUE(titles().txtProgram[0]->text().isEmpty());
    EXPECT_EQ(w().cmbMediaType->currentIndex(), 0);
    const ByteVector bytes = file();
    // One block of 662 bytes for the header and one for the item, 1324 in all.
    ASSERT_EQ(bytes.size(), 2 * test::softwareLength);
    // The header starts with the item count, the revision and the eight characters of the stamp.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(1) + test::bytesOf("1.0.0   "));
    const ByteVector item = test::softwareItem(bytes, 1);
    EXPECT_EQ(test::slice(item, 0, 50), test::bytesOf(padded("Doom")));
    EXPECT_EQ(test::slice(item, 50, 2), test::le16(1));  // commercial
    EXPECT_EQ(test::slice(item, 52, 2), test::le16(0));  // shareware
    EXPECT_EQ(test::slice(item, 54, 2), test::le16(1));  // media type
    EXPECT_EQ(test::slice(item, 56, 2), test::le16(20)); // purchase price
    EXPECT_EQ(test::slice(item, 58, 2), test::le16(18)); // current price
    EXPECT_EQ(test::slice(item, 60, 50), test::bytesOf(padded("DOOM.EXE")));
    // Programs 2 to 9 were left empty: eight fields of 50 bytes, from 110 to 509, filled with
    // blanks and not with zeros.
    EXPECT_EQ(test::slice(item, 110, 400), test::bytesOf(std::string(400, ' ')));
    EXPECT_EQ(test::slice(item, 510, 50), test::bytesOf(std::string(50, 'x')));
    EXPECT_EQ(test::slice(item, 560, 50), test::bytesOf(padded("shareware episode")));
    EXPECT_EQ(test::slice(item, 610, 50), test::bytesOf(padded("id \"Software\"")));
    EXPECT_EQ(test::slice(item, 660, 2), test::le16(1)); // CD required
}

// The first item holds ordinary values, the second ones the window itself would not produce: a
// media position of -1 and a flag of 2.
TEST_F(SoftwareWindow, AnItemIsShownWithWholePricesAndItsTextsTrimmed)
{
    open({Package::written("Quake")
              .publisher("id")
              .notes("boxed")
              .program(1, "QUAKE.EXE")
              .purchase(-5)
              .current(32767)
              .media(4)
              .shareware(1)
              .cdRequired(1),
          Package::written("Odd").media(-1).commercial(2).purchase(-32768)});
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("Quake"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("id"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("-5"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("32767"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("boxed"));
    EXPECT_EQ(titles().txtProgram[0]->text(), QStringLiteral("QUAKE.EXE"));
    EXPECT_EQ(w().cmbMediaType->currentText(), QStringLiteral("WORM Disk"));
    EXPECT_FALSE(w().chkCommercial->isChecked());
    EXPECT_TRUE(w().chkShareWare->isChecked());
    EXPECT_TRUE(w().chkCDRequired->isChecked());
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // Written back unchanged, the item keeps its bytes.
    const ByteVector before = file();
    // Catches a field that is changed by being shown, such as a text losing its pad blanks in the
    // file.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);

    // A position that names no entry shows none; a flag other than 0 shows ticked.
    click(&w(), "cmdNext");
    EXPECT_EQ(w().cmbMediaType->currentIndex(), -1);
    EXPECT_TRUE(w().chkCommercial->isChecked());
    EXPECT_EQ(box(2)->text(), QStringLiteral("-32768"));
    EXPECT_FALSE(w().cmdNext->isEnabled());
    click(&w(), "cmdUpdate");
    // The position -1 goes back as it was, but the flag 2 becomes 1, because a check box knows no
    // more than ticked or not.
    EXPECT_EQ(test::softwareItem(file(), 2), Package::written("Odd").media(-1).commercial(1).purchase(-32768).bytes);
}

// Item 1 has a price, a tick and another media type, so anything left on screen from it would be
// noticed on the deleted item.
TEST_F(SoftwareWindow, ADeletedItemIsSteppedOntoAndShownAsDeletedAndBlanks)
{
    open(
        {Package::written("Disk 1").purchase(9).shareware(1).media(2), Package::deleted(), Package::written("Disk 3")});
    // Fills a box on the other window too. That counts as an edit, so Next has to ask, and the
    // answer No drops the text.
    titles().txtProgram[3]->setText(QStringLiteral("left over"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("DELETED"));
    // Publisher and notes: the bytes of a deleted item behind its marker are zeros and have to
    // show as an empty text.
    for (int i : {1, 4})
        EXPECT_TRUE(box(i)->text().isEmpty()) << i;
    EXPECT_EQ(box(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("0"));
    EXPECT_TRUE(titles().txtProgram[3]->text().isEmpty());
    // Zero is a valid position, so a deleted item shows the first media type and not an empty
    // list.
    EXPECT_EQ(w().cmbMediaType->currentText(), QStringLiteral("3.5\" Floppy Disk"));
    for (QCheckBox* c : {w().chkCommercial, w().chkCDRequired, w().chkShareWare})
        EXPECT_FALSE(c->isChecked());
}

// One row of the walking test: where to start, which button to press and the caption to arrive at.
struct Walk
{
    const char* name;
    int count;
    // Numbers of the deleted items, counted from 1.
    std::vector<int> deleted;
    int from;
    bool cleared; // Clear Data after going to `from`
    // Object name of the button, which is the same in the manager and the titles window.
    const char* button;
    // The whole caption expected, so it checks the count as well as the position.
    const char* lands;
    // On the first or last item the software window's own button is
    // disabled; the titles window's still wraps.
    bool titlesOnly = false;
};

// GoogleTest finds this by its name and uses it to print the row in a failure; otherwise it would
// show the bytes of the struct.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

// Gives the table below its own suite, with one Walk for each test.
class SoftwareWalk : public test::SoftwareFixture, public ::testing::WithParamInterface<Walk>
{};

// Does the same walk from the manager window and then from the titles window, and both have to
// land on the same item apart from the rows marked titlesOnly.
TEST_P(SoftwareWalk, LandsOnTheRightItem)
{
    const Walk& c = GetParam();
    open(test::packages(c.count, c.deleted));
    const ByteVector before = file();
    for (QWidget* window : {static_cast<QWidget*>(&w()), static_cast<QWidget*>(&titles())}) {
        // Sets the start again for the second window, which would otherwise begin where the first
        // one landed.
        goTo(c.from);
        if (c.cleared) {
            click(&w(), "cmdClear");
            // Clear Data gives up the position, so the step that follows does not depend on the
            // item shown before.
            EXPECT_EQ(shared().currentRecord, -1);
        }
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        // Only the manager window switches its buttons off at the ends; in the other window the
        // same row has to wrap.
        const bool disabledHere = window == &w() && c.titlesOnly;
        EXPECT_EQ(button->isEnabled(), !disabledHere) << window->objectName().toStdString();
        // Kept to show that the caption does not change when the button is disabled: click() on
        // such a button does nothing.
        const QString was = label();
        button->click();
        EXPECT_EQ(label(), disabledHere ? was : QString::fromLatin1(c.lands)) << window->objectName().toStdString();
    }
    // Moving about, clearing included, must not write to the file.
    EXPECT_EQ(file(), before);
}

// The name of a row becomes the name of its test, so it has to be unique and without blanks. In
// the rows with a cleared window, Next goes to item 1 and Previous to the last item, whatever from
// says: from 3 of 5, Next does not go to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SoftwareWalk,
    ::testing::Values(Walk{"NextOntoADeletedItem", 3, {2}, 1, false, "cmdNext", "Record # 2 of 3"},
                      Walk{"PreviousOntoADeletedItem", 3, {2}, 3, false, "cmdPrevious", "Record # 2 of 3"},
                      Walk{"NextWrapsToItemOne", 3, {}, 3, false, "cmdNext", "Record # 1 of 3", true},
                      Walk{"PreviousWrapsToTheLast", 3, {}, 1, false, "cmdPrevious", "Record # 3 of 3", true},
                      Walk{"NextFromANewItemGoesToItemOne", 5, {}, 3, true, "cmdNext", "Record # 1 of 5"},
                      Walk{"PreviousFromANewItemGoesToTheLast", 5, {5}, 3, true, "cmdPrevious", "Record # 5 of 5"},
                      Walk{"ANewItemInACollectionOfOne", 1, {}, 1, true, "cmdNext", "Record # 1 of 1"},
                      Walk{"OnlyDeletedItemsAreStillItems", 2, {1, 2}, 1, false, "cmdNext", "Record # 2 of 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows three writes of the same new item: into slot 3, into slot 4 and then to the end, with
// the file changed by someone else after it was opened.
TEST_F(SoftwareWindow, ANewItemTakesTheFirstSlotDeletedOnTheFileAndStaysNew)
{
    open(test::packages(2));
    // Meanwhile the file has grown to five items, 3 and 4 deleted; the count is read again.
    std::vector<Package> grown = test::packages(5, {3, 4});
    // This item has zeros behind the label, and the marker has blanks around it; it still has to
    // count as deleted.
    grown[2] = Package().label("  DELETED "); // blanks at both ends do not matter here
    // Done behind the back of the open window, which still believes in two items.
    test::writeFile(path, test::softwareFile(grown, 5, "0.9.0   "));
    click(&w(), "cmdClear");
    typeIn(0, QStringLiteral("Filler"));
    click(&w(), "cmdUpdate");
    ByteVector bytes = file();
    // Six blocks as before, the header and five items: a reused slot does not make the file
    // longer.
    EXPECT_EQ(bytes.size(), 6 * test::softwareLength);
    // Count and stamp are unchanged, which shows that filling a deleted slot does not rewrite the
    // header.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(5) + test::le16(1) + test::bytesOf("0.9.0   "));
    EXPECT_EQ(test::softwareItem(bytes, 3), Package::written("Filler").bytes);
    EXPECT_EQ(test::softwareItem(bytes, 4), Package::deleted().bytes);
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // The text stays in the box after a slot is reused; after an append, further down, the box is
    // empty.
    EXPECT_EQ(diskLabel(), QStringLiteral("Filler"));

    // Still a new item: the next Write Data takes slot 4, the one after that is appended.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::softwareItem(file(), 4), Package::written("Filler").bytes);
    EXPECT_EQ(diskLabel(), QStringLiteral("Filler"));
    click(&w(), "cmdUpdate");
    bytes = file();
    EXPECT_EQ(bytes.size(), 7 * test::softwareLength);
    // With no deleted slot left, the item is appended as number 6. This does write the header,
    // with the new count and the current stamp.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(6) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::softwareItem(bytes, 6), Package::written("Filler").bytes);
    EXPECT_TRUE(box(0)->text().isEmpty());
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // From a new item, Previous goes to the last one, so this shows that the window knows the
    // grown count.
    click(&w(), "cmdPrevious");
    EXPECT_EQ(label(), QStringLiteral("Record # 6 of 6"));
}

// Guards against writing to the item shown before Clear Data: the test stood on item 2 and must
// change item 1.
TEST_F(SoftwareWindow, WriteDataOnAShownItemRewritesOnlyThatItem)
{
    open(test::packages(3));
    // Clear Data, then Next: item 1 is current again and Write Data rewrites it.
    goTo(2);
    click(&w(), "cmdClear");
    // Puts a position back after Clear Data had dropped it; without one, Write Data would add a
    // new item.
    click(&w(), "cmdNext");
    EXPECT_EQ(diskLabel(), QStringLiteral("Disk 1"));
    typeIn(4, QStringLiteral("patched"));
    click(&w(), "cmdUpdate");
    const ByteVector bytes = file();
    // Header and three items as before, so nothing was appended.
    EXPECT_EQ(bytes.size(), 4 * test::softwareLength);
    EXPECT_EQ(test::softwareItem(bytes, 1), Package::written("Disk 1").notes("patched").bytes);
    EXPECT_EQ(test::slice(bytes, 0, test::softwareLength), test::headerRecord(3, 1, "1.0.0   ", test::softwareLength));
    EXPECT_EQ(test::softwareItem(bytes, 2), Package::written("Disk 2").bytes);
    // After an existing item is written the window stays on it, whereas after a new one it goes
    // blank.
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("patched"));
}

// Tries each price twice, over an existing item and as a new one, since both ways of writing have
// to refuse it before they touch the file.
TEST_F(SoftwareWindow, APriceThatDoesNotFitSixteenBitsWritesNothing)
{
    open(test::packages(1));
    const ByteVector before = file();
    struct
    {
        int box;
        const char* text;
        const char* name;
    } cases[] = {{2, "32768", "Purchase Price"}, {3, "-32769", "Current Price"}, {2, "100000", "Purchase Price"}};
    for (const auto& c : cases) {
        const QString message =
            QStringLiteral("The %1 \"%2\" does not fit a whole number from -32768 to 32767. Nothing was written.")
                .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.text));
        // Over the item shown, then as a new item.
        openPath();
        // The window stands on item 1 after opening the file again, so Write Data would overwrite
        // that item if it accepted the price.
        typeIn(c.box, QString::fromLatin1(c.text));
        script.expectMessage(message);
        click(&w(), "cmdUpdate");
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));
        EXPECT_EQ(file(), before);
        // The refused price is still in its box as an unsaved change, so Clear Data asks before it
        // turns to a new item.
        script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                             ui::Buttons::YesNoCancel);
        click(&w(), "cmdClear");
        typeIn(0, QStringLiteral("New"));
        typeIn(c.box, QString::fromLatin1(c.text));
        script.expectMessage(message);
        click(&w(), "cmdUpdate");
        // The other boxes keep their text too, so a user has just the price to correct.
        EXPECT_EQ(diskLabel(), QStringLiteral("New"));
        EXPECT_EQ(file(), before);
    }
    // The edges that do fit.
    typeIn(2, QStringLiteral("32767"));
    // The new item from the last round is still on screen. With prices that fit, it is stored as
    // item 2 behind the one already there.
    typeIn(3, QStringLiteral("-32768"));
    click(&w(), "cmdUpdate");
    // The two prices lie next to each other, at 56 and 58, so four bytes hold both.
    EXPECT_EQ(test::slice(test::softwareItem(file(), 2), 56, 4), test::le16(32767) + test::le16(-32768));
}

// A deleted item can be gone to like any other; a number outside 1 to 3 or a text that is no
// number is refused.
TEST_F(SoftwareWindow, GoToShowsDeletedItemsAndRefusesWhatIsNoItem)
{
    open(test::packages(3, {2}));
    goTo(2);
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(diskLabel(), QStringLiteral("DELETED"));
    // "3.5" is refused because it rounds to 4, one more than there are items.
    for (const char* answer : {"0", "4", "", "two", "3.5"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer),
                           QStringLiteral("1"));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "cmdGoTo");
        EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3")) << answer;
    }
    // No answer means the dialog was cancelled, which brings no message.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt);
    click(&w(), "cmdGoTo");
    // A half goes to the even number, so 2.5 gives 2 and the window stays where it is; 2.6,
    // further down, gives 3.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.5"));
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.6"));
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
}

// The old stamp in the header is what shows that deleting an item leaves the header alone.
TEST_F(SoftwareWindow, DeleteAsksOnceAndLeavesTheMarkerAndZeroBytesWithoutAHeaderWrite)
{
    open(test::packages(3), -1, "0.9.0   ");
    goTo(2);
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), deleteTitle, ui::Answer::No);
    click(&w(), "cmdDelete");
    // After No the file has to be the same to the last byte.
    EXPECT_EQ(file(), test::softwareFile(test::packages(3), -1, "0.9.0   "));
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));

    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), deleteTitle, ui::Answer::Yes);
    click(&w(), "cmdDelete");
    // The window does not show the deleted item but goes on as for a new one.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_TRUE(box(0)->text().isEmpty());
    const ByteVector bytes = file();
    // The count still includes the deleted item, so the others keep their numbers.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(3) + test::le16(1) + test::bytesOf("0.9.0   "));
    // The marker fills the 50 bytes of the label with its blanks, and the 612 zeros make up the
    // rest of the 662.
    EXPECT_EQ(test::softwareItem(bytes, 2), test::bytesOf(padded("DELETED")) + ByteVector(612, 0));
    // In new-item mode there is nothing to delete and nothing is asked.
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), bytes);
}

// Covers two ways of having no items: a header that counts none and a file that is not there.
TEST_F(SoftwareWindow, AnEmptyOrMissingCollectionWaitsForItsFirstItem)
{
    // The bytes of an item follow the header, but its count is 0, and the count decides: the item
    // is not shown.
    open({Package::written("Left over")}, 0);
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_TRUE(box(0)->text().isEmpty());
    typeIn(0, QStringLiteral("First"));
    click(&w(), "cmdUpdate");
    // The first item goes to slot 1 and takes the place of the bytes left there.
    EXPECT_EQ(test::softwareItem(file(), 1), Package::written("First").bytes);
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(1));
    click(&w(), "cmdNext"); // enabled now that there is an item
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));

    // A path that names no file: nothing is created until Write Data.
    std::filesystem::remove(path);
    // Opening a path without a file is no error and looks the same as opening an empty collection.
    openPath();
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_FALSE(std::filesystem::exists(path));
    typeIn(0, QStringLiteral("First"));
    click(&w(), "cmdUpdate");
    // Write Data creates the file with a complete header in front of the item.
    EXPECT_EQ(file(), test::softwareFile({Package::written("First")}));
}

// In both cases what the user typed has to stay in the window after the message.
TEST_F(SoftwareWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // Just the header is needed: its count alone makes the collection full, without any items
    // behind it.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::softwareLength));
    openPath();
    const ByteVector before = file();
    // A new item has to be on screen, since writing over an existing one needs no room.
    click(&w(), "cmdClear");
    typeIn(0, QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(diskLabel(), QStringLiteral("One too many"));

    open(test::packages(1));
    std::filesystem::remove(path);
    // A folder under the name of the file makes the write fail on any system, whatever rights the
    // test runs with.
    std::filesystem::create_directory(path);
    typeIn(0, QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(box(0)->text(), QStringLiteral("Typed"));
    // The window stays on its item, so the write can be tried again.
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));
}

// The titles window has no data of its own: it edits and moves the item of the manager window, and
// Write Data there stores the result.
TEST_F(SoftwareWindow, TheTitlesWindowEditsAndMovesTheItemOnScreen)
{
    open({Package::written("Office").program(1, "WORD").program(2, "EXCEL"), Package::written("Single")});
    trigger(&w(), "EditTitles");
    EXPECT_TRUE(titles().isVisible());
    // The two windows take turns; one is hidden while the other is open.
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(titles().windowTitle(), QStringLiteral("Software Collection Manager"));
    EXPECT_EQ(titles().txtProgram[1]->text().trimmed(), QStringLiteral("EXCEL"));
    titles().txtProgram[2]->setText(QStringLiteral("POWERPNT"));
    // Escape does the same as the Exit Window button.
    QTest::keyClick(titles().txtProgram[2], Qt::Key_Escape); // Exit Window
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(titles().isVisible());
    // Leaving the titles window stores nothing; the new title is written by the click that
    // follows.
    EXPECT_EQ(file(), test::softwareFile({Package::written("Office").program(1, "WORD").program(2, "EXCEL"),
                                          Package::written("Single")}));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::slice(test::softwareItem(file(), 1), 160, 50), test::bytesOf(padded("POWERPNT")));

    // Next in the titles window moves the software window: Write Data rewrites item 2.
    trigger(&w(), "EditTitles");
    // No question is expected here, because the item was written just before.
    click(&titles(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    EXPECT_TRUE(titles().txtProgram[0]->text().trimmed().isEmpty());
    titles().txtProgram[0]->setText(QStringLiteral("SETUP"));
    // The close box leads back to the manager window, as the exit button does.
    titles().close();
    EXPECT_TRUE(w().isVisible());
    click(&w(), "cmdUpdate");
    // Had the position moved in the titles window alone, this would have overwritten item 1.
    EXPECT_EQ(test::softwareItem(file(), 2), Package::written("Single").program(1, "SETUP").bytes);
}

// Goes through the three ways into a collection in one run, each starting from the window the one
// before has left.
TEST_F(SoftwareWindow, OpensFromTheCommandLineOpenCollectionAndNewCollection)
{
    // From the command line, the launcher never shown.
    test::writeFile(dir.file("Apps.SKX"), test::softwareFile(test::packages(2)));
    // Has to be set before startUp(), which reads it to decide what to open first.
    script.commandLineValue = QString::fromStdString(dir.file("Apps.SKX"));
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Software Collection Manager (Apps.SKX)"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));

    // From Open Collection, with the ending in any case.
    test::writeFile(dir.file("tools.skx"), test::softwareFile(test::packages(3)));
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("tools.skx")));
    // The ending is in small letters here and must still lead to the software window.
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Software Collection Manager (tools.skx)"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));

    // From New Collection: the header of a new, empty collection.
    shared().collectionFolder = dir.path().string();
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[3]->click(); // Software Collection
    // Typed without an ending; the .SKX is added to it, as the caption and the file name below
    // show.
    dialog.txtColName->setText(QStringLiteral("Utilities"));
    click(&dialog, "cmdNew");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Software Collection Manager (Utilities.SKX)"));
    // The window goes straight to a new item here, where an empty collection opened from a file
    // says "New File".
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // One block of 662 bytes with a count of 0 and no item behind it.
    EXPECT_EQ(test::readFile(dir.file("Utilities.SKX")), test::headerRecord(0, 1, "1.0.0   ", test::softwareLength));
}

// Revision 7 and the old stamp go in, revision 1 and "1.0.0   " come out. The items themselves
// must not change.
TEST_F(SoftwareWindow, NewFileExitAndTheCloseBoxWriteTheHeaderEvenWhenNothingChanged)
{
    const std::vector<Package> items = test::packages(2);
    const ByteVector rewritten = test::softwareFile(items, 2, "1.0.0   ");
    struct
    {
        const char* how;
        // Does the leaving; stored as a function so that the three ways can share the checks.
        std::function<void()> leave;
        // The window that has to appear once the manager window is gone.
        QWidget* shows;
    } cases[] = {
        {"close box", [this] { w().close(); }, &Forms::get().launcher()},
        {"Exit Collection", [this] { trigger(&w(), "ExitCollection"); }, &Forms::get().launcher()},
        {"New File", [this] { trigger(&w(), "NewFile"); }, &Forms::get().newCollection()},
    };
    for (const auto& c : cases) {
        test::writeFile(path, test::softwareFile(items, 2, "0.9.0   ", 7));
        // Nothing is edited after this, so leaving must not bring up the question.
        openPath();
        EXPECT_EQ(file(), test::softwareFile(items, 2, "0.9.0   ", 7)) << c.how; // opening writes nothing
        c.leave();
        EXPECT_FALSE(w().isVisible()) << c.how;
        EXPECT_TRUE(c.shows->isVisible()) << c.how;
        EXPECT_EQ(file(), rewritten) << c.how;
        // Two of the cases lead to the same window, so it is hidden again to let the next check
        // see it appear.
        c.shows->hide();
    }
}

// The caption of the message is its own here, while the text is the one shown at start-up.
TEST_F(SoftwareWindow, AboutAndContents)
{
    open(test::packages(1));
    script.expectMessage(about, QStringLiteral("About Software Collection Manager"));
    trigger(&w(), "AboutSoftware");
    EXPECT_TRUE(w().SoftwareContents->isEnabled()); // the manual
}

// Looks up controls and menu entries by object name, since the other tests depend on these names.
// An ampersand in a caption marks the letter that works with Alt.
TEST_F(SoftwareWindow, EveryControlAndMenuEntryHasItsNameCaptionAndShortcut)
{
    open({});
    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrevious", "Pre&vious Item"},    {"cmdClear", "C&lear Data"},
                    {"cmdUpdate", "&Write Data"},         {"cmdGoTo", "&GoTo"},
                    {"cmdDelete", "De&lete Item"},        {"cmdNext", "Ne&xt Item"},
                    {"lblSftWare(0)", "&Disk Label:"},    {"lblSftWare(1)", "P&ublisher:"},
                    {"lblSftWare(2)", "&Purchase Price"}, {"lblSftWare(3)", "&Current Price"},
                    {"lblSftWare(4)", "&Notes:"},         {"lblMedia", "&Media Type:"},
                    {"chkCommercial", "C&ommercial"},     {"chkCDRequired", "CD R&equired"},
                    {"chkShareWare", "&Shareware"}};
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    EXPECT_TRUE(w().cmdUpdate->isDefault());
    // Screen order: the disk label, publisher, two prices and notes boxes.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w().lblSftWare[static_cast<std::size_t>(i)]->buddy(), box(i));
    // The file stores the position in this list and not the text, so another order would give
    // existing items a different media type.
    QStringList media;
    for (int i = 0; i < w().cmbMediaType->count(); ++i)
        media << w().cmbMediaType->itemText(i);
    EXPECT_EQ(media, (QStringList{"3.5\" Floppy Disk", "5.25\" Floppy Disk", "CD-ROM", "ZIP Disk", "WORM Disk"}));
    // A text typed freely would have no position to store.
    EXPECT_FALSE(w().cmbMediaType->isEditable());
    struct
    {
        const char* name;
        const char* caption;
        // An empty sequence, as for the About entry, means that it has no shortcut.
        QKeySequence key;
    } entries[] = {{"NewFile", "&New File", Qt::Key_F1},
                   {"OpenFile", "&Open File", Qt::Key_F2},
                   {"ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4},
                   {"EditTitles", "Edit &Titles", Qt::Key_F3},
                   {"SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O},
                   {"Search", "S&earch Records", Qt::CTRL | Qt::Key_E},
                   {"PrintList", "&Print List", Qt::CTRL | Qt::Key_P},
                   {"PrintSetup", "Printer &Setup", Qt::CTRL | Qt::Key_S},
                   {"ExportData", "&Export Data", Qt::Key_F4},
                   {"AboutSoftware", "&About", {}},
                   {"SoftwareContents", "&Contents", Qt::SHIFT | Qt::Key_F1}};
    for (const auto& e : entries) {
        auto* a = w().findChild<QAction*>(QString::fromLatin1(e.name));
        // Ends the test on a missing entry, because the lines after it use the pointer.
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(a->shortcut(), e.key) << e.name;
    }
    for (int i = 0; i < 10; ++i) {
        // The boxes count from 0 and the captions from 1. The tenth has its 0 marked, as in
        // "Program 1&0:", because its 1 already belongs to the first.
        const QString caption = i < 9 ? QStringLiteral("Program &%1:").arg(i + 1) : QStringLiteral("Program 1&0:");
        EXPECT_EQ(titles().findChild<QLabel*>(QStringLiteral("lblProgram(%1)").arg(i))->text(), caption);
    }
    for (const auto& [name, caption] : {std::pair{"cmdPrevious", "Pre&vious Item"},
                                        std::pair{"cmdExit", "E&xit Window"}, std::pair{"cmdNext", "Ne&xt Item"}})
        EXPECT_EQ(text(&titles(), name), QString::fromLatin1(caption));
}

// A QLabel passes the focus to its buddy for the Alt key but not for a click, so the click is
// tested by itself.
TEST_F(SoftwareWindow, ClickingAFieldLabelPutsTheFocusIntoItsBox)
{
    open(test::packages(1));
    QApplication::setActiveWindow(&w());
    QTest::mouseClick(w().lblSftWare[3], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), box(3));
    QTest::mouseClick(w().lblMedia, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w().cmbMediaType);
}

// The keys are sent to a line edit on purpose: it handles many keys itself and has to let these
// through to the menu.
TEST_F(SoftwareWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    // The old stamp is for the end of the test, where leaving by shortcut has to renew it.
    open(test::packages(1), -1, "0.9.0   ");
    struct
    {
        QKeyCombination key;
        // The window that the shortcut has to bring up in place of the manager window.
        QWidget* opens;
    } cases[] = {{Qt::CTRL | Qt::Key_E, &Forms::get().softwareSearch()},
                 {Qt::CTRL | Qt::Key_O, &Forms::get().softwareSort()},
                 {QKeyCombination(Qt::Key_F3), &titles()}};
    for (const auto& c : cases) {
        QApplication::setActiveWindow(&w());
        box(0)->setFocus();
        QTest::keyClick(box(0), c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.opens->isVisible()) << c.opens->objectName().toStdString();
        EXPECT_FALSE(w().isVisible());
        // Puts the windows back by hand, so that the next shortcut again starts from the manager
        // window.
        c.opens->hide();
        w().show();
    }
    QApplication::setActiveWindow(&w());
    box(4)->setFocus();
    // Ctrl with F4 leaves the collection, while F4 alone is the export, so the modifier has to
    // arrive too.
    QTest::keyClick(box(4), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // The stamp follows the two 16-bit numbers of the header, at bytes 4 to 11.
    EXPECT_EQ(test::slice(file(), 4, 8), test::bytesOf("1.0.0   "));
}

} // namespace
