// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookList.h"

#include "kinds/books/Book.h"
#include "print/ListKind.h"

#include <gtest/gtest.h>

using namespace zov;
using test::Book;

namespace {

using Lines = std::vector<std::string>;

// itemEntries fills lines from index 1 and returns how many it wrote, so index 0 is skipped and
// anything after the last entry is left out.
Lines entries(const Book& book, int item = 2, int count = 7)
{
    PrintLines lines;
    const int n = itemEntries(books::listKind(), book.bytes, item, count, lines);
    return Lines(lines.begin() + 1, lines.begin() + 1 + n);
}

// These leading blanks belong to the entry itself; a list file indents it by five more.
const std::string separator = "     ----------------------------------------------------------------------";

TEST(BookList, HeaderTitleAndCountFromTheFile)
{
    const ListKind kind = books::listKind();
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "Zovaria V1.0.0  - Book Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Book Collection");
    EXPECT_TRUE(kind.countFromFile);
    EXPECT_EQ(kind.recordLength, 224u);
}

TEST(BookList, EightEntriesWithTheSeparatorLast)
{
    // The blanks after the title must not be printed, while the quotes in the notes must come
    // through unchanged.
    const Book b = Book::written("Le Guin, Ursula")
                       .title("The Dispossessed  ")
                       .publisher("Harper")
                       .genre(5)
                       .media(0)
                       .notes("Hugo \"winner\"");
    EXPECT_EQ(entries(b), (Lines{"Record #          :  2 of 7", "Author            : Le Guin, Ursula",
                                 "Book Title        : The Dispossessed", "Publisher         : Harper",
                                 "Genre             : Science Fiction", "Media Type        : Audio Books",
                                 "Notes             : Hugo \"winner\"", separator}));
}

TEST(BookList, PositionsThatNameNoEntryPrintNothingAndTheMarkerIsOneLine)
{
    // The genre is tried below the list, just past it and far past it. Media has a shorter list,
    // so -1 is paired with 4 there, one past Paperback at 3. The label is still printed, with
    // nothing after it.
    for (int position : {-1, 6, 300}) {
        const Lines e = entries(Book::written("A").genre(position).media(position < 6 ? 4 : position));
        EXPECT_EQ(e[4], "Genre             : ") << position;
        EXPECT_EQ(e[5], "Media Type        : ") << position;
    }
    // A deleted item gives one entry instead of eight, without the count and without a separator.
    EXPECT_EQ(entries(Book::written("DELETED"), 3, 5), Lines{"Record # 3 Has been deleted."});
    // Only the whole author, trailing blanks aside, is the marker.
    EXPECT_EQ(entries(Book::written("DELETED too")).size(), 8u);
    // A leading blank makes it an ordinary author.
    EXPECT_EQ(entries(Book::written(" DELETED")).size(), 8u);
}

} // namespace
