// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompPartsFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "browse/CollectionEncoding.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Part;
using test::operator+;

namespace {

// Drives the computer parts window through its controls and checks both the screen and the bytes
// of the collection file. A test usually puts a file in place with open, acts through type, click
// or trigger, then compares slices of the file with bytes built by hand. Dialogs are answered by
// script, whose expectations must be set before the action that raises them. The file is a header
// record followed by items of the same length, so n items take n + 1 times partsLength. The
// parameterized tests run the same path over tables of button walks and of new names.
const QString clearTitle = QStringLiteral("Clear Displayed Data");
const std::string blanks40(40, ' ');

// Adds nothing to the shared fixture; it gives the plain tests a suite name of their own, apart
// from the two parameterized suites, which derive from the same base.
class CompPartsWindow : public test::CompPartsFixture
{};

// Fills each field with a value that exercises its conversion, writes once, and then reads the
// item back by offset: name 0, type 40, maker 42, dates 82 and 92, values 102 and 110, description
// 118. A change to the item layout has to show up here first.
TEST_F(CompPartsWindow, ANewItemIsStoredFieldByField)
{
    open({});
    EXPECT_EQ(record(), QStringLiteral("New File"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Computer Collection Manager (Parts.CKP)"));
    // With no item in the collection there is nothing to step to, so both buttons start disabled.
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    type(&w(), "txtName", QStringLiteral("Disk II Controller"));
    w().cmbType->setCurrentIndex(2); // Peripheral
    w().cmbManu->setEditText(QStringLiteral("Homebrew Électronique Co."));
    // Sixteen characters for a field of ten: the file must end up with "1978-06-01", and the rest
    // must not spill into the purchase date that follows at offset 92.
    type(&w(), "txtManDate", QStringLiteral("1978-06-01 or so"));
    type(&w(), "txtPurDate", QStringLiteral("3/12/90"));
    type(&w(), "txtPurVal", QStringLiteral("12.50"));
    // Currency keeps four decimals, so this is two of its smallest units below zero; it checks the
    // sign as well as the last decimal place.
    type(&w(), "txtCurVal", QStringLiteral("-0.0002"));
    w().txtDesc->setPlainText(QStringLiteral("Two drives.\nSlot 6."));
    click(&w(), "cmdWrite");

    const ByteVector bytes = file();
    // Header plus one item. This is an ASSERT because the slices below need both records to be
    // there.
    ASSERT_EQ(bytes.size(), 2 * test::partsLength);
    // The header starts with the item count, a second 16-bit number, and a stamp padded with
    // blanks to eight characters.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(1) + test::bytesOf("1.0.0   "));
    const ByteVector item = test::partsItem(bytes, 1);
    EXPECT_EQ(test::slice(item, 0, 40), test::bytesOf("Disk II Controller" + std::string(22, ' ')));
    EXPECT_EQ(test::slice(item, 40, 2), (ByteVector{0x02, 0x00}));
    // The accented letter takes the single byte C9 here, so the text is 25 bytes and 15 blanks
    // fill the field to 40. Two bytes for that letter would shift the padding.
    EXPECT_EQ(test::slice(item, 42, 40), test::bytesOf("Homebrew \xC9lectronique Co." + std::string(15, ' ')));
    EXPECT_EQ(test::slice(item, 82, 10), test::bytesOf("1978-06-01"));
    EXPECT_EQ(test::slice(item, 92, 10), test::bytesOf("3/12/90   "));
    // Amounts are stored as a 64-bit integer of ten-thousandths, low byte first: 12.50 becomes
    // 125000, which is 0x01E848 and so 48 E8 01 followed by zeros.
    EXPECT_EQ(test::slice(item, 102, 8), (ByteVector{0x48, 0xE8, 0x01, 0, 0, 0, 0, 0})); // 125000
    EXPECT_EQ(test::slice(item, 110, 8), test::le64(-2));
    // The box holds a bare line feed but the file gets CR LF: 11 + 2 + 7 = 20 bytes of text, then
    // the first two blanks of the padding.
    EXPECT_EQ(test::slice(item, 118, 22), test::bytesOf("Two drives.\r\nSlot 6.  "));
    // Offset 20117 is the last byte of the item (118 + 20000 - 1), so the blanks must run to the
    // very end of the description.
    EXPECT_EQ(test::slice(item, 20117, 1), test::bytesOf(" "));

    // The new item is current: the box keeps "New File", a second Write
    // rewrites it rather than adding another.
    EXPECT_EQ(record(), QStringLiteral("New File"));
    // Writing a new item makes it the current one, which is what turns the second Write below into
    // a rewrite. Without this the file would grow by one item per press.
    EXPECT_EQ(w().currentItem(), 1);
    EXPECT_EQ(partName(), QStringLiteral("Disk II Controller"));
    type(&w(), "txtName", QStringLiteral("Disk II Card"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file().size(), 2 * test::partsLength);
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(1));
    // The shorter name must be padded over the old one; otherwise the tail of "Controller" would
    // stay in the field.
    EXPECT_EQ(test::slice(test::partsItem(file(), 1), 0, 40), test::bytesOf("Disk II Card" + std::string(28, ' ')));
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

// Opens items with a full set of fields, with no part type, and with a type outside the list, and
// checks that showing and writing them loses nothing that the window can represent.
TEST_F(CompPartsWindow, AnItemIsShownAsStoredAndWrittenBackUnchanged)
{
    const Part full = Part()
                          .name("1541 Disk Drive")
                          .type(2)
                          .maker("Commodore (CBM)")
                          .madeOn("1982")
                          .boughtOn("12/24/85")
                          .purchase(2499900)
                          .current(-5000)
                          .description("Single-sided.\r\nSerial bus.");
    // The list has four entries at positions 0 to 3, so 2 is "Peripheral", -1 stands for no entry,
    // and 7 lies beyond the end.
    open({full, Part::written("Loose board").type(-1).maker("Homebrew"), Part::written("Odd").type(7)});
    EXPECT_EQ(record(), QStringLiteral("1"));
    EXPECT_FALSE(w().txtRecord->isEnabled());
    EXPECT_EQ(w().txtName->text(), QStringLiteral("1541 Disk Drive"));
    EXPECT_EQ(w().cmbType->currentText(), QStringLiteral("Peripheral"));
    EXPECT_EQ(w().cmbManu->currentText(), QStringLiteral("Commodore (CBM)"));
    EXPECT_EQ(w().txtManDate->text(), QStringLiteral("1982"));
    EXPECT_EQ(w().txtPurDate->text(), QStringLiteral("12/24/85"));
    EXPECT_EQ(w().txtPurVal->text(), QStringLiteral("249.99"));
    // -5000 ten-thousandths is -0.5; the display drops trailing zeros, as it does for 2499900,
    // shown as 249.99.
    EXPECT_EQ(w().txtCurVal->text(), QStringLiteral("-0.5"));
    EXPECT_EQ(w().txtDesc->toPlainText(), QStringLiteral("Single-sided.\nSerial bus."));
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // Write Data over a shown item stores what was read, CR LF included.
    const ByteVector before = file();
    // The round trip covers the conversions in both directions: the amounts go from integer to
    // text and back, and the line feed in the box becomes CR LF again. One differing byte anywhere
    // in the file fails the comparison.
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);
    click(&w(), "cmdNext");
    EXPECT_EQ(w().cmbType->currentIndex(), -1);
    EXPECT_TRUE(w().cmbType->currentText().isEmpty());
    EXPECT_EQ(w().cmbManu->currentText().trimmed(), QStringLiteral("Homebrew"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);

    // A position that names no entry shows none and is written back as none.
    click(&w(), "cmdNext");
    EXPECT_EQ(w().cmbType->currentIndex(), -1);
    click(&w(), "cmdWrite");
    // The stored 7 does not survive this write: with no entry selected the field is written as -1,
    // the same value as for an item that never had a type.
    EXPECT_EQ(test::slice(test::partsItem(file(), 3), 40, 2), test::le16(-1));

    // A text typed into the part type list is stored as the entry it names;
    // one that names none is refused by name, nothing written.
    const ByteVector third = file();
    // Starts from a valid entry on purpose. If the old position 1 were written instead of the
    // typed text being looked up, the file would change and the comparison with third would fail.
    w().cmbType->setCurrentIndex(1);
    w().cmbType->lineEdit()->clear();
    // Goes through key events on the inner line edit, as a user would, so the text changes without
    // an entry being picked from the list.
    QTest::keyClicks(w().cmbType->lineEdit(), QStringLiteral("Computer"));
    script.expectMessage(QStringLiteral("The Part Type \"Computer\" is none of the list's entries; choose one of "
                                        "them or leave the box empty. Nothing was written."));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), third);
    // A refused write leaves the typed text in place, so that it can be corrected rather than
    // entered again.
    EXPECT_EQ(w().cmbType->currentText(), QStringLiteral("Computer"));
    w().cmbType->lineEdit()->clear();
    QTest::keyClicks(w().cmbType->lineEdit(), QStringLiteral("Peripheral"));
    click(&w(), "cmdWrite");
    // "Peripheral" was only typed, never picked, yet it is stored as its position, 2.
    EXPECT_EQ(test::slice(test::partsItem(file(), 3), 40, 2), test::le16(2));
}

// One step of a walk: the button, then the record box, the part name on
// screen and which buttons are enabled.
struct Step
{
    // Object name of the button to press; the test looks it up with findChild, so it must match
    // the name set in the window.
    const char* button;
    const char* record;
    const char* name;
    // The two flags are the state after the press, not before it. A step that presses a button
    // therefore needs the step before it to have left that button enabled.
    bool previous;
    bool next;
};

// One row of the table: a collection of count items, opened on item 1, and the presses made on it
// in order.
struct Walk
{
    const char* name;
    int count;
    // Starts the walk from an empty form with no current item, instead of from item 1.
    bool cleared; // Clear Data on item 1 before the steps
    std::vector<Step> steps;
};

// googletest finds this overload through the namespace of Walk, so it must stay beside the type.
// Without it a failing row would be printed as raw bytes instead of by name.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class CompPartsWalk : public test::CompPartsFixture, public ::testing::WithParamInterface<Walk>
{};

// Replays the steps of one row and checks the screen after each press, so a failure names the
// button that was pressed last.
TEST_P(CompPartsWalk, StepsWithoutWrapping)
{
    const Walk& c = GetParam();
    open(test::parts(c.count));
    if (c.cleared)
        clearData();
    // Taken after the optional Clear Data. The comparison at the end then shows that moving
    // between items writes nothing to the file.
    const ByteVector before = file();
    for (const Step& s : c.steps) {
        auto* button = w().findChild<QPushButton*>(QString::fromLatin1(s.button));
        // Clicking a disabled button does nothing in Qt, so without this check a wrong row would
        // fail later with a misleading message about the item shown.
        ASSERT_TRUE(button->isEnabled()) << s.button;
        button->click();
        EXPECT_EQ(record(), QString::fromLatin1(s.record)) << s.button;
        EXPECT_EQ(partName(), QString::fromLatin1(s.name)) << s.button;
        EXPECT_EQ(w().cmdPrev->isEnabled(), s.previous) << s.button;
        EXPECT_EQ(w().cmdNext->isEnabled(), s.next) << s.button;
    }
    EXPECT_EQ(file(), before);
}

// Reaching an end does not disable the button; pressing it once more there does. With three items,
// Previous from item 2 shows item 1 and stays enabled, and the next press keeps item 1 and
// disables it. From a cleared form, Next goes to item 1, since the current item counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CompPartsWalk,
    ::testing::Values(Walk{"NextThenPreviousOnThreeItems",
                           3,
                           false,
                           {{"cmdNext", "2", "Part 2", true, true},
                            {"cmdPrev", "1", "Part 1", true, true},
                            {"cmdPrev", "1", "Part 1", false, true}}},
                      // Next stays enabled on the last item until it is pressed there.
                      Walk{"NextOnTheLastItemOnlyDisablesItself",
                           2,
                           false,
                           {{"cmdNext", "2", "Part 2", true, true}, {"cmdNext", "2", "Part 2", true, false}}},
                      Walk{"NextFromANewItemShowsItemOne", 3, true, {{"cmdNext", "1", "Part 1", false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows Clear Data from refusal to the write after it. The form must be emptied without touching
// the file, and the next Write must append an item instead of replacing the one that was on
// screen.
TEST_F(CompPartsWindow, ClearDataAsksAndAWriteAfterItAddsOneItemAtTheEnd)
{
    open(test::parts(3));
    click(&w(), "cmdNext");
    // Cancel is followed by a second box, "Aborted", so both must be expected before the one
    // click.
    script.expectMessage(QStringLiteral("Do you really want to clear the data?"), clearTitle, ui::Answer::Cancel,
                         ui::Buttons::OkCancel);
    script.expectMessage(QStringLiteral("Aborted"), clearTitle);
    click(&w(), "cmdClear");
    EXPECT_EQ(record(), QStringLiteral("2"));
    EXPECT_EQ(partName(), QStringLiteral("Part 2"));

    clearData();
    EXPECT_EQ(record(), QStringLiteral("New Record"));
    // 0 means that no stored item is current, since items are numbered from 1. The next Write
    // relies on it to add instead of overwriting item 2.
    EXPECT_EQ(w().currentItem(), 0);
    for (const char* box : {"txtName", "txtPurVal", "txtCurVal", "txtPurDate", "txtManDate"})
        EXPECT_TRUE(text(&w(), box).isEmpty()) << box;
    EXPECT_TRUE(w().cmbType->currentText().isEmpty());
    EXPECT_TRUE(w().cmbManu->currentText().isEmpty());
    EXPECT_TRUE(w().txtDesc->toPlainText().isEmpty());
    EXPECT_TRUE(w().cmdPrev->isEnabled()); // Clear Data leaves the buttons alone
    // Clearing affects the form alone; item 2 is still in the file as it was.
    EXPECT_EQ(file(), test::partsFile(test::parts(3)));

    type(&w(), "txtName", QStringLiteral("Added"));
    click(&w(), "cmdWrite");
    ByteVector bytes = file();
    // Three items were there, one is added, and the header takes a record of its own: 5 in all.
    ASSERT_EQ(bytes.size(), 5 * test::partsLength);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(4) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::partsItem(bytes, 4), Part::written("Added").bytes);
    EXPECT_EQ(record(), QStringLiteral("New Record"));
    // The record box still says "New Record" although the item now has number 4. Which item a
    // Write goes to follows currentItem, not the text in the box.
    EXPECT_EQ(w().currentItem(), 4);

    // A second Write on the same form must replace item 4 and leave the count at 4.
    type(&w(), "txtName", QStringLiteral("Added again"));
    click(&w(), "cmdWrite");
    bytes = file();
    ASSERT_EQ(bytes.size(), 5 * test::partsLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(4));
    EXPECT_EQ(test::partsItem(bytes, 4), Part::written("Added again").bytes);
    // Item 2 was on screen when the form was cleared, so it is the one a mistaken overwrite would
    // have hit.
    EXPECT_EQ(test::partsItem(bytes, 2), Part::written("Part 2").bytes);
}

// Covers both kinds of write, a rewrite of an existing item and an added one. The count may rise
// from 1 to 2, but the other header values must come from the opened file and not from the running
// program.
TEST_F(CompPartsWindow, WritesKeepTheHeaderAsHeld)
{
    // The stamp and revision the file was last written with stay.
    open(test::parts(1), -1, "0.9.1   ");
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::slice(file(), 0, 12), test::le16(1) + test::le16(1) + test::bytesOf("0.9.1   "));
    clearData();
    type(&w(), "txtName", QStringLiteral("Another"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::slice(file(), 0, 12), test::le16(2) + test::le16(1) + test::bytesOf("0.9.1   "));
}

// Two limits meet here: 20000 characters in the stored field and 32767 in the box. Text between
// them may be typed, and is cut only after the user agrees at Write.
TEST_F(CompPartsWindow, TheDescriptionTakesTwentyThousandCharactersStoredAndMoreWhileTyping)
{
    open({});
    QString typed;
    // The repeating ten letters make a shifted or misplaced cut visible, which a run of one letter
    // would hide.
    for (int i = 0; i < 25000; ++i)
        typed += QChar(u"abcdefghij"[i % 10]);
    w().txtDesc->setPlainText(typed);
    EXPECT_EQ(w().txtDesc->toPlainText(), typed);
    script.expectQuestion(QStringLiteral("The Description holds 25000 characters; its field holds 20000. Cut it to "
                                         "20000 characters and write?"),
                          ui::applicationTitle, ui::Answer::Yes);
    click(&w(), "cmdWrite");
    const ByteVector item = test::partsItem(file(), 1);
    EXPECT_EQ(test::slice(item, 118, 20000), test::bytesOf(typed.left(20000).toStdString()));
    // The box is cut together with the file, so the screen shows what was stored and a further
    // Write has no reason to ask again.
    EXPECT_EQ(w().txtDesc->toPlainText(), typed.left(20000));

    // While typing the box stops at 32 767 characters, a line break counting two.
    w().txtDesc->setPlainText(QString(32760, QLatin1Char('x')));
    // Seven of the eight keys fit, 32760 + 7 = 32767; the eighth is dropped with a single beep and
    // no message.
    QTest::keyClicks(w().txtDesc, QStringLiteral("12345678"));
    EXPECT_EQ(w().txtDesc->toPlainText().size(), 32767);
    EXPECT_EQ(script.beeps, 1);
    w().txtDesc->setPlainText(QString(32766, QLatin1Char('x')));
    w().txtDesc->moveCursor(QTextCursor::End);
    // The line break counts two and the letter one, so 32766 + 3 = 32769. A paste that does not
    // fit is refused whole, not shortened to the one character that would still fit.
    QGuiApplication::clipboard()->setText(QStringLiteral("\nz"));
    script.expectMessage(QStringLiteral("The Description box holds at most 32767 characters; with the text pasted it "
                                        "would hold 32769. Nothing was pasted."));
    QTest::keyClick(w().txtDesc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().txtDesc->toPlainText(), QString(32766, QLatin1Char('x')));
}

// Two hundred lines are far more than the box can show at once, so the scroll bar must appear
// without the user having to click into the text.
TEST_F(CompPartsWindow, ALongDescriptionIsShownWithAScrollBar)
{
    QString lines;
    for (int i = 1; i <= 200; ++i)
        lines += QStringLiteral("Line %1 of the manual's notes\r\n").arg(i);
    open({Part::written("Manual").description(lines.toStdString())});
    // Lets Qt deliver the pending layout and show events first; the visibility and range of the
    // scroll bar depend on them.
    QApplication::processEvents();
    QScrollBar* bar = w().txtDesc->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(w().txtDesc->toPlainText().startsWith(QStringLiteral("Line 1 of the manual's notes\nLine 2")));
}

// The largest Currency value is 2^63 - 1 ten-thousandths, 922337203685477.5807. Both amounts in
// the table exceed it, one with sixteen digits and one with only fifteen, so counting digits would
// not be enough to refuse them.
TEST_F(CompPartsWindow, AValueBeyondCurrencyIsToldAndNothingIsWritten)
{
    open(test::parts(1));
    const ByteVector before = file();
    struct
    {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtPurVal", "1000000000000000",
         "The Purchase Value \"1000000000000000\" is too large to be stored. Nothing was written."},
        {"txtCurVal", "999999999999999",
         "The Current Value \"999999999999999\" is too large to be stored. Nothing was written."},
    };
    // Each amount is tried twice, first on an existing item and then on a cleared form, because
    // rewriting and adding must both stop before anything is changed.
    for (const auto& c : cases) {
        openPath();
        type(&w(), "txtName", QStringLiteral("Changed"));
        type(&w(), c.box, QString::fromLatin1(c.text));
        script.expectMessage(QString::fromLatin1(c.message));
        click(&w(), "cmdWrite");
        EXPECT_EQ(file(), before);
        EXPECT_EQ(text(&w(), c.box), QString::fromLatin1(c.text));
        EXPECT_EQ(partName(), QStringLiteral("Changed"));
        // The bytes held in memory must keep the old name as well. If the refused write had
        // already put "Changed" there, a later write could carry it into the file.
        EXPECT_EQ(test::slice(ByteVector(shared().compParts.bytes.begin(), shared().compParts.bytes.end()), 0, 40),
                  test::bytesOf("Part 1" + std::string(34, ' ')));
        // The refused edit is still unsaved, so clearing first asks whether to write it. The
        // answer No discards it and lets Clear Data go on.
        script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                             ui::Buttons::YesNoCancel);
        clearData();
        type(&w(), c.box, QString::fromLatin1(c.text));
        script.expectMessage(QString::fromLatin1(c.message));
        click(&w(), "cmdWrite");
        EXPECT_EQ(file(), before);
        // The refused add must not leave an item number behind, or the next Write would take the
        // form for an existing item.
        EXPECT_EQ(w().currentItem(), 0);
    }
    // The largest amount Currency holds is stored.
    openPath();
    // The largest 64-bit integer comes out as FF seven times and then 7F. A double cannot hold
    // that many digits exactly, so these bytes also show that the amount is converted without such
    // a detour.
    type(&w(), "txtCurVal", QStringLiteral("922337203685477.5807"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::slice(test::partsItem(file(), 1), 110, 8),
              (ByteVector{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST_F(CompPartsWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // Only a header is written, claiming 32766 items with no records behind it. That is enough,
    // because the limit is judged by the count, and it spares the test a file of several hundred
    // megabytes.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::partsLength));
    openPath();
    const ByteVector before = file();
    // Makes the next Write an addition; the limit concerns new items only.
    clearData();
    type(&w(), "txtName", QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(partName(), QStringLiteral("One too many"));
    EXPECT_EQ(w().currentItem(), 0);

    open(test::parts(1));
    // A folder under the collection's name makes the write fail whatever rights the test runs
    // with, which a read-only file would not guarantee.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    type(&w(), "txtName", QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdWrite");
    // After a failed write the typed name stays on screen, and so does the item number, so the
    // user can try again once the cause is gone.
    EXPECT_EQ(partName(), QStringLiteral("Typed"));
    EXPECT_EQ(record(), QStringLiteral("1"));
}

// One answer to the New prompt and its outcome. A row with a message has no file, since a refused
// name changes nothing.
struct NewName
{
    const char* name;
    // nullopt is Cancel, while an empty string is OK pressed on an empty box. They are kept apart
    // because they arrive differently, though both leave the collection as it was.
    std::optional<QString> answer;
    const char* message; // nullptr when none
    const char* file;    // the collection it names; nullptr when nothing changes
};

// Prints the row by its name in test output; like the overload for Walk, it must be in the
// namespace of its type to be found.
void PrintTo(const NewName& n, std::ostream* os)
{
    *os << n.name;
}

class CompPartsNew : public test::CompPartsFixture, public ::testing::WithParamInterface<NewName>
{};

TEST_P(CompPartsNew, NamesTheNewCollection)
{
    const NewName& c = GetParam();
    open(test::parts(2));
    // Moves off item 1, so that a collection reopened by mistake after a refused name would show
    // as a jump back from item 2.
    click(&w(), "cmdNext");
    script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"), c.answer,
                       QString());
    if (c.message)
        script.expectMessage(QString::fromUtf8(c.message));
    trigger(&w(), "NewFile");
    const std::vector<std::string> files = {"Parts.CKP"};
    if (!c.file) {
        EXPECT_EQ(shared().currentPath, path);
        EXPECT_EQ(record(), QStringLiteral("2"));
        EXPECT_EQ(partName(), QStringLiteral("Part 2"));
        // The folder must still hold the one original file; a refused name may not leave an empty
        // or partial file behind.
        EXPECT_EQ(test::namesIn(dir.path()), files);
        return;
    }
    // Nothing is written before the first Write, which creates the file.
    const std::string made = dir.file(c.file);
    // The new path is current at once, although no file exists there yet; the first Write depends
    // on it to know where to create one.
    EXPECT_EQ(shared().currentPath, made);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Computer Collection Manager (%1)").arg(QString::fromLatin1(c.file)));
    EXPECT_EQ(record(), QStringLiteral("New File"));
    EXPECT_TRUE(w().txtName->text().isEmpty());
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_EQ(test::namesIn(dir.path()), files);
    type(&w(), "txtName", QStringLiteral("First"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::readFile(made), test::partsFile({Part::written("First")}));
    // The collection that was open before must not receive the new item.
    EXPECT_EQ(file(), test::partsFile(test::parts(2)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompPartsNew,
    ::testing::Values(NewName{"TheEndingIsAdded", QStringLiteral("PARTS"), nullptr, "PARTS.CKP"},
                      NewName{"AnEndingInAnyCaseIsKept", QStringLiteral("spares.ckp"), nullptr, "spares.ckp"},
                      NewName{"AnotherEndingGetsItsOwn", QStringLiteral("old.txt"), nullptr, "old.txt.CKP"},
                      NewName{"Cancelled", std::nullopt, nullptr, nullptr},
                      NewName{"Empty", QString(), nullptr, nullptr},
                      NewName{"ASlash", QStringLiteral("a/b"), "The collection name must not contain \"/\".", nullptr},
                      NewName{"ANul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                              "The collection name must not contain a NUL character.", nullptr},
                      NewName{"ADot", QStringLiteral("."), "\".\" cannot be used as a collection name.", nullptr},
                      NewName{"TwoDots", QStringLiteral(".."), "\"..\" cannot be used as a collection name.", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Asks for the same existing name twice, answering No and then Yes. The first round must leave the
// three items intact, since the second needs them there to delete.
TEST_F(CompPartsWindow, NewWithTheNameOfAnExistingCollectionAsksFirst)
{
    const std::string spares = dir.file("Spares.CKP");
    test::writeFile(spares, test::partsFile(test::parts(3)));
    open(test::parts(1));
    // No: the collection is kept and opens as it is.
    script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                       QStringLiteral("Spares"));
    script.expectQuestion(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                          ui::Answer::No);
    trigger(&w(), "NewFile");
    EXPECT_EQ(shared().currentPath, spares);
    EXPECT_EQ(record(), QStringLiteral("1"));
    EXPECT_TRUE(w().cmdNext->isEnabled());
    EXPECT_EQ(test::readFile(spares), test::partsFile(test::parts(3)));

    // Yes: it is deleted, and the name starts afresh.
    script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                       QStringLiteral("Spares"));
    script.expectQuestion(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                          ui::Answer::Yes);
    trigger(&w(), "NewFile");
    // The deletion happens on the answer itself, not at the first Write, so leaving now would
    // leave no file under that name.
    EXPECT_FALSE(std::filesystem::exists(spares));
    EXPECT_EQ(record(), QStringLiteral("New File"));
    type(&w(), "txtName", QStringLiteral("Spare fan"));
    click(&w(), "cmdWrite");
    // A collection of exactly one item: nothing of the three earlier ones may remain after it.
    EXPECT_EQ(test::readFile(spares), test::partsFile({Part::written("Spare fan")}));
}

// Leaving writes the header once more, by the menu entry as well as by the close box, and both
// must give the same file.
TEST_F(CompPartsWindow, ExitAndTheCloseBoxWriteTheHeaderAsHeld)
{
    open(test::parts(2), -1, "0.9.1   ");
    const ByteVector held = file();
    // Something else changed the header meanwhile: leaving puts back the
    // revision and stamp the window holds, but never a count below the one
    // another program raised.
    ByteVector expected = held;
    // Low byte of the count; the high byte is 0 already. The other bytes stay as held, so the file
    // must come back with count 7, second number 1 and stamp "0.9.1".
    expected[0] = 7;
    for (bool closeBox : {false, true}) {
        openPath();
        // Replaces the header behind the window's back and keeps the two items, so any difference
        // in the result comes from the header that is written on leaving.
        test::writeFile(path, test::headerRecord(7, 3, "xxxxxxxx", test::partsLength) +
                                  test::slice(held, test::partsLength, 2 * test::partsLength));
        if (closeBox)
            w().close();
        else
            trigger(&w(), "ExitCollect");
        EXPECT_FALSE(w().isVisible());
        EXPECT_TRUE(Forms::get().launcher().isVisible());
        EXPECT_EQ(file(), expected);
        // Hides the launcher again, so that the second round proves its own way out brings it
        // back.
        Forms::get().launcher().hide();
    }
    // A name given by New and never written stays without a file.
    openPath();
    script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                       QStringLiteral("Never"));
    trigger(&w(), "NewFile");
    trigger(&w(), "ExitCollect");
    // Leaving must not write a header for a name that has no file, or an empty collection would
    // appear in the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Never.CKP")));
}

// Delete asks, writes the deleted marker over the item and is undone to the byte.
TEST_F(CompPartsWindow, DeleteAsksMarksTheItemAndIsUndone)
{
    open({Part::written("Joystick").maker("Atari").purchase(195000), Part::written("Modem")});
    const ByteVector before = file();
    const QString question = QStringLiteral("Do you really want to delete this?!");
    script.expectQuestion(question, w().windowTitle(), ui::Answer::No);
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), before);

    script.expectQuestion(question, w().windowTitle(), ui::Answer::Yes);
    click(&w(), "cmdDelete");
    // The marked item is the word padded to the 40 characters of the name, followed by zero bytes
    // to the end. The zeros cover the type, amounts and description too, unlike a written item,
    // whose text is padded with blanks.
    ByteVector marked(test::partsLength, 0);
    const std::string marker = "DELETED" + std::string(33, ' ');
    std::copy(marker.begin(), marker.end(), marked.begin());
    EXPECT_EQ(test::partsItem(file(), 1), marked);
    EXPECT_EQ(test::partsItem(file(), 2), test::partsItem(before, 2));
    // Deleting does not close the gap: the item keeps its place, so item 2 keeps its number.
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(2)); // the count stays
    EXPECT_EQ(partName(), QStringLiteral("DELETED"));
    // The caption names the item, so the user can tell what Undo will bring back.
    EXPECT_EQ(w().Undo->text(), QStringLiteral("&Undo Delete of item 1"));
    trigger(&w(), "Undo");
    // Undo must restore the whole item, the overwritten maker and amount included, not just the
    // name.
    EXPECT_EQ(file(), before);
    EXPECT_EQ(partName(), QStringLiteral("Joystick"));
}

// Export Data writes one line per item with the kind's fields.
TEST_F(CompPartsWindow, ExportDataWritesEveryItemsFields)
{
    // The first item sets every field and the second only its name, so the export shows both real
    // values and what empty fields turn into.
    open({Part::written("Joystick")
              .type(2)
              .maker("Atari")
              .madeOn("1982")
              .boughtOn("12/24/85")
              .purchase(195000)
              .current(-5000)
              .description("Two buttons.\r\nCable."),
          Part::written("Modem")});
    const std::string out = dir.file("parts.csv");
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    // Every value is quoted, numbers too. The type appears as its list text instead of its
    // position, and is empty when none is set; 195000 is written as 19.5 and an amount of zero as
    // 0. The CR LF inside the description stays within its quotes, while the one after the closing
    // quote ends the line.
    EXPECT_EQ(test::readText(out), "\"Joystick\",\"Peripheral\",\"Atari\",\"1982\",\"12/24/85\",\"19.5\",\"-0.5\","
                                   "\"Two buttons.\r\nCable.\"\r\n"
                                   "\"Modem\",\"\",\"\",\"\",\"\",\"0\",\"0\",\"\"\r\n");
    EXPECT_EQ(record(), QStringLiteral("1"));

    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About Computer Collection Manager"));
    trigger(&w(), "AboutPrgrm");
    EXPECT_TRUE(w().CompContents->isEnabled()); // the manual
}

// Reaches the window by the two ways from the launcher, opening an existing collection and making
// a new one, with a cancelled Open in between.
TEST_F(CompPartsWindow, OpensFromOpenCollectionAndNewCollection)
{
    // New Collection makes its file in this folder, which is why Cards.CKP is looked for in the
    // test's directory further down.
    shared().collectionFolder = dir.path().string();
    test::writeFile(dir.file("spares.ckp"), test::partsFile(test::parts(2)));
    Forms::get().launcher().show();
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("spares.ckp")));
    Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("O"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(shared().subKind, 0);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Computer Collection Manager (spares.ckp)"));
    EXPECT_EQ(record(), QStringLiteral("1"));
    EXPECT_EQ(partName(), QStringLiteral("Part 1"));

    // Open from the window: a cancel leaves it as it was.
    script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
    // nullopt stands for a cancelled file dialog.
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(record(), QStringLiteral("1"));

    // From New Collection: the header of a new, empty collection.
    w().hide();
    Forms::get().launcher().show();
    Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("N"));
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[9]->click(); // Computer Collection
    dialog.txtColName->setText(QStringLiteral("Cards"));
    click(&dialog, "cmdNew");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Computer Collection Manager (Cards.CKP)"));
    EXPECT_EQ(record(), QStringLiteral("New File"));
    EXPECT_TRUE(w().txtName->text().isEmpty()); // nothing left from the other collection
    EXPECT_FALSE(w().cmdNext->isEnabled());
    // The dialog writes a header with count 0 straight away. The window's own New differs: there
    // no file exists until the first Write.
    EXPECT_EQ(test::readFile(dir.file("Cards.CKP")), test::headerRecord(0, 1, "1.0.0   ", test::partsLength));
    type(&w(), "txtName", QStringLiteral("Card"));
    click(&w(), "cmdWrite");
    // The first Write raises the count in the existing header from 0 to 1 and adds the item behind
    // it.
    EXPECT_EQ(test::readFile(dir.file("Cards.CKP")), test::partsFile({Part::written("Card")}));
}

// Opening a path with no file behind it is not an error: the window shows an empty form, and only
// Write creates the file.
TEST_F(CompPartsWindow, AMissingFileIsCreatedByTheFirstWrite)
{
    openPath();
    EXPECT_EQ(record(), QStringLiteral("New File"));
    EXPECT_FALSE(std::filesystem::exists(path));
    type(&w(), "txtName", QStringLiteral("First"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), test::partsFile({Part::written("First")}));
}

// The description box takes keys for itself, so the test checks which ones it keeps and which ones
// must still reach the buttons and menus.
TEST_F(CompPartsWindow, KeysReachTheirControlsFromTheDescriptionBox)
{
    open(test::parts(1));
    // Focus and shortcuts follow the active window, and a test cannot count on the window system
    // to activate it.
    QApplication::setActiveWindow(&w());
    // Enter makes a new line in the description; elsewhere it writes.
    w().txtDesc->setFocus();
    w().txtDesc->clear();
    QTest::keyClicks(w().txtDesc, QStringLiteral("one"));
    QTest::keyClick(w().txtDesc, Qt::Key_Return);
    QTest::keyClicks(w().txtDesc, QStringLiteral("two"));
    EXPECT_EQ(w().txtDesc->toPlainText(), QStringLiteral("one\ntwo"));
    // Enter in the description must not have reached the default Write button.
    EXPECT_EQ(file(), test::partsFile(test::parts(1)));

    // A button's accelerator from the description box (the button clicks a moment later).
    QTest::keyClick(w().txtDesc, Qt::Key_W, Qt::AltModifier);
    // Polls for up to two seconds because the click comes later than the key. The wait is on the
    // file itself, so it ends only once the write has happened.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return test::slice(test::partsItem(file(), 1), 118, 10) == test::bytesOf("one\r\ntwo  "); }, 2000));

    w().txtName->setFocus();
    type(&w(), "txtName", QStringLiteral("By Enter"));
    QTest::keyClick(w().txtName, Qt::Key_Return);
    EXPECT_EQ(test::slice(test::partsItem(file(), 1), 0, 8), test::bytesOf("By Enter"));
    w().cmbManu->setFocus();
    w().cmbManu->setEditText(QString());
    QTest::keyClicks(w().cmbManu->lineEdit(), QStringLiteral("Sinclair"));
    QTest::keyClick(w().cmbManu->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(test::slice(test::partsItem(file(), 1), 42, 40), test::bytesOf("Sinclair" + std::string(32, ' ')));
    // An editable QComboBox adds typed text to its list on Enter by default. The count of 11 shows
    // that this is switched off here, while the text is still stored.
    EXPECT_EQ(w().cmbManu->count(), 11); // a typed maker is not added to the list

    // A menu's accelerator from the description box opens the menu.
    for (QMenu* menu : {w().FileMenu, w().EditMenu, w().PrintMenu, w().HelpMenu}) {
        // Opening a menu can take the activation and focus away, so both are set again for each
        // menu.
        QApplication::setActiveWindow(&w());
        w().txtDesc->setFocus();
        const QString caption = menu->title();
        // Takes the key from the caption, the letter after the ampersand: "P&rint" gives r, not P.
        // A changed caption is then tested with its new key.
        const QChar key = caption[caption.indexOf(QLatin1Char('&')) + 1];
        QTest::keyClick(w().txtDesc, key.toLatin1(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << caption.toStdString();
        // An open menu would take the next key press itself, so it is closed before the next
        // round.
        menu->hide();
    }
}

// Holds names and captions to fixed tables. The names matter beyond this test, since the others
// find buttons, boxes and menu entries by them.
TEST_F(CompPartsWindow, EveryControlAndMenuEntryHasItsNameAndCaption)
{
    open({});
    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrev", "&Previous"},
                    {"cmdNext", "&Next"},
                    {"cmdWrite", "&Write"},
                    {"cmdDelete", "&Delete"},
                    {"cmdClear", "&Clear Data"},
                    {"lblName", "Part Name:"},
                    {"lblRecord", "Record Number:"},
                    {"lblType", "Part Type:"},
                    {"lblManu", "Manufacturer:"},
                    {"lblPurVal", "Purchase Value:"},
                    {"lblCurVal", "Current Value:"},
                    {"lblPurDate", "Purchase Date:"},
                    {"lblManDate", "Manufacture Date:"},
                    {"lblDesc", "Description"}};
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    // Being the default button is what makes Enter in a single-line box write the item.
    EXPECT_TRUE(w().cmdWrite->isDefault());
    auto entries = [](QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    // The order is part of the file format, because an item stores the position of its type. An
    // entry inserted before "Peripheral" would change what every stored 2 means. The makers below
    // are stored as text and have no such tie.
    EXPECT_EQ(entries(w().cmbType), (QStringList{"Card", "Interface", "Peripheral", "RAM Add-On"}));
    EXPECT_EQ(entries(w().cmbManu),
              (QStringList{"Apple Computers", "Atari, Inc.", "Coleco", "Commodore (CBM)", "Franklin", "IBM", "Mattel",
                           "Radio Shack (RS)", "Tandy", "Tandy Radio Shack (TRS)", "Texas Instruments (TI)"}));
    EXPECT_TRUE(w().cmbType->isEditable());
    EXPECT_TRUE(w().cmbManu->isEditable());
    EXPECT_EQ(w().txtDesc->objectName(), QStringLiteral("txtDesc"));
    struct
    {
        const char* menu;
        const char* caption;
        // Entries in menu order, as name and caption. The empty pair is the separator, which is an
        // action too and has neither.
        std::vector<std::pair<const char*, const char*>> entries;
    } menus[] = {{"FileMenu",
                  "&File",
                  {{"NewFile", "&New"},
                   {"OpenFile", "&Open"},
                   {"ImportData", "&Import..."},
                   {"ConvertUnicode", "Convert to &Unicode..."},
                   {"RecentCollections", "&Recent Collections"},
                   {"ExitCollect", "E&xit"}}},
                 {"EditMenu",
                  "&Edit",
                  {{"Undo", "&Undo"}, {"Redo", "&Redo"}, {"", ""}, {"SortColl", "S&ort"}, {"SearchColl", "S&earch"}}},
                 {"PrintMenu",
                  "P&rint",
                  {{"SetupPrinter", "&Setup Printer"},
                   {"PrintList", "&Print List"},
                   {"PrintPreview", "Print Pre&view"},
                   {"ExportData", "&Export Data"}}},
                 {"HelpMenu", "&Help", {{"AboutPrgrm", "&About"}, {"CompContents", "&Contents"}}}};
    for (const auto& m : menus) {
        auto* menu = w().findChild<QMenu*>(QString::fromLatin1(m.menu));
        // Stops here if the menu is not found, since the lines below use the pointer.
        ASSERT_NE(menu, nullptr) << m.menu;
        EXPECT_EQ(menu->title(), QString::fromLatin1(m.caption));
        QStringList names, captions;
        for (QAction* a : menu->actions()) {
            names << a->objectName();
            captions << a->text();
            // Import, Undo and Redo, which every manager window has, are the entries with a shortcut.
            const QKeySequence shortcut =
                a->objectName() == QStringLiteral("ImportData") ? QKeySequence(Qt::CTRL | Qt::Key_I)
                : a->objectName() == QStringLiteral("Undo")     ? QKeySequence(Qt::CTRL | Qt::Key_Z)
                : a->objectName() == QStringLiteral("Redo")     ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
                                                                : QKeySequence();
            EXPECT_EQ(a->shortcut(), shortcut) << a->objectName().toStdString();
        }
        QStringList wantNames, wantCaptions;
        for (const auto& [name, caption] : m.entries) {
            wantNames << QString::fromLatin1(name);
            wantCaptions << QString::fromLatin1(caption);
        }
        // Comparing whole lists catches missing, extra and reordered entries alike.
        EXPECT_EQ(names, wantNames);
        EXPECT_EQ(captions, wantCaptions);
    }
}

} // namespace

namespace {

// Enter in a list box that takes typing writes once: a failing write is told once.
TEST_F(CompPartsWindow, EnterInAListBoxWritesOnce)
{
    open(test::parts(2));
    // With a folder in the file's place every attempt to write raises a message, so the number of
    // messages tells how often Enter wrote.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // Enter could be acted on twice, by the list box and by the default Write button. One message
    // is expected for each key press, so a second attempt would meet no expectation.
    for (QComboBox* list : {w().cmbManu, w().cmbType}) {
        script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    }
}

} // namespace

namespace {

// The window's own New File makes the collection as New Collection last chose.
TEST_F(CompPartsWindow, NewFileFollowsTheChoiceOfUnicodeText)
{
    open(test::parts(1));
    // Sets the choice directly, in place of going through the New Collection dialog. The
    // collection already open was made before and must not be affected.
    zov::rememberNewCollectionEncoding(zov::TextEncoding::Utf8);
    script.expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                       QStringLiteral("World"), QString());
    trigger(&w(), "NewFile");
    // A character that a one-byte Western encoding cannot hold, so it can only be stored correctly
    // if the new file really uses UTF-8.
    type(&w(), "txtName", QStringLiteral("\u5742"));
    click(&w(), "cmdWrite");
    const test::ByteVector made = test::readFile(dir.file("World.CKP"));
    // Count 1, then 2 in the second header number, where the collections in the tests above have
    // 1. That number is what sets a UTF-8 collection apart.
    EXPECT_EQ(test::slice(made, 0, 4), (test::ByteVector{1, 0, 2, 0}));
    // One character takes three bytes in UTF-8, and the blank padding starts at the fourth byte.
    // The field is filled by bytes, not by characters.
    EXPECT_EQ(test::slice(made, test::partsLength, 4), test::bytesOf("\xE5\x9D\x82 "));
    // The first collection keeps 1 in its header: the choice applies to new files and does not
    // convert existing ones.
    EXPECT_EQ(test::slice(file(), 0, 4), (test::ByteVector{1, 0, 1, 0}));
}

} // namespace
