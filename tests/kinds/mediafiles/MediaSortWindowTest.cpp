// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFixture.h"
#include "kinds/mediafiles/frmWaveSort.h"

#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::MediaFile;

namespace {

// Checks that sorting rewrites the collection file in name order without the deleted items, and
// that the file stays as it was when the user exits or the backup path is taken. Each test builds
// a file, opens the sort window from the file window and compares the bytes afterwards. After a
// sort the file window comes back on item 1, or on a new item when nothing is left.
class MediaSortWindow : public test::MediaFixture
{
protected:
    frmWaveSort& s() { return Forms::get().waveSort(); }
};

TEST_F(MediaSortWindow, SortsByTheCapitalisedNameOverItsWidthAndDropsDeletedItems)
{
    MediaFile neverWritten;
    MediaFile tab = MediaFile::written("abc\t", "/t"); // a tab sorts before the blank that pads "abc"
    // Nine items go in and three drop out: the two that hold only the marker and the one never
    // written. "DELETED x" is more than the marker and stays. The paths tell items with equal keys
    // apart.
    open({MediaFile::written("b.wav", "/1"), MediaFile::deleted(), MediaFile::written("A.WAV", "/2"),
          MediaFile::written("DELETED x", "/3"), neverWritten, MediaFile::written("a.wav", "/4"),
          MediaFile::written("abc", "/5"), tab, MediaFile().name("DELETED   ")});
    trigger(&w(), "SortCollection");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    EXPECT_EQ(s().cmdBeginSort->text(), QStringLiteral("&Begin Sort"));
    EXPECT_EQ(s().cmdExit->text(), QStringLiteral("E&xit"));
    script.expectMessage(QStringLiteral("Sorting complete."));
    QTest::keyClick(&s(), Qt::Key_Return); // Enter begins
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    // A.WAV and a.wav are the same key and keep their order.
    EXPECT_EQ(file(), test::mediaFile({MediaFile::written("A.WAV", "/2"), MediaFile::written("a.wav", "/4"), tab,
                                       MediaFile::written("abc", "/5"), MediaFile::written("b.wav", "/1"),
                                       MediaFile::written("DELETED x", "/3")}));
    // A backup left here would block the next sort, as the last test shows.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Sounds.bak")));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 6"));
    EXPECT_EQ(fileName(), QStringLiteral("A.WAV"));

    // Writing from the window then changes item 1 only.
    type(&w(), "txtDesc", QStringLiteral("first"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::mediaItem(file(), 1), MediaFile::written("A.WAV", "/2", "first").bytes);
    EXPECT_EQ(test::mediaItem(file(), 2), MediaFile::written("a.wav", "/4").bytes);
}

TEST_F(MediaSortWindow, ExitChangesNothingAndAllDeletedLeavesANewItem)
{
    open({MediaFile::written("b"), MediaFile::written("a")});
    const ByteVector before = file();
    trigger(&w(), "SortCollection");
    QTest::keyClick(&s(), Qt::Key_Escape);
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    trigger(&w(), "SortCollection");
    s().close();
    EXPECT_TRUE(w().isVisible());

    open({MediaFile::deleted(), MediaFile::deleted()});
    trigger(&w(), "SortCollection");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    // Only the header record remains, with a count of 0.
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::mediaLength));
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
    EXPECT_TRUE(w().newItemMode());
}

TEST_F(MediaSortWindow, ATakenBackupPathIsToldAndTheCollectionStays)
{
    open({MediaFile::written("b"), MediaFile::written("a")});
    const ByteVector before = file();
    // The text is compared again after the click, so an overwritten backup would show as well as a
    // changed collection.
    test::writeText(dir.file("Sounds.bak"), "keep");
    trigger(&w(), "SortCollection");
    script.expectMessage(QString::fromStdString("The collection cannot be sorted because its backup file \"" +
                                                dir.file("Sounds.bak") +
                                                "\" already exists. Move or delete that file and sort again. "
                                                "Nothing was changed."));
    click(&s(), "cmdBeginSort");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(test::readText(dir.file("Sounds.bak")), "keep");
    EXPECT_TRUE(s().isVisible()); // the user may move the file and try again
}

} // namespace
