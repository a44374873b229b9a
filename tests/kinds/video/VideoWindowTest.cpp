// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoSort.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Tape;
using test::operator+;

namespace {

// Drives the video collection window and its titles window through their named controls, then
// compares labels, boxes and the raw bytes of the collection file. Tests put a prepared file in
// place, open it, arm the scripted answers and then click, since a dialog is answered during the
// click. The file is a header record followed by items of the same length, so a collection of n
// items takes n + 1 records. Both windows share one current item, and the tests follow it through
// writing, deleting, moving and clearing. Opening, leaving, captions and shortcuts are checked as
// well.
const QString deleteTitle = QStringLiteral("ZOV - Music Manager");

// Copies the value as it lies in memory, so the result has the byte order of the machine running
// the test.
ByteVector doubleBytes(double d)
{
    ByteVector b(8);
    std::memcpy(b.data(), &d, 8);
    return b;
}

class VideoWindow : public test::VideoFixture
{};

TEST_F(VideoWindow, ANewItemWithAnEmptyDateIsStoredAsTheFirstOfJanuary1980)
{
    open({});
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Video Collection Manager (Tapes.VKX)"));
    type(&w(), "txtVidTitle", QStringLiteral("Alien"));
    type(&w(), "txtPurPrice", QStringLiteral("12.50"));
    type(&w(), "txtPublisher", QStringLiteral("Fox"));
    w().cmbMediaType->setCurrentIndex(1); // LaserDisc
    w().chkCommercial->setChecked(true);
    titles().txtMovieTitle[0]->setText(QStringLiteral("Alien"));
    // Sixty characters go into a 50-byte slot; the check at offset 502 (52 + 50 * 9) expects the
    // first 50 to be kept and the rest dropped.
    titles().txtMovieTitle[9]->setText(QString(60, QLatin1Char('x')));
    click(&w(), "cmdUpdate");

    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // Adding an item at the end empties both windows for the next one. Filling a deleted slot
    // behaves differently and keeps the text on screen.
    EXPECT_TRUE(w().txtVidTitle->text().isEmpty());
    EXPECT_TRUE(titles().txtMovieTitle[0]->text().isEmpty());
    const ByteVector bytes = file();
    // One header record plus one item. The slices below depend on this size, so a mismatch ends
    // the test.
    ASSERT_EQ(bytes.size(), 2 * test::videoLength);
    // The header starts with the item count and a second number, each 16 bits, then the version
    // text padded with blanks to eight bytes.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(1) + test::bytesOf("1.0.0   "));
    const ByteVector item = test::videoItem(bytes, 1);
    // Text fields are padded with blanks, not zeros: 5 letters and 45 spaces make up the 50 bytes.
    EXPECT_EQ(test::slice(item, 0, 50), test::bytesOf("Alien" + std::string(45, ' ')));
    EXPECT_EQ(test::slice(item, 50, 2), test::le16(1));
    EXPECT_EQ(test::slice(item, 52, 50), test::bytesOf("Alien" + std::string(45, ' ')));
    EXPECT_EQ(test::slice(item, 502, 50), test::bytesOf(std::string(50, 'x')));
    EXPECT_EQ(test::slice(item, 552, 50), test::bytesOf("Fox" + std::string(47, ' ')));
    EXPECT_EQ(test::slice(item, 602, 2), test::le16(1));
    // Prices are 64-bit integers in ten-thousandths: 12.50 * 10000 = 125000. The current price was
    // left empty and is stored as 0.
    EXPECT_EQ(test::slice(item, 604, 8), test::le64(125000));
    EXPECT_EQ(test::slice(item, 612, 8), test::le64(0));
    // Dates are doubles counting days from 30 December 1899, and 29221 is 1 January 1980, the date
    // stored for an empty box.
    EXPECT_EQ(test::slice(item, 620, 8), doubleBytes(29221.0));
    // Spells the same double out in little-endian order, so the file format is pinned
    // independently of doubleBytes().
    EXPECT_EQ(test::slice(item, 620, 8), (ByteVector{0, 0, 0, 0, 0x40, 0x89, 0xDC, 0x40}));
    EXPECT_EQ(test::slice(item, 628, 50), test::bytesOf(std::string(50, ' ')));
}

TEST_F(VideoWindow, AnItemIsShownWithItsDateInTheShortFormAndItsTitlesTrimmed)
{
    // The amounts are in ten-thousandths, so 129900 shows as 12.99 and -5000 as -0.5. Media type 7
    // counts from zero and picks the eighth entry of the list.
    open({Tape::written("Casablanca")
              .publisher("Warner")
              .notes("Classic")
              .movie(1, "Casablanca")
              .purchase(129900)
              .current(-5000)
              .media(7)
              .commercial(1)
              .date(35000.5),                  // 28 October 1995, noon
          Tape::written("Old").date(9133.0)}); // 1 January 1925
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    EXPECT_EQ(w().txtVidTitle->text(), QStringLiteral("Casablanca"));
    EXPECT_EQ(w().txtPublisher->text(), QStringLiteral("Warner"));
    EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Classic"));
    EXPECT_EQ(titles().txtMovieTitle[0]->text(), QStringLiteral("Casablanca"));
    EXPECT_EQ(w().txtPurPrice->text(), QStringLiteral("12.99"));
    EXPECT_EQ(w().txtCurrPrice->text(), QStringLiteral("-0.5"));
    // The half day in 35000.5 is noon, which is why a time follows the date here.
    EXPECT_EQ(w().txtAquireDate->text(), QStringLiteral("10/28/95 12:00 PM"));
    EXPECT_EQ(w().cmbMediaType->currentText(), QStringLiteral("QuickTime (MOV Files)"));
    EXPECT_TRUE(w().chkCommercial->isChecked());
    // The first item disables Previous in this window, although the titles window's button still
    // wraps round.
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // Writing an item back keeps its date, also one a two-digit year cannot name.
    const ByteVector before = file();
    // Writing an untouched item must reproduce the file byte for byte, including the time of day
    // and the negative price.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
    click(&w(), "cmdNext");
    // The year is written in full because 1/1/25 would not say which century is meant. Reading the
    // box back must give 9133 again, as the second comparison of the file proves.
    EXPECT_EQ(w().txtAquireDate->text(), QStringLiteral("1/1/1925"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
}

TEST_F(VideoWindow, ANewItemFillsTheFirstDeletedSlotAndStaysNew)
{
    open(test::tapes(4, {2}));
    // Clear Data switches to a new item, so the next write looks for a free slot instead of
    // overwriting item 1.
    click(&w(), "cmdClear");
    type(&w(), "txtVidTitle", QStringLiteral("Filler"));
    click(&w(), "cmdUpdate");
    // The slot is filled, the count stays 4, and the screen keeps the item.
    ByteVector bytes = file();
    // Still the header and four items: the new tape went into slot 2 and nothing was appended.
    EXPECT_EQ(bytes.size(), 5 * test::videoLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(4));
    EXPECT_EQ(test::videoItem(bytes, 2), Tape::written("Filler").bytes);
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(tapeLabel(), QStringLiteral("Filler"));
    // The box was left empty, and the screen now shows the date that was stored for it.
    EXPECT_EQ(w().txtAquireDate->text(), QStringLiteral("1/1/80"));

    // Still a new item: the next Write Data adds item 5.
    click(&w(), "cmdUpdate");
    bytes = file();
    // No deleted slot is left, so the second write appends: five items and the header make six
    // records, and the count rises to 5.
    EXPECT_EQ(bytes.size(), 6 * test::videoLength);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(5) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::videoItem(bytes, 5), Tape::written("Filler").bytes);
    EXPECT_TRUE(w().txtVidTitle->text().isEmpty());
}

// One row of the navigation table: how many items exist, which are deleted, where the walk starts,
// which button is pressed and the label expected afterwards.
struct Walk
{
    const char* name;
    int count;
    std::vector<int> deleted;
    int from;
    bool cleared; // Clear Data after going to `from`
    const char* button;
    const char* lands;
    // On the first or last item the video window's own button is disabled;
    // the titles window's still wraps.
    bool titlesOnly = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of a dump of bytes.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class VideoWalk : public test::VideoFixture, public ::testing::WithParamInterface<Walk>
{};

TEST_P(VideoWalk, LandsOnTheRightItem)
{
    const Walk& c = GetParam();
    open(test::tapes(c.count, c.deleted));
    goTo(c.from);
    if (c.cleared)
        click(&w(), "cmdClear");
    // Moving about must leave the file alone. Inside the loop a QString of the same name hides
    // this snapshot, which is compared once the loop has ended.
    const ByteVector before = file();
    // The titles window's buttons do the same as the video window's.
    for (QWidget* window : {static_cast<QWidget*>(&w()), static_cast<QWidget*>(&titles())}) {
        // The first pass has moved the shared current item, so the second has to return to the
        // same start before its own click.
        goTo(c.from);
        if (c.cleared)
            click(&w(), "cmdClear");
        // Both windows use the same object names for these buttons, so one name from the table
        // serves for either.
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        const bool disabledHere = window == &w() && c.titlesOnly;
        EXPECT_EQ(button->isEnabled(), !disabledHere);
        const QString before = label();
        // Qt ignores click() on a disabled button, hence the unchanged label expected in that
        // case.
        button->click();
        EXPECT_EQ(label(), disabledHere ? before : QString::fromLatin1(c.lands)) << window->objectName().toStdString();
    }
    EXPECT_EQ(file(), before);
}

// In PreviousOverDeletedAndWrapping the walk starts at 2, passes deleted item 1, wraps to 5,
// passes that too and lands on 4. In the last row all items are deleted, so the search must end
// after one full turn rather than loop for ever. GoogleTest builds test names from the row names,
// which therefore have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, VideoWalk,
    ::testing::Values(Walk{"NextOverADeletedItem", 3, {2}, 1, false, "cmdNext", "Record # 3 of 3"},
                      Walk{"NextWrapsToItemOne", 3, {2}, 3, false, "cmdNext", "Record # 1 of 3", true},
                      Walk{"PreviousWrapsToTheLast", 3, {}, 1, false, "cmdPrev", "Record # 3 of 3", true},
                      Walk{"PreviousOverDeletedAndWrapping", 5, {1, 5}, 2, false, "cmdPrev", "Record # 4 of 5"},
                      Walk{"NextFromNewItemGoesOnFromTheLastShown", 8, {}, 5, true, "cmdNext", "Record # 6 of 8"},
                      Walk{"PreviousFromNewItem", 8, {4}, 5, true, "cmdPrev", "Record # 3 of 8"},
                      Walk{"AWholeTurnOverDeletedItemsStays", 3, {1, 2, 3}, 2, true, "cmdNext", "New Record", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Clear Data remembers the last item shown. From 5 the Next button reaches 6 and ends new-item
// mode, so Write Data must rewrite item 6 and not append a ninth.
TEST_F(VideoWindow, AfterClearDataNextMakesTheItemCurrentForWriteData)
{
    open(test::tapes(8));
    goTo(5);
    click(&w(), "cmdClear");
    click(&w(), "cmdNext");
    EXPECT_EQ(tapeLabel(), QStringLiteral("Tape 6"));
    type(&w(), "txtNotes", QStringLiteral("rewound"));
    click(&w(), "cmdUpdate");
    const ByteVector bytes = file();
    // Eight items and the header, as before; an append would have made ten records.
    EXPECT_EQ(bytes.size(), 9 * test::videoLength);
    EXPECT_EQ(test::videoItem(bytes, 6), Tape::written("Tape 6").notes("rewound").bytes);
    // The item that was on screen before Clear Data must not receive the edit.
    EXPECT_EQ(test::videoItem(bytes, 5), Tape::written("Tape 5").bytes);
}

TEST_F(VideoWindow, GoToPassesOverDeletedItemsAndRefusesWhatIsNoItem)
{
    open(test::tapes(3, {2}));
    goTo(2); // deleted: nothing changes
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(tapeLabel(), QStringLiteral("Tape 1"));
    // With three items, 0 and 4 lie just outside the range. The others are an empty answer, a
    // word, and a number with a letter after it, which must not be read as 1.
    for (const char* answer : {"0", "4", "", "two", "1x"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer),
                           QStringLiteral("1"));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "Command1");
    }
    // Cancelling the prompt is not an invalid answer, so no message is scripted for it.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt);
    click(&w(), "Command1");
    // The answer is rounded, not cut off: 2.6 goes to item 3. Cutting it to 2 would hit the
    // deleted item and leave the window on item 1.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.6"));
    click(&w(), "Command1");
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
}

TEST_F(VideoWindow, DeleteAsksOnceAndLeavesTheMarkerAndZeroBytes)
{
    open(test::tapes(3));
    goTo(2);
    // Answering No must leave the file and the current item as they were.
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), deleteTitle, ui::Answer::No);
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), test::videoFile(test::tapes(3)));
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));

    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), deleteTitle, ui::Answer::Yes);
    click(&w(), "cmdDelete");
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    const ByteVector bytes = file();
    // Deleting keeps the header, count included, because the slot stays in the file and later
    // items keep their numbers.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::slice(test::videoFile(test::tapes(3)), 0, 12));
    // A deleted item is the word DELETED padded to the 50-byte label field, then 628 zero bytes,
    // together the 678 bytes of one record.
    EXPECT_EQ(test::videoItem(bytes, 2), test::bytesOf("DELETED" + std::string(43, ' ')) + ByteVector(628, 0));
    // In new-item mode there is nothing to delete; Next goes on past the deleted item.
    click(&w(), "cmdDelete");
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
}

TEST_F(VideoWindow, AFileHoldingOnlyItsHeaderOrOnlyDeletedItemsOpensEmpty)
{
    // The header's count of 0 decides, although a tape's bytes still follow it. The next new item
    // is written over those bytes as item 1.
    open({Tape::written("Left over")}, 0);
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_TRUE(w().txtVidTitle->text().isEmpty());
    type(&w(), "txtVidTitle", QStringLiteral("First"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::videoItem(file(), 1), Tape::written("First").bytes);
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(1));
    click(&w(), "cmdPrev"); // enabled again now that there is an item
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));

    // A file with nothing but deleted items looks just like an empty one on screen.
    open(test::tapes(2, {1, 2}));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    // Opening passes over deleted item 1 and shows the first one still in use.
    open(test::tapes(3, {1}));
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
}

TEST_F(VideoWindow, AMissingFileIsCreatedWithAHeader)
{
    // Opens the path without writing a file there first, so the window has to create it.
    openPath();
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(w().cmbMediaType->currentIndex(), 0);
    // Even an empty collection takes a full record, since the header is as long as an item.
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::videoLength));
}

TEST_F(VideoWindow, APriceBeyondCurrencyOrADateThatIsNoDateWritesNothing)
{
    open(test::tapes(1));
    const ByteVector before = file();
    // Prices must fit a signed 64-bit integer after scaling: 1000000000000000 * 10000 is 10^19,
    // above the limit of about 9.22 * 10^18. The date 2/30/80 has the right form but does not
    // exist.
    struct
    {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtPurPrice", "1000000000000000",
         "The Purchase Price \"1000000000000000\" is too large to be stored. Nothing was written."},
        {"txtCurrPrice", "99999999999999999",
         "The Current Price \"99999999999999999\" is too large to be stored. "
         "Nothing was written."},
        {"txtAquireDate", "2/30/80", "The Aquisition Date \"2/30/80\" is not a date. Nothing was written."},
        {"txtAquireDate", "soon", "The Aquisition Date \"soon\" is not a date. Nothing was written."},
    };
    // Each bad value is tried twice, first on an existing item and then on a new one after Clear
    // Data, because both ways of writing must refuse it.
    for (const auto& c : cases) {
        openPath();
        type(&w(), c.box, QString::fromLatin1(c.text));
        script.expectMessage(QString::fromLatin1(c.message));
        click(&w(), "cmdUpdate");
        // The refused text stays in its box so that the user can correct it.
        EXPECT_EQ(text(&w(), c.box), QString::fromLatin1(c.text));
        EXPECT_EQ(file(), before);
        // The refused edit still counts as unsaved, so Clear Data asks first; No throws it away
        // and goes on to the new item.
        script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                             ui::Buttons::YesNoCancel);
        click(&w(), "cmdClear");
        type(&w(), c.box, QString::fromLatin1(c.text));
        script.expectMessage(QString::fromLatin1(c.message));
        click(&w(), "cmdUpdate");
        EXPECT_EQ(file(), before);
    }
    // A date in another form is read and shown in the short form.
    openPath();
    type(&w(), "txtAquireDate", QStringLiteral("December 24, 1998"));
    click(&w(), "cmdUpdate");
    // 36153 days from 30 December 1899 is 24 December 1998, so the month written as a word was
    // understood.
    EXPECT_EQ(test::slice(test::videoItem(file(), 1), 620, 8), doubleBytes(36153.0));
}

TEST_F(VideoWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // The file consists of the header alone, yet it claims 32766 items. The limit is therefore
    // tested against the count, without building a huge file.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::videoLength));
    openPath(); // items that were never written are items all the same
    const ByteVector before = file();
    click(&w(), "cmdClear");
    type(&w(), "txtVidTitle", QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    // The refusal has to come before anything is appended; the file stays the same and the typed
    // label remains on screen.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(tapeLabel(), QStringLiteral("One too many"));

    open(test::tapes(1));
    // A folder takes the file's place while the window is open, so the failure shows up on writing
    // and not on opening.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    type(&w(), "txtVidTitle", QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdUpdate");
    // After a failed write the text and the current item stay, so nothing typed is lost.
    EXPECT_EQ(w().txtVidTitle->text(), QStringLiteral("Typed"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));
}

TEST_F(VideoWindow, TheTitlesWindowEditsTheTitlesOfTheItemOnScreen)
{
    open({Tape::written("Trilogy").movie(1, "A New Hope").movie(2, "Empire"), Tape::written("Single")});
    // The two windows take turns: opening the titles hides the video window, and leaving them
    // brings it back.
    trigger(&w(), "EditTitles");
    EXPECT_TRUE(titles().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(titles().windowTitle(), QStringLiteral("Video Tape Collection Manager"));
    EXPECT_EQ(titles().txtMovieTitle[1]->text(), QStringLiteral("Empire"));
    titles().txtMovieTitle[2]->setText(QStringLiteral("Return of the Jedi"));
    click(&titles(), "cmdExit");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(titles().isVisible());
    // Nothing is stored until Write Data.
    EXPECT_EQ(file(), test::videoFile({Tape::written("Trilogy").movie(1, "A New Hope").movie(2, "Empire"),
                                       Tape::written("Single")}));
    click(&w(), "cmdUpdate");
    // The third title starts at 52 + 50 * 2 = 152; its 18 characters are followed by 32 blanks.
    EXPECT_EQ(test::slice(test::videoItem(file(), 1), 152, 50),
              test::bytesOf("Return of the Jedi" + std::string(32, ' ')));

    // Moving on in the titles window moves the video window too; its close box leaves as Exit Window does.
    trigger(&w(), "EditTitles");
    click(&titles(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    // The second tape has no titles, so text left over from the first one would show up here.
    EXPECT_TRUE(titles().txtMovieTitle[0]->text().isEmpty());
    titles().close();
    EXPECT_TRUE(w().isVisible());
}

TEST_F(VideoWindow, OpensFromTheCommandLineOpenCollectionAndNewCollection)
{
    // New Collection takes its folder from this shared setting, so the file it creates lands in
    // the test's own directory.
    shared().collectionFolder = dir.path().string();
    // From Open Collection, with the ending in any case.
    test::writeFile(dir.file("films.vkx"), test::videoFile(test::tapes(2)));
    Forms::get().launcher().show();
    // The answer must be in place before the toolbar button is pressed, as the button asks for the
    // file at once.
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("films.vkx")));
    Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("O"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Video Collection Manager (films.vkx)"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));

    // From New Collection: the header of a new, empty collection.
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[1]->click(); // Video Collection
    dialog.txtColName->setText(QStringLiteral("Westerns"));
    // The dialog appends the .VKX ending to the typed name and opens the matching window.
    click(&dialog, "cmdNew");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Video Collection Manager (Westerns.VKX)"));
    // A collection just created starts as "New Record", whereas opening an existing empty file
    // shows "New File".
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(test::readFile(dir.file("Westerns.VKX")), test::headerRecord(0, 1, "1.0.0   ", test::videoLength));
}

TEST_F(VideoWindow, NewFileWritesTheHeaderAsHeld)
{
    open(test::tapes(2), -1);
    // Replaces the file with one whose header carries another version text, then opens it again.
    // Choosing New File must keep that text and not stamp 1.0.0 over it.
    test::writeFile(path, test::videoFile(test::tapes(2), 2, "0.9.0   "));
    openPath();
    trigger(&w(), "NewFile");
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    EXPECT_EQ(file(), test::videoFile(test::tapes(2), 2, "0.9.0   "));
}

TEST_F(VideoWindow, ExitCloseAndAboutWriteNothing)
{
    open(test::tapes(1));
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About Video Collection Manager"));
    trigger(&w(), "AboutVideos");
    EXPECT_TRUE(w().VideoContents->isEnabled()); // the manual
    // The menu entry and the window's close box both lead back to the launcher, and neither may
    // touch the file.
    trigger(&w(), "ExitCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    openPath();
    w().close();
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), test::videoFile(test::tapes(1)));
}

TEST_F(VideoWindow, EveryControlAndMenuEntryHasItsNameCaptionAndShortcut)
{
    open({});
    // The ampersand marks the access key, so these captions fix the keyboard letters as well as
    // the words.
    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrev", "Pre&vious Item"},
                    {"cmdClear", "Cle&ar Data"},
                    {"cmdUpdate", "&Write Data"},
                    {"Command1", "&GoTo"},
                    {"cmdDelete", "&Delete Item"},
                    {"cmdNext", "&Next Item"},
                    {"lblVidTitle", "&Label Text:"},
                    {"lblPurPrice", "&Purchase Price:"},
                    {"lblCurrPrice", "&Current Price:"},
                    {"lblMediaType", "&Media Type:"},
                    {"lblPublisher", "&Publisher:"},
                    {"lblAquireDate", "A&quisition Date:"},
                    {"lblNotes", "&Notes:"},
                    {"chkCommercial", "C&ommercially Recorded"}};
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    // As the default button, Write Data also answers the Enter key.
    EXPECT_TRUE(w().cmdUpdate->isDefault());
    QStringList media;
    for (int i = 0; i < w().cmbMediaType->count(); ++i)
        media << w().cmbMediaType->itemText(i);
    // Files store the position in this list, so its order belongs to the file format: moving an
    // entry would change the media type of tapes already saved. The tab after LaserDisc is part of
    // the text and turns up in printed lists too.
    EXPECT_EQ(media, (QStringList{"VideoCassette", "LaserDisc\t", "32MM Film", "16MM Film", "Super 8MM Film",
                                  "8MM Film", "Video For Windows (AVI File)", "QuickTime (MOV Files)"}));
    EXPECT_FALSE(w().cmbMediaType->isEditable());
    struct
    {
        const char* name;
        const char* caption;
        QKeySequence key;
    } entries[] = {{"NewFile", "&New File", Qt::Key_F1},
                   {"OpenFile", "&Open File", Qt::Key_F2},
                   {"ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4},
                   {"EditTitles", "Edit &Titles", Qt::Key_F3},
                   {"SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O},
                   {"SearchRecords", "S&earch Records", Qt::CTRL | Qt::Key_E},
                   {"PrintList", "&Print List", Qt::CTRL | Qt::Key_P},
                   {"SetupPrinter", "&Setup Printer", Qt::CTRL | Qt::Key_S},
                   {"ExportData", "&Export Data", Qt::Key_F4},
                   {"AboutVideos", "&About", {}},
                   {"VideoContents", "&Contents", Qt::SHIFT | Qt::Key_F1}};
    for (const auto& e : entries) {
        auto* a = w().findChild<QAction*>(QString::fromLatin1(e.name));
        // Ends the test if an entry is missing, since the lines below go through the pointer.
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(a->shortcut(), e.key) << e.name;
    }
    // Qt gives a label's access key an effect only if the label has a buddy to pass the focus to.
    for (QLabel* l : w().findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString();
        }
    }
    for (int i = 0; i < 10; ++i) {
        // The tenth caption puts the ampersand before the 0, as "Movie &10:" would claim the key 1
        // that the first label already uses.
        const QString caption = i < 9 ? QStringLiteral("Movie &%1:").arg(i + 1) : QStringLiteral("Movie 1&0:");
        EXPECT_EQ(titles().findChild<QLabel*>(QStringLiteral("lblMovieTitle(%1)").arg(i))->text(), caption);
    }
}

TEST_F(VideoWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    open(test::tapes(1));
    struct
    {
        QKeyCombination key;
        QWidget* opens;
    } cases[] = {{Qt::CTRL | Qt::Key_E, &Forms::get().videoSearch()},
                 {Qt::CTRL | Qt::Key_O, &Forms::get().videoSort()},
                 {QKeyCombination(Qt::Key_F3), &titles()}};
    for (const auto& c : cases) {
        // Qt matches shortcuts against the active window, so the video window is made active
        // before each key press.
        QApplication::setActiveWindow(&w());
        w().txtVidTitle->setFocus();
        // The key goes to the text box, not to the window, to show that the box does not swallow
        // it.
        QTest::keyClick(w().txtVidTitle, c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.opens->isVisible()) << c.opens->objectName().toStdString();
        EXPECT_FALSE(w().isVisible());
        // Puts both windows back as they were, so that the next shortcut starts from a visible
        // video window.
        c.opens->hide();
        w().show();
    }
    QApplication::setActiveWindow(&w());
    w().txtNotes->setFocus();
    QTest::keyClick(w().txtNotes, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
}

} // namespace
