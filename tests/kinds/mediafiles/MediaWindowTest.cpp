// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::MediaFile;
using test::operator+;

namespace {

// Drives the media collection window through its own controls and compares the collection file
// byte by byte. A test puts a collection on disk and opens it, types and clicks, then checks the
// label, the boxes and the raw bytes. Dialogs are answered from a script, so an expected question
// or message is queued before the click that brings it up. Records have equal length and the
// header is record 0, so item n starts at n times that length. Tables of parameters cover the
// sub-kinds and the stepping between items.
class MediaWindow : public test::MediaFixture
{};

// A row ties together what must agree for one sub-kind. The ending is kept in small letters
// because the test uses it as it stands for opening and in capitals for the file a new collection
// makes.
struct SubKindCase
{
    const char* name;
    const char* ending;
    int option; // in the New Collection dialog
    int subKind;
    // Runs up to and including the opening bracket; the test adds the file name and the closing
    // one, for example "Wave File Collection (old.wkx)".
    const char* captionStart;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows "Midi" instead
// of a dump of the struct's bytes. It has to stay in the struct's namespace for that.
void PrintTo(const SubKindCase& c, std::ostream* os)
{
    *os << c.name;
}

class MediaSubKinds : public test::MediaFixture, public ::testing::WithParamInterface<SubKindCase>
{};

// Takes both ways into the window for the same row, since each settles the sub-kind by its own
// means: Open Collection from the file, New Collection from the option clicked.
TEST_P(MediaSubKinds, OpenCollectionAndNewCollectionShowTheWindowForTheSubKind)
{
    const SubKindCase& c = GetParam();
    // The dialog below is given the bare name "Fresh", and the file is then expected in the
    // temporary folder, so the collection folder has to point there first.
    shared().collectionFolder = dir.path().string();
    // Open Collection, the ending in small letters.
    const std::string existing = dir.file(std::string("old.") + c.ending);
    test::writeFile(existing, test::mediaFile(test::songs(2)));
    Forms::get().launcher().show();
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(existing));
    Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("O"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(shared().subKind, c.subKind);
    EXPECT_EQ(w().windowTitle(), QString::fromLatin1(c.captionStart) + QStringLiteral("old.") +
                                     QString::fromLatin1(c.ending) + QLatin1Char(')'));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 2"));

    // New Collection: the window opens on a new item, the file made at once as in every kind.
    shared().subKind = 0;
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[static_cast<std::size_t>(c.option)]->click();
    dialog.txtColName->setText(QStringLiteral("Fresh"));
    click(&dialog, "cmdNew");
    // Only the ending goes to capitals: "wkx" gives Fresh.WKX. Where the file system tells case
    // apart, another spelling would fail the reads below.
    const std::string fresh = dir.file(std::string("Fresh.") + QString::fromLatin1(c.ending).toUpper().toStdString());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(shared().subKind, c.subKind);
    EXPECT_EQ(w().windowTitle(), QString::fromLatin1(c.captionStart) +
                                     QString::fromStdString("Fresh." + fresh.substr(fresh.size() - 3)) +
                                     QLatin1Char(')'));
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    // The header stands alone at this point, with count 0 and no item record behind it.
    EXPECT_EQ(test::readFile(fresh), test::headerRecord(0, 1, "1.0.0   ", test::mediaLength));
    type(&w(), "txtFileName", QStringLiteral("first"));
    click(&w(), "cmdWrite");
    // The first write raises the count from 0 to 1 and appends the item. Comparing the whole file
    // also shows that nothing follows it.
    EXPECT_EQ(test::readFile(fresh),
              test::headerRecord(1, 1, "1.0.0   ", test::mediaLength) + MediaFile::written("first").bytes);
}

// The lambda supplies the test names. GoogleTest wants them unique and made of letters, digits and
// underscores, so a new row needs a short name of that kind.
INSTANTIATE_TEST_SUITE_P(Table, MediaSubKinds,
                         ::testing::Values(SubKindCase{"Wave", "wkx", 5, 1, "Wave File Collection ("},
                                           SubKindCase{"Midi", "ikx", 6, 2, "MIDI File Collection ("},
                                           SubKindCase{"Graphic", "gkx", 7, 3, "Graphic File Collection ("},
                                           SubKindCase{"Mp3", "mkp", 8, 4, "MP3 File Collection ("}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaWindow, AnItemIsShownAsStoredAndWrittenBackHeaderFirst)
{
    open({MediaFile::written("Intro.wav", "/music/old", "Organ").size({0, 0, 0, 0, 0, 0x48, 0x93, 0x40}),
          MediaFile::written("Outro.wav")},
         -1);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Wave File Collection (Sounds.WKX)"));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 2"));
    EXPECT_EQ(w().txtFileName->text(), QStringLiteral("Intro.wav"));
    EXPECT_EQ(w().txtPath->text(), QStringLiteral("/music/old"));
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("Organ"));
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // An older stamp in the header: every write puts the program's own there.
    test::writeFile(
        path,
        test::mediaFile({MediaFile::written("Intro.wav", "/music/old", "Organ").size({0, 0, 0, 0, 0, 0x48, 0x93, 0x40}),
                         MediaFile::written("Outro.wav")},
                        2, "0.9.1   "));
    // The boxes still hold what was read before the file was replaced. Both files hold the same
    // items, so the write can be judged by the stamp and the two boxes typed here.
    type(&w(), "txtDesc", QStringLiteral("Church organ, a rather long description that goes on"));
    // Two characters more than the 128 bytes of the path field: the text must be cut there and not
    // run on into the size at 192.
    type(&w(), "txtPath", QString(130, QLatin1Char('p')));
    click(&w(), "cmdWrite");
    const ByteVector bytes = file();
    ASSERT_EQ(bytes.size(), 3 * test::mediaLength);
    // The twelve bytes are the count and a second number of two bytes each, then the stamp of
    // eight characters with its pad blanks.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(2) + test::le16(1) + test::bytesOf("1.0.0   "));
    const ByteVector item = test::mediaItem(bytes, 1);
    EXPECT_EQ(test::slice(item, 0, 64), test::bytesOf("Intro.wav" + std::string(55, ' ')));
    EXPECT_EQ(test::slice(item, 64, 128), test::bytesOf(std::string(128, 'p')));
    // The size is the window's to keep, not to change: 1234.0.
    EXPECT_EQ(test::slice(item, 192, 8), (ByteVector{0, 0, 0, 0, 0, 0x48, 0x93, 0x40}));
    // The 52 characters typed and 76 blanks fill the 128 bytes of the description, which ends the
    // record at 200 + 128 = 328.
    EXPECT_EQ(test::slice(item, 200, 128),
              test::bytesOf("Church organ, a rather long description that goes on" + std::string(76, ' ')));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 2"));
    EXPECT_EQ(test::mediaItem(bytes, 2), MediaFile::written("Outro.wav").bytes);
}

TEST_F(MediaWindow, ANewItemIsAppendedOrFillsTheFirstDeletedSlotAndTheScreenClears)
{
    // Item 2's name holds the marker behind blanks: Write Data takes it for a
    // free slot, stepping does not.
    open({MediaFile::written("One.wav").size({0, 0, 0, 0, 0, 0x48, 0x93, 0x40}), MediaFile().name("  DELETED"),
          MediaFile::deleted()});
    // Puts the window in new-item mode, so the next write looks for a slot instead of replacing
    // item 1.
    click(&w(), "cmdClear");
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_TRUE(w().cmdPrev->isEnabled());
    type(&w(), "txtFileName", QStringLiteral("New.wav"));
    type(&w(), "txtDesc", QStringLiteral("added"));
    click(&w(), "cmdWrite");
    ByteVector bytes = file();
    // The header and three items make four records, so the file has not grown: the new item went
    // into slot 2 and the count stays 3.
    EXPECT_EQ(bytes.size(), 4 * test::mediaLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(3));
    // A new item has size 0: it takes nothing from the item shown before.
    EXPECT_EQ(test::mediaItem(bytes, 2), MediaFile::written("New.wav", "", "added").bytes);
    // The window stays in new-item mode after the write, so the two items below can be written
    // without another Clear Data.
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    EXPECT_TRUE(w().txtFileName->text().isEmpty());
    EXPECT_TRUE(w().txtDesc->text().isEmpty());

    // The next new item takes item 3, the one with the plain marker, and then one is appended.
    type(&w(), "txtFileName", QStringLiteral("Third.wav"));
    click(&w(), "cmdWrite");
    type(&w(), "txtFileName", QStringLiteral("Fourth.wav"));
    click(&w(), "cmdWrite");
    bytes = file();
    // One record more than before. Third.wav reused slot 3, no free slot was left after that, and
    // so Fourth.wav became item 4 and the count rose to 4.
    EXPECT_EQ(bytes.size(), 5 * test::mediaLength);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(4) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::mediaItem(bytes, 3), MediaFile::written("Third.wav").bytes);
    EXPECT_EQ(test::mediaItem(bytes, 4), MediaFile::written("Fourth.wav").bytes);
}

// A collection, a starting item and a button, with the label expected after one click. The numbers
// in `deleted` count from 1, as the label does.
struct Walk
{
    const char* name;
    int count;
    std::vector<int> deleted;
    int from; // 0: a new item after Clear Data on item `count`
    const char* button;
    const char* lands;
};

void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class MediaWalk : public test::MediaFixture, public ::testing::WithParamInterface<Walk>
{};

TEST_P(MediaWalk, LandsOnTheRightItem)
{
    const Walk& c = GetParam();
    open(test::songs(c.count, c.deleted));
    // For a new item the window first goes to the last item and is cleared from there, so the step
    // has a known starting point.
    goTo(c.from > 0 ? c.from : c.count);
    if (c.from == 0)
        click(&w(), "cmdClear");
    // Taken after any Clear Data, so the comparison covers the step alone: moving between items
    // must not write, not even the header.
    const ByteVector before = file();
    click(&w(), c.button);
    EXPECT_EQ(label(), QString::fromLatin1(c.lands));
    EXPECT_EQ(file(), before);
}

// The rows fix how the buttons differ. Next stops at the end: from 2 of 4 with 3 and 4 deleted it
// stays on 2. Previous goes round: from 2 of 5 with 1 and 5 deleted it passes 1, continues at 5,
// passes that too and lands on 4. From a new item Previous counts from the last item, so 5 items
// give 4, and a single item gives that item.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaWalk,
    ::testing::Values(Walk{"NextPassesOverADeletedItem", 3, {2}, 1, "cmdNext", "Record #: 3 of 3"},
                      Walk{"NextStaysWhenOnlyDeletedItemsFollow", 4, {3, 4}, 2, "cmdNext", "Record #: 2 of 4"},
                      Walk{"PreviousPassesOverDeletedItems", 4, {2, 3}, 4, "cmdPrev", "Record #: 1 of 4"},
                      Walk{"PreviousWrapsOverDeletedItems", 5, {1, 5}, 2, "cmdPrev", "Record #: 4 of 5"},
                      Walk{"PreviousWrapsFromItemTwoWhenItemOneIsDeleted", 3, {1}, 2, "cmdPrev", "Record #: 3 of 3"},
                      Walk{"PreviousFromANewItemLandsBeforeTheLast", 5, {}, 0, "cmdPrev", "Record #: 4 of 5"},
                      Walk{"PreviousFromANewItemOnTheOnlyItem", 1, {}, 0, "cmdPrev", "Record #: 1 of 1"},
                      Walk{"PreviousStaysWhenAllOthersAreDeleted", 3, {1, 3}, 2, "cmdPrev", "Record #: 2 of 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaWindow, TheButtonsFollowTheItemShownAndNothingMovesWhereNothingIsLive)
{
    open(test::songs(3));
    click(&w(), "cmdNext");
    EXPECT_TRUE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 of 3"));
    // Next does not go round as Previous does, so it is disabled on the last item.
    EXPECT_FALSE(w().cmdNext->isEnabled());

    // Every item deleted: Previous from a new item stays on the new item.
    open(test::songs(2, {1, 2}));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 2")); // item 1 is shown, deleted or not
    EXPECT_EQ(fileName(), QStringLiteral("DELETED"));
    click(&w(), "cmdClear");
    click(&w(), "cmdPrev");
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));

    // An empty collection: nothing to step to.
    open({});
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

TEST_F(MediaWindow, GoToShowsDeletedItemsAndRefusesWhatIsNoItem)
{
    open(test::songs(3, {2}));
    goTo(2);
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 of 3"));
    EXPECT_EQ(w().txtFileName->text(), QStringLiteral("DELETED"));
    EXPECT_TRUE(w().txtPath->text().isEmpty());
    // 0 lies before the first item and 4 after the last of 3; the others are not numbers. With
    // "1x", a parser that stopped at the x and took the 1 would be noticed, as the label would
    // change to item 1.
    for (const char* answer : {"0", "4", "", "two", "1x"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer),
                           QStringLiteral("1"));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "cmdGoto");
        EXPECT_EQ(label(), QStringLiteral("Record #: 2 of 3"));
    }
    // No answer stands for Cancel. Unlike the empty answer above it is not an input error, so no
    // message is queued.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt);
    click(&w(), "cmdGoto");
    click(&w(), "cmdClear");
    // The answer is rounded: 2.6 gives item 3, where cutting off the fraction would give 2. The
    // jump starts from a new item, so it also has to end new-item mode.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("2.6"));
    click(&w(), "cmdGoto");
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 of 3"));
    EXPECT_FALSE(w().newItemMode());
}

TEST_F(MediaWindow, DeleteAsksWritesTheMarkerReadsItBackAndSaysSo)
{
    open(test::songs(3));
    goTo(2);
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - waves Manager"),
                          ui::Answer::No);
    script.expectMessage(QStringLiteral("Aborted."), QStringLiteral("ZOV - Wave/Mid/Graphic Manager"));
    click(&w(), "cmdDelete");
    EXPECT_EQ(file(), test::mediaFile(test::songs(3)));
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 of 3"));

    // The items stay the same and only the stamp is made older, so the header check below can tell
    // a rewritten header from one left alone.
    test::writeFile(path, test::mediaFile(test::songs(3), 3, "0.9.1   "));
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - waves Manager"),
                          ui::Answer::Yes);
    script.expectMessage(QStringLiteral("Deleted."), QStringLiteral("ZOV - Wave/Midi/Graphic Manager"));
    click(&w(), "cmdDelete");
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    const ByteVector bytes = file();
    // The count stays 3: deleting marks the slot and does not shorten the file, so the items
    // behind it keep their numbers.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(3) + test::le16(1) + test::bytesOf("1.0.0   "));
    // The marker is padded to the 64 bytes of the name. The path, size and description behind it
    // are zeroed: 128 + 8 + 128 = 264 bytes.
    EXPECT_EQ(test::mediaItem(bytes, 2), test::bytesOf("DELETED" + std::string(57, ' ')) + ByteVector(264, 0));
    EXPECT_EQ(test::mediaItem(bytes, 3), test::mediaItem(test::mediaFile(test::songs(3)), 3));

    // In new-item mode there is nothing to delete; from item 1, Next passes over item 2.
    click(&w(), "cmdDelete");
    goTo(1);
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 of 3"));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(MediaWindow, ADeletionThatDoesNotReadBackEndsTheProgram)
{
    open(test::songs(2));
    // Writes succeed and every read gives zero bytes.
    std::filesystem::remove(path);
    // Has to follow the removal, as a link cannot be made over an existing name. The window has
    // already read the real file, so item 1 can still be deleted although the path now leads to
    // the null device.
    std::filesystem::create_symlink("/dev/null", path);
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - waves Manager"),
                          ui::Answer::Yes);
    script.expectMessage(QStringLiteral("Deletion failure!"));
    click(&w(), "cmdDelete");
    // The end of the program is counted here and not carried out, which is why the test can go on
    // to check it.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(MediaWindow, AMissingFileIsCreatedByTheFirstWrite)
{
    // Sub-kind 3 is passed although the file ends in WKX: the caption follows the sub-kind given,
    // not the ending.
    openPath(3);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Graphic File Collection (Sounds.WKX)"));
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    EXPECT_FALSE(std::filesystem::exists(path));
    click(&w(), "cmdClear");
    EXPECT_FALSE(std::filesystem::exists(path));
    // Six characters more than the name field holds; the file must get the first 64.
    type(&w(), "txtFileName", QString(70, QLatin1Char('n')));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(),
              test::headerRecord(1, 1, "1.0.0   ", test::mediaLength) + MediaFile::written(std::string(64, 'n')).bytes);
}

TEST_F(MediaWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // A header that claims 32766 items is enough, without the items behind it. The count alone
    // makes the collection full, and the test needs no file of ten megabytes.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::mediaLength));
    openPath();
    const ByteVector before = file();
    click(&w(), "cmdClear");
    type(&w(), "txtFileName", QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(fileName(), QStringLiteral("One too many"));

    open(test::songs(1));
    std::filesystem::remove(path);
    // A folder in place of the file cannot be opened for writing whatever rights the test runs
    // with, while a read-only file would still open for the superuser.
    std::filesystem::create_directory(path);
    type(&w(), "txtDesc", QStringLiteral("Typed"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file."));
    click(&w(), "cmdWrite");
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("Typed"));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));
}

TEST_F(MediaWindow, ANameTheCodecCannotShowIsShownWithAQuestionMarkAndKeptOnWrite)
{
    // Starts as one letter and blanks, then five bytes are laid over it. 0x81 has no character and
    // 0x01 is a control code, so both are shown as a question mark.
    MediaFile odd = MediaFile::written("x", "/music");
    odd.bytes[0] = 'a';
    odd.bytes[1] = 0x81; // no character in Windows-1252
    odd.bytes[2] = 'b';
    odd.bytes[3] = 0x01;
    odd.bytes[4] = 0xE9; // é
    open({odd});
    EXPECT_EQ(fileName(), QStringLiteral("a?b?\u00e9"));
    type(&w(), "txtDesc", QStringLiteral("kept"));
    click(&w(), "cmdWrite");
    // The name box was not edited, so its stored bytes must go back as they were. Writing the
    // box's text would turn 0x81 and 0x01 into real question marks.
    EXPECT_EQ(test::slice(test::mediaItem(file(), 1), 0, 64), test::slice(odd.bytes, 0, 64));
    EXPECT_EQ(test::slice(test::mediaItem(file(), 1), 200, 4), test::bytesOf("kept"));
    // Typed over, the name is what the box holds.
    type(&w(), "txtFileName", QStringLiteral("a?b.wav"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::slice(test::mediaItem(file(), 1), 0, 64), test::bytesOf("a?b.wav" + std::string(57, ' ')));
}

TEST_F(MediaWindow, SearchCollectionReadsTheItemAgainAndGivesUpWhatWasTyped)
{
    open(test::songs(2));
    type(&w(), "txtDesc", QStringLiteral("not written"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    trigger(&w(), "SearchCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().waveSearch().isVisible());
    // After No the item is read from the file again, and these items have no description, so the
    // box is empty.
    EXPECT_EQ(w().txtDesc->text(), QString());
    click(&Forms::get().waveSearch(), "cmdExit");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), test::mediaFile(test::songs(2)));
    // On a new item what was typed stays.
    click(&w(), "cmdClear");
    type(&w(), "txtDesc", QStringLiteral("typed"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    trigger(&w(), "SearchCollection");
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("typed"));
}

TEST_F(MediaWindow, NewExitCloseAndAboutWriteNothing)
{
    // The older stamp gives away a write: the program would put its own stamp in the header, so
    // the comparison at the end fails even if the items came out the same.
    test::writeFile(path, test::mediaFile(test::songs(1), 1, "0.9.1   "));
    openPath();
    const ByteVector before = file();
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About Wav/Midi/Graphic Collection Manager"));
    trigger(&w(), "AboutCollection");
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    Forms::get().newCollection().hide();
    openPath();
    trigger(&w(), "ExitCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // The command before has hidden the window, so it is opened again for the next way out.
    openPath();
    w().close();
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // Open File cancelled: the window comes back as it was.
    openPath();
    goTo(1);
    script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));
    EXPECT_EQ(file(), before);
}

TEST_F(MediaWindow, EveryControlAndMenuEntryHasItsNameCaptionAndShortcut)
{
    open({});
    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrev", "Pre&vious Item"}, {"cmdClear", "&Clear Data"},   {"cmdWrite", "&Write Data"},
                    {"cmdGoto", "&GoTo"},          {"cmdDelete", "Delete &Item"}, {"cmdNext", "Ne&xt Item"},
                    {"lblFileName", "File&Name"},  {"lblDesc", "&Description:"},  {"lblPath", "&Path To File:"}};
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    // The default button is the one Enter presses in a dialog.
    EXPECT_TRUE(w().cmdWrite->isDefault());
    struct
    {
        const char* name;
        const char* caption;
        QKeySequence key;
    } entries[] = {{"NewFile", "&New", Qt::Key_F1},
                   {"OpenFile", "&Open", Qt::Key_F2},
                   {"ExitCollection", "E&xit", Qt::CTRL | Qt::Key_F4},
                   {"SortCollection", "S&ort Collection", Qt::CTRL | Qt::Key_O},
                   {"SearchCollection", "S&earch Collection", Qt::CTRL | Qt::Key_E},
                   {"PrintList", "Print &List", Qt::CTRL | Qt::Key_P},
                   {"PrintSetup", "Printer &Setup", Qt::CTRL | Qt::Key_S},
                   {"ExportData", "&Export Data", Qt::Key_F4},
                   {"LoadMenu", "&Load", {}},
                   {"AboutCollection", "&About", {}},
                   {"WaveContents", "&Contents", Qt::SHIFT | Qt::Key_F1}};
    for (const auto& e : entries) {
        auto* a = w().findChild<QAction*>(QString::fromLatin1(e.name));
        // Stops the test here, as the next lines would go through a null pointer.
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        // The empty entries are compared too, so Load and About must have no shortcut.
        EXPECT_EQ(a->shortcut(), e.key) << e.name;
    }
    // Qt acts on the & in a label only if the label has a buddy; without one the Alt key does
    // nothing. The loop takes the labels it finds in the window, so one added later is checked as
    // well.
    for (QLabel* l : w().findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString();
        }
    }
}

TEST_F(MediaWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    open(test::songs(1));
    struct
    {
        QKeyCombination key;
        QWidget* opens;
    } cases[] = {{Qt::CTRL | Qt::Key_E, &Forms::get().waveSearch()}, {Qt::CTRL | Qt::Key_O, &Forms::get().waveSort()}};
    for (const auto& c : cases) {
        // Shortcuts work in the active window, and the case before has hidden this one, so
        // activation and focus are set anew each time.
        QApplication::setActiveWindow(&w());
        w().txtFileName->setFocus();
        QTest::keyClick(w().txtFileName, c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.opens->isVisible()) << c.opens->objectName().toStdString();
        EXPECT_FALSE(w().isVisible());
        // Undoes the command by hand, so that the next case starts from the media window again.
        c.opens->hide();
        w().show();
    }
    // F4 exports: the Save As dialog comes up.
    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    QApplication::setActiveWindow(&w());
    w().txtDesc->setFocus();
    QTest::keyClick(w().txtDesc, Qt::Key_F4);
    QApplication::setActiveWindow(&w());
    w().txtPath->setFocus();
    // The same key with Ctrl must exit and not export, so no second Save As is queued.
    QTest::keyClick(w().txtPath, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
}

} // namespace
