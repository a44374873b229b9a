// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicFixture.h"
#include "kinds/music/frmMusicSort.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::Album;
using test::ByteVector;

namespace {

// Drives the sort window from the music window's menu. The sort rewrites the file, so the tests
// look at both sides: the bytes on the disk and the item the music window shows when it comes
// back.
class MusicSortWindow : public test::MusicFixture
{
protected:
    frmMusicSort& s() { return Forms::get().musicSort(); }
    static ByteVector album(const char* artist, int genre = -1)
    {
        // The album title is the same everywhere, which leaves the order to the artist.
        return Album{.artist = artist, .album = "x", .genre = genre}.bytes();
    }
};

TEST_F(MusicSortWindow, SortsByArtistAndHandsItemOneBack)
{
    // abba and ABBA compare as equal and keep the order they had in the file. The deleted slot is
    // dropped, so four slots become three.
    open({album("Zappa"), test::deletedMusicItem(), album("abba"), album("ABBA")});
    trigger(&w(), "SortRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    EXPECT_TRUE(s().chkMusSort[0]->isChecked());
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_FALSE(s().chkMusSort[i]->isChecked());
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    // The music window has to read item 1 again: before the sort it was Zappa, now it is abba.
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 3"));
    EXPECT_EQ(artist(), QStringLiteral("abba"));
    EXPECT_EQ(file(), test::musicFile({album("abba"), album("ABBA"), album("Zappa")}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Rock.bak")));

    // Writing from the manager then changes item 1 only.
    type(&w(), "txtNotes", QStringLiteral("first"));
    click(&w(), "cmdWriteData");
    // Item 1 starts one record length into the file, after the header, and its notes lie 2284
    // bytes further on. Item 2 must come through the write unchanged.
    EXPECT_EQ(test::musicItem(file(), 2), album("ABBA"));
    EXPECT_EQ(test::slice(file(), test::musicLength + 2284, 5), test::bytesOf("first"));
}

TEST_F(MusicSortWindow, SortsAUnicodeCollectionByUnicodeCapitals)
{
    struct Encoding
    {
        // Both settings outlive a test, so the destructor puts them back however this one ends;
        // later tests in the same process expect Windows-1252.
        Encoding()
        {
            shared().encoding = TextEncoding::Utf8;
            ui::useStoredEncoding(TextEncoding::Utf8);
        }
        ~Encoding()
        {
            shared().encoding = TextEncoding::Windows1252;
            ui::useStoredEncoding(TextEncoding::Windows1252);
        }
    } unicode;
    const char* shostakovich = "\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447";
    open({album(shostakovich), album("\u0142\u00f3d\u017a b"), album("Zappa"), album("\u0141\u00d3D\u0179")}, 6);
    trigger(&w(), "SortRecords");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    EXPECT_EQ(artist(), QStringLiteral("Zappa"));
    // The order is that of the capitals' code points: Z is U+005A, the Polish L with stroke U+0141
    // and the Cyrillic Sha U+0428. The shorter of the two Polish names goes first. The 6 is the
    // header's number for a UTF-8 collection, where the other tests have 5.
    EXPECT_EQ(file(), test::musicFile({album("Zappa"), album("\u0141\u00d3D\u0179"), album("\u0142\u00f3d\u017a b"),
                                       album(shostakovich)},
                                      6));
    click(&w(), "cmdNext");
    EXPECT_EQ(artist(), QStringLiteral("\u0141\u00d3D\u0179"));
}

TEST_F(MusicSortWindow, NothingTickedIsRefusedAndTheTicksStay)
{
    open({album("B"), album("A")});
    const ByteVector before = file();
    trigger(&w(), "SortRecords");
    // Artist was the one box ticked, so this click leaves none.
    s().chkMusSort[0]->click();
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Music Sort"));
    QTest::keyClick(s().chkMusSort[1], Qt::Key_Return); // Enter: Begin Sorting
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(file(), before);
    s().chkMusSort[4]->click();
    click(&s(), "cmdExitSort");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    trigger(&w(), "SortRecords");
    // The window keeps its ticks between two openings, even when it was left without sorting; it
    // does not go back to Artist.
    EXPECT_FALSE(s().chkMusSort[0]->isChecked());
    EXPECT_TRUE(s().chkMusSort[4]->isChecked());
}

TEST_F(MusicSortWindow, AllDeletedLeavesAnEmptyCollectionInNewItemMode)
{
    open({test::deletedMusicItem(), test::deletedMusicItem()});
    trigger(&w(), "SortRecords");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    // Nothing but the header record is left, with a count of 0.
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(shared().currentRecord, -1);
}

TEST_F(MusicSortWindow, ATakenBackupPathIsNeverTouched)
{
    open({album("B"), album("A")});
    const ByteVector before = file();
    test::writeText(dir.file("Rock.bak"), "precious");
    trigger(&w(), "SortRecords");
    // The sort needs this path for its own backup, so it stops before changing anything; going on
    // would cost the user the file already there.
    script.expectMessage(QString::fromStdString("The collection cannot be sorted because its backup file \"" +
                                                dir.file("Rock.bak") +
                                                "\" already exists. Move or delete that file and sort again. "
                                                "Nothing was changed."));
    click(&s(), "cmdBeginSort");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(test::readText(dir.file("Rock.bak")), "precious");
}

} // namespace
