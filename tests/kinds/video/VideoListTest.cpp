// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoList.h"

#include "kinds/video/Tape.h"

#include <gtest/gtest.h>

using namespace zov;
using test::Tape;

namespace {

using Lines = std::vector<std::string>;

// Checks the text lines that the video ListKind gives for a printout. Tapes are built in memory,
// itemEntries() turns their bytes into lines, and the tests compare those with literal text. Both
// the wording and the number of lines matter, because the movie list has a varying length.
Lines entries(const Tape& tape, int item = 2, int count = 7)
{
    const ListKind kind = video::listKind(video::DateStyle{});
    PrintLines lines;
    const int n = itemEntries(kind, tape.bytes, item, count, lines);
    // Element 0 of the buffer is not part of the result: the entries stand at 1 to n, n being what
    // itemEntries() returned.
    return Lines(lines.begin() + 1, lines.begin() + 1 + n);
}

const std::string separator = "     " + std::string(70, '-');
const std::string heading = std::string(35, ' ') + "Movie List";

Tape trilogy()
{
    // Prices are held in ten-thousandths, so 199900 prints as 19.99 and -5000 as -0.5. In the
    // date, 35000 is 10/28/95 and .75 is 6 PM. Slot 3 gets no title, so the one in slot 4 must not
    // be listed.
    return Tape::written("Trilogy")
        .publisher("Fox")
        .purchase(199900)
        .current(-5000)
        .media(1) // LaserDisc: its tab is part of the entry
        .date(35000.75)
        .notes("Boxed")
        .commercial(1)
        .movie(1, "A New Hope")
        .movie(2, "Empire")
        .movie(4, "after a gap");
}

TEST(VideoList, HeaderTitleAndTheIndentOfEveryPageHeader)
{
    const ListKind kind = video::listKind(video::DateStyle{});
    // The version's own trailing blank makes two blanks before the dash. The text ends at "#"
    // because the page number is added later.
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "     Zovaria V1.0.0  - Video Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Video Collection");
    EXPECT_FALSE(kind.countFromFile);
}

TEST(VideoList, AnItemWithItsMoviesUpToTheFirstUnwrittenSlot)
{
    EXPECT_EQ(entries(trilogy()), (Lines{
                                      "Record #          :  2 of 7",
                                      "Label Text        : Trilogy",
                                      "Publisher         : Fox",
                                      "Purchase Price    : 19.99",
                                      "Current Price     : -0.5",
                                      "Media Type        : LaserDisc\t",
                                      "Aquisition Date   : 10/28/95 6:00 PM",
                                      "Notes             : Boxed",
                                      "Commercial        : Yes",
                                      heading,
                                      "Movie 1           : A New Hope",
                                      "Movie 2           : Empire",
                                      "",
                                      separator,
                                  }));
}

TEST(VideoList, TheHeadingStandsAloneWhenNoMovieWasWrittenAndTenFillTheList)
{
    Tape none = Tape::written("Blank").date(29221.0);
    const Lines e = entries(none);
    // Nine field lines, the heading, a blank line and the separator make 12. The date has no
    // fraction, so no time is printed.
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[5], "Media Type        : VideoCassette");
    EXPECT_EQ(e[6], "Aquisition Date   : 1/1/80");
    EXPECT_EQ(e[8], "Commercial        : No");
    EXPECT_EQ(e[9], heading);
    EXPECT_EQ(e[10], "");
    EXPECT_EQ(e[11], separator);

    Tape full = none;
    for (int i = 1; i <= 10; ++i)
        full.movie(i, "Film " + std::to_string(i));
    const Lines f = entries(full);
    // Ten movies on top of those 12 lines give 22, which puts movie 10 at index 19.
    ASSERT_EQ(f.size(), 22u);
    EXPECT_EQ(f[19], "Movie 10          : Film 10");
    EXPECT_EQ(f[21], separator);
}

TEST(VideoList, ADeletedItemIsOneLineAndOddValuesPrintPlainly)
{
    EXPECT_EQ(entries(Tape::deleted(), 3, 5), Lines{"Record # 3 Has been deleted."});
    // Media type 8 is past the last name, which is number 7, so nothing follows the colon.
    // Commercial 2 is neither No nor Yes and prints as a number.
    Tape odd = Tape::written("Odd").media(8).commercial(2).date(9133.0);
    const Lines e = entries(odd);
    EXPECT_EQ(e[5], "Media Type        : ");
    EXPECT_EQ(e[6], "Aquisition Date   : 1/1/1925");
    EXPECT_EQ(e[8], "Commercial        : 2");
}

} // namespace
