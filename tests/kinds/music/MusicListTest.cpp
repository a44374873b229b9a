// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicList.h"

#include "print/Albums.h"
#include "print/ListKind.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;

namespace {

using test::Album;

// Checks the text entries that a music album becomes on a printed list. Albums are built from
// bytes at literal offsets, entries() passes them through music::listKind and itemEntries, and the
// result is compared with literal text. An album that is not deleted makes twelve entries, then an
// optional loan block, the song list if there is one, an empty entry and a separator. The last
// test goes through spoolItems and a file on disk instead, where a callback receives the entries
// item by item. Song slots of zero bytes were never written and differ from slots filled with
// blanks.
Album fullAlbum()
{
    Album a;
    // Amounts are stored times 10000, so -25000 prints as -2.5. The 8 at offset 2188 picks "DCC"
    // and the 13 at 2334 picks "Rock". Song slots and the on-loan flag at 2190 are not touched, so
    // this album has neither songs nor a loan.
    a.text(0, 50, "Pink Floyd")
        .text(50, 50, "Meddle \"live\"")
        .text(100, 50, "Harvest")
        .text(2150, 20, "12-24-1998")
        .number(2170, test::le64(125000))
        .number(2178, test::le64(-25000))
        .number(2186, test::le16(0))
        .number(2188, test::le16(8))
        .text(2284, 50, "gatefold")
        .number(2334, test::le16(13))
        .text(2336, 36, "0777");
    return a;
}

using Lines = std::vector<std::string>;

// An album stores a position in this list, from 0 to 8. The two blanks after "MiniDisc" matter: a
// later test checks that they do not reach the printed entry.
const std::vector<std::string> mediaTypes = {"Compact Disc",      "Cassette Tape", "Digital Audio Tape",
                                             "Record Album",      "8-Track",       "4-Track",
                                             "Reel To Reel Tape", "MiniDisc  ",    "DCC"};

// The entries 1 to n of an album.
std::vector<std::string> entries(const Album& album, int item = 2, int count = 7)
{
    const ListKind kind = music::listKind(mediaTypes);
    PrintLines lines;
    // itemEntries fills the slots from 1 and returns how many it used. Slot 0 is passed over
    // below, and this count, not the size of lines, marks the end.
    const int n = itemEntries(kind, album.bytes, item, count, lines);
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + n);
}

const std::string separator = "     ----------------------------------------------------------------------";

// Twelve entries for item 2 of 7, the default arguments of entries(). The loan test replaces index
// 10, Has Booklet, so the order matters beyond the comparison itself.
const std::vector<std::string> albumLines = {
    "Record #          :  2 of 7",  "Artist            : Pink Floyd", "Album Title       : Meddle \"live\"",
    "Record Company    : Harvest",  "Bar Code/ID       : 0777",       "Aquisition Date   : 12-24-1998",
    "Aquisition Cost   : 12.5",     "Current Price     : -2.5",       "Media Type        : DCC",
    "Notes             : gatefold", "Has Booklet       : No",         "Genre             : Rock",
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MusicList, HeaderAndTitleCarryTheWholeStamp)
{
    // The stamp is passed with its trailing blank, which is why two blanks stand before the dash.
    const ListKind kind = music::listKind(mediaTypes);
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "Zovaria V1.0.0  - Music Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Music Collection");
}

TEST(MusicList, AnAlbumNotOnLoanWithSongsUpToTheFirstUnwrittenSlot)
{
    Album a = fullAlbum();
    // Slot 4 is never written, so the list ends after song 3 and song 5 does not print.
    a.song(1, "Echoes").song(2, "One of These Days").song(3, "Fearless").song(5, "San Tropez");
    EXPECT_EQ(entries(a), (albumLines + Lines{
                                            "                                   Song List",
                                            "Song 1            : Echoes",
                                            "Song 2            : One of These Days",
                                            "Song 3            : Fearless",
                                            "",
                                            separator,
                                        }));
    // A slot that holds only spaces stops the list as well.
    a.song(3, "");
    // 12 album entries, the heading, songs 1 and 2, then the empty entry and the separator make
    // 17.
    EXPECT_EQ(entries(a).size(), 12u + 1 + 2 + 2);
}

TEST(MusicList, TenSongsPutTheSeparatorInEntry25)
{
    Album a = fullAlbum();
    for (int s = 1; s <= 10; ++s)
        a.song(s, "Track " + std::to_string(s));
    const std::vector<std::string> e = entries(a);
    // 12 album entries, the heading in 13, songs in 14 to 23, the empty entry in 24 and the
    // separator in 25. The indexes below are written as entry number minus 1.
    ASSERT_EQ(e.size(), 25u);
    EXPECT_EQ(e[13 - 1], "                                   Song List");
    EXPECT_EQ(e[23 - 1], "Song 10           : Track 10");
    EXPECT_EQ(e[24 - 1], "");
    EXPECT_EQ(e[25 - 1], separator);
}

TEST(MusicList, SongsNeverGivenHaveNoHeadingAndSongsWrittenBlankOnlyTheHeading)
{
    EXPECT_EQ(entries(fullAlbum()), (albumLines + Lines{"", separator}));
    Album blank = fullAlbum();
    for (int s = 1; s <= 40; ++s)
        blank.song(s, "");
    EXPECT_EQ(entries(blank), (albumLines + Lines{"                                   Song List", "", separator}));
}

TEST(MusicList, TheLoanBlockKeepsFullWidthValuesAndCountsSevenEmptyEntries)
{
    // The borrower is padded to the field's 50 characters and the dates to 20, unlike the artist
    // or the notes, which lose their trailing blanks.
    const std::vector<std::string> loan = {
        "                               Currently Loaned!",
        "Borrower          : Ann" + std::string(47, ' '),
        "Loaned On         : 01-02-1999" + std::string(10, ' '),
        "Due Back On       : 02-02-1999" + std::string(10, ' '),
    };
    const std::vector<std::string> seven(7, "");
    Album withBooklet = fullAlbum();
    withBooklet.loaned(1, 1).song(1, "Echoes");
    std::vector<std::string> booklet = albumLines;
    booklet[10] = "Has Booklet       : Yes";
    EXPECT_EQ(entries(withBooklet),
              (booklet + loan + Lines{"Book Loaned       : Yes"} + seven +
               Lines{"                                   Song List", "Song 1            : Echoes", "", separator}));

    Album noBooklet = fullAlbum();
    // Without a booklet the Book Loaned entry drops out, but the seven empty entries stay: 12 + 4
    // + 7 + 2 = 25.
    noBooklet.loaned(0, 1);
    const std::vector<std::string> e = entries(noBooklet);
    EXPECT_EQ(e, (albumLines + loan + seven + Lines{"", separator}));
    EXPECT_EQ(e.size(), 25u); // next entry 24, then the separator
}

TEST(MusicList, OddFlagsAndListPositions)
{
    // Media type -1 and genre 15 lie outside their lists, so the caption prints with no value
    // after it, while a booklet flag of 2 prints as the number.
    Album a = fullAlbum();
    a.loaned(2, 1).number(2190, test::le16(2)).number(2188, test::le16(-1)).number(2334, test::le16(15));
    const std::vector<std::string> e = entries(a);
    ASSERT_EQ(e.size(), 14u); // a Currently Loaned flag of 2 is not a loan
    EXPECT_EQ(e[8], "Media Type        : ");
    EXPECT_EQ(e[10], "Has Booklet       : 2");
    EXPECT_EQ(e[11], "Genre             : ");
    a.number(2188, test::le16(7)).number(2334, test::le16(0));
    EXPECT_EQ(entries(a)[8], "Media Type        : MiniDisc"); // the list entry loses its trailing blanks
    EXPECT_EQ(entries(a)[11], "Genre             : Alternative");
    a.number(2188, test::le16(9));
    EXPECT_EQ(entries(a)[8], "Media Type        : ");
}

TEST(MusicList, ADeletedAlbumIsOneLine)
{
    Album a = fullAlbum();
    // This word in the artist field marks the record as deleted, and the song it still holds is
    // not printed.
    a.text(0, 50, "DETELED").song(1, "still here");
    EXPECT_EQ(entries(a, 3, 5), Lines{"Record # 3 Has been deleted."});
    a.text(0, 50, " DETELED");
    // With a leading blank it is an ordinary artist again: 12 entries, heading, song, empty entry
    // and separator.
    EXPECT_EQ(entries(a, 3, 5).size(), 16u); // only trailing blanks are ignored
}

TEST(MusicList, TheItemsOfTheFileAreNumberedWithTheDeletedOnesCounted)
{
    test::TempDir dir;
    std::vector<Album> albums;
    for (int k = 1; k <= 5; ++k) {
        Album a = fullAlbum();
        // Items 1 and 4 are deleted, and the one song of item 3 adds a heading and a song line: 16
        // entries against 14.
        if (k == 1 || k == 4)
            a.deleted();
        if (k == 3)
            a.song(1, "x");
        albums.push_back(a);
    }
    test::writeCollection(dir.file("Rock.MKX"), albums);
    PrintLines lines;
    std::vector<std::pair<std::string, int>> seen;
    // The count is the header's, not the window's.
    ASSERT_TRUE(spoolItems(dir.file("Rock.MKX"), music::listKind(mediaTypes), 99, lines, [&](PrintLines& l, int n) {
        seen.emplace_back(l[1], n);
        return Status{}; // entries not emptied: a deleted item still takes one line only
    }));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Record # 1 Has been deleted.", 1},
                                                              {"Record #          :  2 of 5", 14},
                                                              {"Record #          :  3 of 5", 16},
                                                              {"Record # 4 Has been deleted.", 1},
                                                              {"Record #          :  5 of 5", 14}}));
    const Status missing = spoolItems(dir.file("Jazz.MKX"), music::listKind(mediaTypes), 5, lines,
                                      [](PrintLines&, int) { return Status{}; });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message(), "The collection file \"" + dir.file("Jazz.MKX") + "\" does not exist.");
}

} // namespace
