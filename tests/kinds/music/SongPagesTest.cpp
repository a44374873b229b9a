// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "kinds/music/frmSongEdit.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace zov;
using test::Album;
using test::ByteVector;

namespace {

// Follows song titles from the two pages of the song editor into the stored music item and back.
// EditSongs opens page 1 in place of the music window, cmdNextPage switches between the pages, and
// cmdExit or the close box returns to the music window. Titles reach the file only when that
// window writes the item, so leaving a page keeps them as an unsaved edit.
class SongPages : public test::MusicFixture
{
protected:
    frmSongEdit& page(int n) { return w().songPage(n); }
    // Each page has 20 boxes counted from 0: song 20 is box 19 of page 1, song 21 gives (21 - 1) %
    // 20 = 0 on page 2, and song 40 is box 19 there.
    QLineEdit* title(int song) // 1..40
    {
        return page(song <= 20 ? 1 : 2).txtSongTitle[static_cast<std::size_t>((song - 1) % 20)];
    }
};

TEST_F(SongPages, TitlesTypedOnBothPagesAreStoredWithTheItem)
{
    open({});
    trigger(&w(), "EditSongs");
    EXPECT_TRUE(page(1).isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(page(1).windowTitle(), QStringLiteral("Song List Editor"));
    EXPECT_EQ(page(1).lblIndex->text(), QStringLiteral("Record #: 0")); // as on the music window
    title(1)->setText(QStringLiteral("Help"));
    title(2)->setText(QString(60, QLatin1Char('x')));
    click(&page(1), "cmdNextPage");
    EXPECT_FALSE(page(1).isVisible());
    EXPECT_TRUE(page(2).isVisible());
    title(40)->setText(QStringLiteral("Last"));
    click(&page(2), "cmdExit");
    EXPECT_TRUE(w().isVisible());
    type(&w(), "txtArtist", QStringLiteral("Beatles"));
    type(&w(), "txtAquireDate", QStringLiteral("d"));
    click(&w(), "cmdWriteData");
    // All 40 titles belong to the item, so those left blank are part of the comparison; the 60
    // letters set for song 2 are stored as 50.
    std::vector<std::string> songs(40);
    songs[0] = "Help";
    songs[1] = std::string(50, 'x');
    songs[39] = "Last";
    EXPECT_EQ(test::musicItem(file(), 1), (Album{.artist = "Beatles", .songs = songs, .date = "d"}.bytes()));
}

TEST_F(SongPages, AShownItemFillsThePagesAndClearSongsEmptiesBoth)
{
    std::vector<std::string> songs(40);
    songs[0] = "Come Together";
    songs[25] = "Here Comes The Sun";
    open({Album{.artist = "Beatles", .album = "Abbey Road", .songs = songs}.bytes()});
    trigger(&w(), "EditSongs");
    EXPECT_EQ(title(1)->text(), QStringLiteral("Come Together"));
    EXPECT_EQ(title(26)->text().trimmed(), QStringLiteral("Here Comes The Sun"));
    EXPECT_EQ(page(1).lblIndex->text(), QStringLiteral("Record #: 1 Of 1"));
    EXPECT_EQ(page(2).lblIndex->text(), QStringLiteral("Record #: 1 Of 1"));
    EXPECT_EQ(page(1).txtSongEdit->toPlainText(), QStringLiteral("Beatles\nAbbey Road"));
    EXPECT_TRUE(page(1).txtSongEdit->isReadOnly());
    click(&page(1), "cmdNextPage");
    click(&page(2), "cmdClearList");
    // Clear was clicked on page 2, but song 1 is on page 1, so this shows that one click empties
    // both.
    EXPECT_TRUE(title(1)->text().isEmpty());
    EXPECT_TRUE(title(26)->text().isEmpty());
    click(&page(2), "cmdNextPage"); // Previous Page
    EXPECT_TRUE(page(1).isVisible());
    EXPECT_EQ(text(&page(2), "cmdNextPage"), QStringLiteral("&Previous Page"));
}

TEST_F(SongPages, TitlesNotWrittenAreDiscardedByMovingOn)
{
    open(albums(2));
    const ByteVector before = file();
    trigger(&w(), "EditSongs");
    title(1)->setText(QStringLiteral("Never written"));
    click(&page(1), "cmdExit");
    // Queued after cmdExit because leaving the page asks nothing; the question comes from cmdNext,
    // which would replace the item.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    click(&w(), "cmdNext");
    click(&w(), "cmdPrevious");
    trigger(&w(), "EditSongs");
    EXPECT_TRUE(title(1)->text().isEmpty());
    click(&page(1), "cmdExit");
    EXPECT_EQ(file(), before);
}

TEST_F(SongPages, TheCloseBoxKeepsTheTitles)
{
    open(albums(1));
    trigger(&w(), "EditSongs");
    click(&page(1), "cmdNextPage");
    title(21)->setText(QStringLiteral("Closed with the box"));
    page(2).close();
    EXPECT_TRUE(w().isVisible());
    click(&w(), "cmdWriteData");
    // One musicLength skips the header record, 150 leads to the first title of item 1, and 20 * 50
    // skips songs 1 to 20, which leaves the 50 bytes of song 21.
    EXPECT_EQ(test::slice(file(), test::musicLength + 150 + 20 * 50, 50), test::padded("Closed with the box", 50));
}

} // namespace
