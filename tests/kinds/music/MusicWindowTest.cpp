// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/music/frmSongEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::Album;
using test::ByteVector;
using test::operator+;

namespace {

// Title of the delete question and of the messages that follow it, compared exactly by the script.
const QString managerTitle = QStringLiteral("ZOV - Music Manager");

// Adds nothing to the fixture but a name for the tests. open() starts from a file made of the
// given items, openPath() from whatever lies at the path, so a test that needs an unusual header
// writes the file itself first. Answers to dialogs are queued in the script before the click that
// raises them.
class MusicWindow : public test::MusicFixture
{};

TEST_F(MusicWindow, AnEmptyCollectionShowsRecordZeroAndWriteDataCreatesItemOne)
{
    open({});
    // Zero is shown for an empty collection just opened; after Clear Data or a write the same
    // blank screen is labelled New Record.
    EXPECT_EQ(label(), QStringLiteral("Record #: 0"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Music Collection Manager (Rock.MKX)"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_FALSE(Forms::get().launcher().isVisible());

    type(&w(), "txtArtist", QStringLiteral("Beatles"));
    // Costs are stored times 10000, so 12 becomes 120000. The abc in the next box is no number and
    // is stored as 0 without a message.
    type(&w(), "txtAquireCost", QStringLiteral("12"));
    type(&w(), "txtCurrCost", QStringLiteral("abc"));
    w().cmbGenre->setCurrentIndex(13); // Rock
    click(&w(), "cmdWriteData");

    // Written with the date left blank, then the screen is ready for the next item.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_TRUE(w().txtArtist->text().isEmpty());
    const ByteVector bytes = file();
    // The header takes up a full record, so a collection of one item is two records long.
    ASSERT_EQ(bytes.size(), 2 * test::musicLength);
    // The header begins with the item count and the format number, two bytes each with the low
    // byte first, and then the eight characters of the version stamp.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(5) + test::bytesOf("1.0.0   "));
    Album expected{.artist = "Beatles", .cost = 120000, .price = 0, .genre = 13};
    EXPECT_EQ(test::musicItem(bytes, 1), expected.bytes());
}

TEST_F(MusicWindow, WritingAShownItemKeepsItOnScreen)
{
    // The older stamp shows whether writing an item renews the header as well: it must read 1.0.0
    // afterwards, with the count still 2.
    test::writeFile(path, test::musicFile(albums(2), 5, "0.9.0   "));
    openPath();
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));
    EXPECT_EQ(w().txtArtist->text(), QStringLiteral("Artist 1"));
    type(&w(), "txtNotes", QStringLiteral("Signed"));
    type(&w(), "txtAquireDate", QStringLiteral("12-24-1998"));
    QTest::keyClick(w().txtNotes, Qt::Key_Return); // Enter presses Write Data
    // A shown item stays on screen after the write, unlike a new one, which makes room for the
    // next.
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));
    EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Signed"));
    const ByteVector bytes = file();
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(2) + test::le16(5) + test::bytesOf("1.0.0   "));
    // Texts are filled up with blanks to the width of their field: 50 bytes for the notes, 20 for
    // the date.
    EXPECT_EQ(test::slice(bytes, test::musicLength + 2284, 50), test::padded("Signed", 50));
    EXPECT_EQ(test::slice(bytes, test::musicLength + 2150, 20), test::padded("12-24-1998", 20));
    // The second item must not change when the first is written.
    EXPECT_EQ(test::musicItem(bytes, 2), albums(2)[1]);
}

TEST_F(MusicWindow, CostsAreShownAsPlainNumbers)
{
    // With four decimal places stored, 125000 is 12.5 and -5000 is -0.5. Trailing zeros are
    // dropped, but the zero before the point stays.
    open({Album{.artist = "A", .cost = 125000, .price = 125000}.bytes(),
          Album{.artist = "B", .cost = -5000, .price = -5000}.bytes()});
    EXPECT_EQ(w().txtAquireCost->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w().txtCurrCost->text(), QStringLiteral("12.5"));
    click(&w(), "cmdNext");
    EXPECT_EQ(w().txtAquireCost->text(), QStringLiteral("-0.5"));
    EXPECT_EQ(w().txtCurrCost->text(), QStringLiteral("-0.5"));
}

TEST_F(MusicWindow, NextAndPreviousStepOverDeletedItemsAndWrap)
{
    open(albums(5));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());
    // Three steps from item 1 reach item 4. No item is deleted here; stepping over deleted ones is
    // tested by the table of walks below.
    for (int i = 0; i < 3; ++i)
        click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 5"));
    click(&w(), "cmdNext");
    EXPECT_EQ(artist(), QStringLiteral("Artist 5"));
    // On the last item Next is switched off, as Previous is on the first, so neither button can be
    // clicked past the ends.
    EXPECT_FALSE(w().cmdNext->isEnabled());
    for (int i = 0; i < 3; ++i)
        click(&w(), "cmdPrevious");
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 5"));
    click(&w(), "cmdPrevious");
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 5"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());

    // From a blank new item Previous lands on count - 1.
    click(&w(), "cmdNext");
    // The window was on item 2 before Clear Data. Previous still goes to item 4 of 5, so the item
    // left behind plays no part.
    click(&w(), "cmdClearData");
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    click(&w(), "cmdPrevious");
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 5"));
}

// One row of the table: which items are deleted, where the walk starts, which button is clicked
// and what the label then says.
struct Walk
{
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Item numbers counted from 1, as on the label.
    std::vector<int> deleted;
    // May be a deleted item, since Go To shows those too.
    int from;
    bool cleared; // Clear Data after going to `from`
    // Object name of the button, by which click() finds it.
    const char* button;
    const char* lands; // record label afterwards
};

// GoogleTest finds this through the namespace of Walk, so it has to stay beside it. Without it a
// failing row would be printed as raw bytes.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class MusicWalk : public test::MusicFixture, public ::testing::WithParamInterface<Walk>
{};

TEST_P(MusicWalk, LandsOnTheRightItem)
{
    std::vector<ByteVector> items = albums(5);
    // Item numbers count from 1 and the vector from 0, hence the minus one.
    for (int d : GetParam().deleted)
        items[static_cast<std::size_t>(d - 1)] = test::deletedMusicItem();
    open(items);
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(GetParam().from),
                       QStringLiteral("1"));
    click(&w(), "cmdGoTo");
    // Clearing after Go To gives a new item with a known item behind it, which tells the two
    // starting points apart.
    if (GetParam().cleared)
        click(&w(), "cmdClearData");
    // Moving about must not write, so the file is compared before and after the click.
    const ByteVector before = file();
    click(&w(), GetParam().button);
    EXPECT_EQ(label(), QString::fromLatin1(GetParam().lands));
    EXPECT_EQ(file(), before);
}

// Previous wraps at the front: from 3 with 1 and 2 deleted it goes on to 5. Next does not wrap:
// from 3 with 4 and 5 deleted it stays on 3. With everything deleted Previous must still come to
// an end; it stops on the item it started from, or stays on the new item if there was none.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicWalk,
    ::testing::Values(
        Walk{"PreviousOverTwoDeleted", {2, 3}, 4, false, "cmdPrevious", "Record #: 1 Of 5"},
        Walk{"PreviousWrapsPastDeletedFirst", {1, 2}, 3, false, "cmdPrevious", "Record #: 5 Of 5"},
        Walk{"NextOverDeleted", {3, 4}, 2, false, "cmdNext", "Record #: 5 Of 5"},
        Walk{"NextStaysWhenOnlyDeletedFollow", {4, 5}, 3, false, "cmdNext", "Record #: 3 Of 5"},
        Walk{"PreviousFullTurnWhenAllDeleted", {1, 2, 3, 4, 5}, 3, false, "cmdPrevious", "Record #: 3 Of 5"},
        Walk{"PreviousFromNewItemWhenAllDeleted", {1, 2, 3, 4, 5}, 3, true, "cmdPrevious", "New Record"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicWindow, GoToRefusesWhatIsNoItemAndShowsDeletedItems)
{
    std::vector<ByteVector> items = albums(5);
    items[2] = test::deletedMusicItem();
    open(items);
    // With five items, 0 and 6 are the nearest numbers outside the range. An empty answer is
    // refused with the same message, while cancelling the dialog below brings none.
    for (const char* answer : {"0", "6", "", "abc"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "cmdGoTo");
        EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 5"));
    }
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt); // cancelled
    click(&w(), "cmdGoTo");
    // A fraction is accepted and leads to a whole item: 2.5 goes to item 2.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.5"));
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 5"));
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("3"));
    click(&w(), "cmdGoTo");
    // A deleted item is not hidden from Go To; its marker appears as the artist and the other
    // fields are empty.
    EXPECT_EQ(artist(), QStringLiteral("DETELED"));
    EXPECT_TRUE(w().txtAlbum->text().isEmpty());
}

TEST_F(MusicWindow, DeleteAsksAndTheSlotIsReused)
{
    open(albums(5));
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2"));
    click(&w(), "cmdGoTo");
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), managerTitle, ui::Answer::No);
    script.expectMessage(QStringLiteral("Aborted."), managerTitle);
    click(&w(), "cmdDelete");
    // After No the file must be the same to the last byte.
    EXPECT_EQ(file(), test::musicFile(albums(5)));

    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), managerTitle, ui::Answer::Yes);
    script.expectMessage(QStringLiteral("Deleted."), managerTitle);
    click(&w(), "cmdDelete");
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    ByteVector bytes = file();
    // Deleting does not shorten the collection: the count stays 5, slot 2 is overwritten with the
    // deleted form and item 3 keeps its place.
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(5));
    EXPECT_EQ(test::musicItem(bytes, 2), test::deletedMusicItem());
    EXPECT_EQ(test::musicItem(bytes, 3), albums(5)[2]);

    // In new-item mode there is nothing to delete: nothing is asked.
    click(&w(), "cmdDelete");

    type(&w(), "txtArtist", QStringLiteral("Replacement"));
    type(&w(), "txtAquireDate", QStringLiteral("x"));
    click(&w(), "cmdWriteData");
    bytes = file();
    // The new item went into the free slot 2 and was not appended: the header and five items still
    // make six records.
    EXPECT_EQ(bytes.size(), 6 * test::musicLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(5));
    EXPECT_EQ(test::musicItem(bytes, 2), (Album{.artist = "Replacement", .date = "x"}.bytes()));
}

TEST_F(MusicWindow, ASlotWhoseMarkerHasLeadingBlanksIsReusedToo)
{
    std::vector<ByteVector> items = albums(2);
    // The marker has two blanks in front and fills the 50 bytes of the artist; the rest of the
    // record is zero.
    items[0] = test::padded("  DETELED", 50) + ByteVector(test::musicLength - 50, 0);
    open(items);
    EXPECT_EQ(artist(), QStringLiteral("DETELED")); // shown: only trailing blanks mark a deleted item
    click(&w(), "cmdClearData");
    type(&w(), "txtArtist", QStringLiteral("New"));
    click(&w(), "cmdWriteData");
    // This is the place of item 1. Had the leading blanks kept the slot from being taken as free,
    // the item would have been appended as item 3.
    EXPECT_EQ(test::slice(file(), test::musicLength, 3), test::bytesOf("New"));
}

TEST_F(MusicWindow, LoanControlsFollowTheCheckBoxesAndKeepTheirTexts)
{
    open({});
    QCheckBox* loaned = w().chkCurrLoaned;
    QCheckBox* booklet = w().chkHasBook;
    EXPECT_FALSE(w().txtBorrower->isEnabled());
    EXPECT_FALSE(w().chkBookLoaned->isEnabled());
    loaned->click();
    EXPECT_TRUE(w().txtBorrower->isEnabled());
    EXPECT_TRUE(w().txtDateLoaned->isEnabled());
    EXPECT_TRUE(w().txtDueDate->isEnabled());
    EXPECT_TRUE(w().lblBorrower->isEnabled());
    // The book can be lent only along with the album and only if there is one, so this box needs
    // both Currently On Loan and Has Booklet.
    EXPECT_FALSE(w().chkBookLoaned->isEnabled());
    booklet->click();
    EXPECT_TRUE(w().chkBookLoaned->isEnabled());
    w().chkBookLoaned->click();
    type(&w(), "txtBorrower", QStringLiteral("Ann"));
    type(&w(), "txtDueDate", QStringLiteral("01-01-2000"));
    // Taking the loan back disables the fields but does not empty them.
    loaned->click();
    EXPECT_FALSE(w().txtBorrower->isEnabled());
    EXPECT_FALSE(w().chkBookLoaned->isEnabled());
    EXPECT_EQ(w().txtBorrower->text(), QStringLiteral("Ann"));
    type(&w(), "txtArtist", QStringLiteral("Lent once"));
    type(&w(), "txtAquireDate", QStringLiteral("d"));
    click(&w(), "cmdWriteData");
    const ByteVector item = test::musicItem(file(), 1);
    // What the disabled controls hold is written too: the loan flag is 0, yet the borrower, the
    // due date and the book flag are stored.
    EXPECT_EQ(item, (Album{.artist = "Lent once",
                           .date = "d",
                           .hasBooklet = 1,
                           .loaned = 0,
                           .borrower = "Ann",
                           .dueBack = "01-01-2000",
                           .bookLoaned = 1}
                         .bytes()));

    // A stored item sets the boxes, and the controls follow.
    open({Album{.artist = "A", .hasBooklet = 1, .loaned = 1, .borrower = "Bo"}.bytes(),
          Album{.artist = "B", .hasBooklet = 0, .loaned = 1}.bytes(), Album{.artist = "C", .hasBooklet = 1}.bytes()});
    EXPECT_TRUE(w().chkBookLoaned->isEnabled());
    // A stored text may come back with its padding, so it is trimmed before comparing.
    EXPECT_EQ(w().txtBorrower->text().trimmed(), QStringLiteral("Bo"));
    // Item 2 is on loan without a booklet and item 3 has a booklet but is not on loan; neither
    // enables Book Loaned.
    click(&w(), "cmdNext");
    EXPECT_TRUE(w().txtBorrower->isEnabled());
    EXPECT_FALSE(w().chkBookLoaned->isEnabled());
    click(&w(), "cmdNext");
    EXPECT_FALSE(w().txtBorrower->isEnabled());
    EXPECT_FALSE(w().chkBookLoaned->isEnabled());
}

TEST_F(MusicWindow, TheIniFileExtendsTheMediaTypes)
{
    // Only lines with a number, a comma and a name add an entry: the third has no name and the
    // last no comma, so two are added to the seven built in.
    test::writeText(dir.file("ZOV Music.ini"), "[MEDIA]\r\n1,MiniDisc\r\n2,DCC\r\n3,\r\nno comma\r\n");
    // The stored media type is a position counted from 0: 7 is MiniDisc, and 9 lies one past DCC,
    // the last entry at 8.
    open({Album{.artist = "A", .media = 7}.bytes(), Album{.artist = "B", .media = 9}.bytes()});
    QStringList entries;
    for (int i = 0; i < w().cmbMediaType->count(); ++i)
        entries << w().cmbMediaType->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Compact Disc", "Cassette Tape", "Digital Audio Tape", "Record Album", "8-Track",
                                    "4-Track", "Reel To Reel Tape", "MiniDisc", "DCC"}));
    EXPECT_EQ(w().cmbMediaType->currentText(), QStringLiteral("MiniDisc"));
    // A position the list does not hold keeps the entry shown before.
    click(&w(), "cmdNext");
    EXPECT_EQ(w().cmbMediaType->currentText(), QStringLiteral("MiniDisc"));

    openPath(); // loading again does not add the entries twice
    EXPECT_EQ(w().cmbMediaType->count(), 9);
    // The list kept beside the box has to agree with it position by position.
    EXPECT_EQ(w().mediaTypes()[7], "MiniDisc");
}

TEST_F(MusicWindow, ACorruptIniFileIsReportedAndDeleted)
{
    // The section name lacks its brackets, which is enough for the file to count as corrupt.
    test::writeText(dir.file("ZOV Music.ini"), "MEDIA\r\n1,MiniDisc\r\n");
    // Queued before open(), because the ini file is read while the collection is being opened.
    script.expectMessage(QStringLiteral("ERROR! INI File corrupt!"));
    open({});
    // The bad file is removed, so the next opening does not meet it again.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ZOV Music.ini")));
    EXPECT_EQ(w().cmbMediaType->count(), 8);
}

TEST_F(MusicWindow, AnOldFileIsRefusedAndNeverWritten)
{
    // Format number 4 is below the 5 that the window accepts.
    test::writeFile(path, test::musicFile(albums(2), 4));
    const ByteVector before = file();
    script.expectMessage(QStringLiteral("Old File Type Incompatible. Contact us for upgrades."));
    openPath();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Music Collection Manager (Rock.MKX)"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_TRUE(w().txtArtist->text().isEmpty());
    type(&w(), "txtArtist", QStringLiteral("Typed"));
    // Neither click raises a message: without an accepted collection, writing and deleting simply
    // do nothing.
    click(&w(), "cmdWriteData");
    click(&w(), "cmdDelete");
    // The typed text still counts as an unsaved change, so leaving asks first; No drops it and
    // goes on.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    trigger(&w(), "NewFile");
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    // New File normally rewrites the header, as the next test shows. A refused file must be spared
    // even that.
    EXPECT_EQ(file(), before);
}

TEST_F(MusicWindow, NewFileRewritesTheHeaderWithTheCurrentStamp)
{
    test::writeFile(path, test::musicFile(albums(3), 5, "0.9.0   "));
    openPath();
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    // Only the stamp changes; the count and the three items stay as they were.
    EXPECT_EQ(file(), test::musicFile(albums(3), 5, "1.0.0   "));
}

TEST_F(MusicWindow, AMissingFileIsCreatedEmpty)
{
    // Nothing was written to the path beforehand, so opening has to create the file: a header
    // record with a count of 0.
    openPath();
    EXPECT_EQ(label(), QStringLiteral("Record #: 0"));
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
}

TEST_F(MusicWindow, AFullCollectionRefusesANewItem)
{
    // The count in the header decides whether there is room, so a header alone is enough and no
    // 32766 items need to be written.
    test::writeFile(path, test::headerRecord(32766, 5, "1.0.0   ", test::musicLength));
    openPath();
    const ByteVector before = file();
    click(&w(), "cmdClearData");
    type(&w(), "txtArtist", QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), before);
    // The refused item stays on screen, so nothing typed is lost.
    EXPECT_EQ(artist(), QStringLiteral("One too many"));
}

TEST_F(MusicWindow, AFileErrorIsReportedAndTheScreenKept)
{
    open(albums(1));
    // The collection has become a folder behind the window's back.
    std::filesystem::remove(path);
    // A folder of the same name makes the file impossible to open, whatever rights the test runs
    // with.
    std::filesystem::create_directory(path);
    type(&w(), "txtArtist", QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdWriteData");
    // After a failed write the typed text and the record label stay, so the user can try again.
    EXPECT_EQ(w().txtArtist->text(), QStringLiteral("Typed"));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 1"));

    // The failed write left the change unsaved, so Clear Data asks about it; No lets it go.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    click(&w(), "cmdClearData");
    type(&w(), "txtArtist", QStringLiteral("New"));
    // Writing a new item has to read the collection first, so here the error speaks of reading
    // where the shown item failed on writing.
    script.expectMessage(QString::fromStdString("Cannot read \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(artist(), QStringLiteral("New"));
}

TEST_F(MusicWindow, ExitCloseAndAboutGoBackToTheLauncher)
{
    open(albums(1));
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About Music Collection Manager"));
    trigger(&w(), "AboutMusic");
    EXPECT_TRUE(w().MusicContents->isEnabled()); // the manual
    trigger(&w(), "ExitCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // The launcher is hidden again so that the check further down proves that closing the window
    // brought it up, not the menu command before.
    Forms::get().launcher().hide();
    openPath();
    w().close();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // Neither way of leaving may write to an unchanged collection.
    EXPECT_EQ(file(), test::musicFile(albums(1)));
}

TEST_F(MusicWindow, OpenFileOpensAnotherCollectionOrComesBack)
{
    open(albums(1));
    test::writeFile(dir.file("jazz.mkx"), test::musicFile(albums(3)));
    // Cancelling the dialog brings back the collection that was open, still on its item.
    script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 1"));
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("jazz.mkx")));
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 3"));
    // The title shows the file name in the case it was given, and the small-letter extension is
    // accepted as well.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Music Collection Manager (jazz.mkx)"));
}

TEST_F(MusicWindow, EveryControlHasItsNameCaptionAndAnAccessibleName)
{
    open({});
    struct
    {
        const char* name;
        const char* caption;
    } buttons[] = {{"cmdPrevious", "&Previous Item"}, {"cmdDelete", "&Delete Item"},
                   {"cmdWriteData", "&Write Data"},   {"cmdGoTo", "Go&To"},
                   {"cmdClearData", "&Clear Data"},   {"cmdNext", "&Next Item"}};
    for (const auto& b : buttons)
        EXPECT_EQ(text(&w(), b.name), QString::fromLatin1(b.caption));
    // The default button is the one that Enter presses from a text box.
    EXPECT_TRUE(w().cmdWriteData->isDefault());
    struct
    {
        const char* name;
        const char* caption;
        QKeySequence key;
    } entries[] = {{"NewFile", "&New File", Qt::Key_F1},
                   {"OpenFile", "&Open File", Qt::Key_F2},
                   {"ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4},
                   {"EditSongs", "&Songs", Qt::Key_F3},
                   {"SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O},
                   {"SearchRecords", "S&earch Records", Qt::CTRL | Qt::Key_E},
                   {"PrintList", "&Print List", Qt::CTRL | Qt::Key_P},
                   {"PrintSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S},
                   {"ExportData", "&Export Data", Qt::Key_F4}};
    for (const auto& e : entries) {
        // Looked up by object name, which makes these names part of what the tests rely on;
        // renaming an action gives a null pointer, caught before it is used.
        auto* a = w().findChild<QAction*>(QString::fromLatin1(e.name));
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(a->shortcut(), e.key) << e.name;
    }
    // Each label's accelerator focuses its box, and each box is named after its label.
    struct
    {
        const char* box;
        const char* accessible;
    } boxes[] = {{"txtArtist", "Artist"},
                 {"txtAlbum", "Album"},
                 {"txtRecordCo", "Record Co"},
                 {"txtBarCode", "Bar Code/ID"},
                 {"txtAquireCost", "Aquisiton Cost"},
                 {"txtAquireDate", "Aquisition Date"},
                 {"txtCurrCost", "Current Cost"},
                 {"txtNotes", "Notes"},
                 {"cmbMediaType", "Media Type"},
                 {"cmbGenre", "Genre"},
                 {"txtBorrower", "Borrower"},
                 {"txtDateLoaned", "Date Borrowed"},
                 {"txtDueDate", "Due Date"},
                 {"chkHasBook", "Has Booklet"},
                 {"chkBookLoaned", "Book Loaned"},
                 {"chkCurrLoaned", "Currently On Loan"}};
    for (const auto& b : boxes) {
        QWidget* box = w().findChild<QWidget*>(QString::fromLatin1(b.box));
        ASSERT_NE(box, nullptr) << b.box;
        EXPECT_EQ(box->accessibleName(), QString::fromLatin1(b.accessible));
        // A list box is read out with its label through the "labelled by" relation.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        // Either the control's own name is right or, failing that, one of the labels related to
        // it; the label's text need only begin with the name.
        bool labelled = iface->text(QAccessible::Name) == QString::fromLatin1(b.accessible);
        for (const auto& relation : iface->relations(QAccessible::Label))
            labelled =
                labelled || relation.first->text(QAccessible::Name).startsWith(QString::fromLatin1(b.accessible));
        EXPECT_TRUE(labelled) << b.box;
    }
    // An accelerator in a label works only through its buddy, so a label with an ampersand and no
    // buddy would have a dead key.
    for (QLabel* l : w().findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString();
        }
    }
}

TEST_F(MusicWindow, ShortcutsReachTheirCommands)
{
    open(albums(1));
    // Qt delivers shortcuts to the active window, and under test nobody clicks on it to activate
    // it.
    QApplication::setActiveWindow(&w());
    QTest::keyClick(&w(), Qt::Key_F3);
    EXPECT_TRUE(w().songPage(1).isVisible());
    EXPECT_FALSE(w().isVisible());
    w().songPage(1).cmdExit->click();
    // The song page has been in front meanwhile, so the music window has to be made active once
    // more before the next key.
    QApplication::setActiveWindow(&w());
    QTest::keyClick(&w(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
}

} // namespace

namespace {

// Line edits on Linux take some control keys for themselves (Ctrl+E moves to
// the end of the line): the menu's shortcuts must win all the same.
TEST_F(MusicWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    open(albums(1));
    QApplication::setActiveWindow(&w());
    w().txtArtist->setFocus();
    // The key goes to the text box itself and not to the window, since the box is what could
    // swallow it.
    QTest::keyClick(w().txtArtist, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(Forms::get().musicSearch().isVisible());
    EXPECT_FALSE(w().isVisible());
    Forms::get().musicSearch().cmdExit->click();
    QApplication::setActiveWindow(&w());
    w().txtNotes->setFocus();
    // A second box and another key show that this does not hold for Ctrl+E in the artist box
    // alone.
    QTest::keyClick(w().txtNotes, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(Forms::get().musicSort().isVisible());
}

} // namespace
