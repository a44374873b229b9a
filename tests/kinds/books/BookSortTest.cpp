// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/Book.h"
#include "kinds/books/BookSortKeys.h"

#include <filesystem>
#include <gtest/gtest.h>

using test::Book;
using test::ByteVector;

namespace {

using Ticks = std::array<bool, 4>; // author, publisher, media type, genre

// Sorts real files in a temporary folder. A test writes its items with write(), passes the
// returned header to sortCollection() together with a job from sortJob(), and compares the file
// byte for byte with what expected() builds from the original item numbers. Both helpers use the
// stamp "0.9.0   ", so a sort that changed the stamp in the header would fail the comparison.
class BookSort : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Shelf.BKX");

    // A negative count means the number of items given. Another value goes into both the file and
    // the returned header, which lets a test claim more items than the file holds.
    zov::Header write(const std::vector<Book>& items, int count = -1)
    {
        test::writeFile(path, test::bookFile(items, count, "0.9.0   "));
        return zov::Header{static_cast<std::int16_t>(count < 0 ? items.size() : count), 1, "0.9.0   "};
    }
    // The books of the sorted file by their number before the sort.
    ByteVector expected(const std::vector<Book>& items, const std::vector<int>& numbers)
    {
        std::vector<Book> picked;
        // Item numbers start at 1, the vector at 0.
        for (int n : numbers)
            picked.push_back(items[static_cast<std::size_t>(n - 1)]);
        return test::bookFile(picked, -1, "0.9.0   ");
    }
};

Book book(const std::string& author, const std::string& publisher, int media, int genre)
{
    // The notes repeat the author exactly as spelled, so a sort that moved the keys without the
    // rest of the record would be noticed.
    return Book::written(author).publisher(publisher).media(media).genre(genre).notes("of " + author);
}

struct Order
{
    const char* name;
    Ticks ticks;
    std::vector<int> order;
};

void PrintTo(const Order& o, std::ostream* os)
{
    *os << o.name;
}

// BookSort already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BookSortOrder : public BookSort, public ::testing::WithParamInterface<Order>
{};

// Items equal in every ticked key keep their file order.
TEST_P(BookSortOrder, TheTickedKeysDecideInRankOrder)
{
    // Three spellings of "king" and two of "asimov" differ only in case and must sort as equal.
    // Items 1 and 6 agree in author, publisher and genre, so only their media types, 3 and 0, can
    // part them.
    const std::vector<Book> items = {
        book("king", "Viking", 3, 1),    book("Asimov", "Gnome", 2, 5), book("KING", "Scribner", 2, -1),
        book("Tolkien", "Allen", -1, 0), book("asimov", "Gnome", 3, 5), book("King", "Viking", 0, 1),
        book("Austen", "Allen", 1, 3),
    };
    zov::Header h = write(items);
    ASSERT_TRUE(zov::sortCollection(zov::books::sortJob(path, GetParam().ticks), h));
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(test::readFile(path), expected(items, GetParam().order));
}

// In PublisherThenGenre, Allen gives 4 and 7 by genres 0 and 3, Gnome gives 2 and 5 as a tie,
// Scribner gives 3, and Viking gives 1 and 6 as a tie. In EveryKey the publisher parts item 3 from
// 6 and 1 before the media type puts 6 ahead of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BookSortOrder,
    ::testing::Values(Order{"AuthorAlone", {true, false, false, false}, {2, 5, 7, 1, 3, 6, 4}},
                      // -1 (no genre) first, then the genres by name: the list is alphabetical.
                      Order{"GenreAlone", {false, false, false, true}, {3, 4, 1, 6, 7, 2, 5}},
                      Order{"MediaTypeAlone", {false, false, true, false}, {4, 6, 7, 2, 3, 1, 5}},
                      Order{"AuthorThenMediaType", {true, false, true, false}, {2, 5, 7, 6, 3, 1, 4}},
                      Order{"PublisherThenGenre", {false, true, false, true}, {4, 7, 2, 5, 3, 1, 6}},
                      Order{"EveryKey", {true, true, true, true}, {2, 5, 7, 3, 6, 1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookSort, OnlyRecordsNeverWrittenAreDropped)
{
    Book unwritten = Book::written("").title("a title");
    unwritten.bytes[0] = 0; // an author that begins with NUL was never written
    // Items 2 and 4 go. The one named "DELETED" is an ordinary book and stays, and the leading
    // blank puts item 5 first, which gives 5, 1, 3.
    const std::vector<Book> items = {
        Book::written("DELETED"), Book(), Book::written("Zola"), unwritten, Book::written(" Blank first"),
    };
    // The header counts one more item than the file holds: it reads as zero bytes.
    zov::Header h = write(items, 6);
    // Starts as false, so the later check proves that the sort itself set it.
    bool rewritten = false;
    ASSERT_TRUE(zov::sortCollection(zov::books::sortJob(path, {true, false, false, false}), h, &rewritten));
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(test::readFile(path), expected(items, {5, 1, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Shelf.bak")));

    // With nothing left to keep, the result is a header record with a count of 0 and no items
    // after it.
    h = write({Book(), Book()});
    ASSERT_TRUE(zov::sortCollection(zov::books::sortJob(path, {false, false, false, true}), h));
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(test::readFile(path), test::headerRecord(0, 1, "0.9.0   ", test::bookLength));
}

TEST_F(BookSort, ProgressTellsEveryItemReadEveryPassAndEveryItemWritten)
{
    std::vector<Book> items = test::books(25);
    // Indexes 4, 9 and 24 are items 5, 10 and 25, so the last item read is among those dropped.
    items[4] = items[9] = items[24] = Book(); // never written: 22 stay
    zov::Header h = write(items);
    // Publisher is not ticked, so three passes are expected and its caption must not turn up among
    // them.
    zov::SortJob job = zov::books::sortJob(path, {true, false, true, true});
    std::vector<std::string> shown;
    // The callback looks up the key in the job that owns it. Capturing by reference works because
    // the job outlives the call to sortCollection().
    job.progress = [&shown, &job](const zov::SortProgress& step) {
        // The caption goes in just before the progress line, so each sorting step adds two
        // entries.
        if (step.stage == zov::SortProgress::Stage::Sorting)
            shown.push_back(zov::books::passCaption(job.keys[static_cast<std::size_t>(step.key)]));
        shown.push_back(zov::books::progressLine(step));
    };
    ASSERT_TRUE(zov::sortCollection(job, h));

    std::vector<std::string> want;
    // Reading counts the items of the file, including those about to be dropped; sorting and
    // writing count the 22 that remain.
    for (int i = 1; i <= 25; ++i)
        want.push_back("Reading " + std::to_string(i) + " of 25...");
    // One line for each pass, from the key of the lowest rank to the best.
    for (const char* caption : {"Sorting by Genre", "Sorting by Media Type", "Sorting by Author"}) {
        want.push_back(caption);
        want.push_back("Sorting 22. Please wait...");
    }
    want.push_back(""); // the file is about to be written
    for (int i = 1; i <= 22; ++i)
        want.push_back("Writing " + std::to_string(i) + " of 22...");
    // Comparing the full list checks the order of the steps and that none is missing or told
    // twice.
    EXPECT_EQ(shown, want);
    EXPECT_EQ(zov::books::passCaption(zov::books::Publisher), "Sorting by Publisher");
}

} // namespace
