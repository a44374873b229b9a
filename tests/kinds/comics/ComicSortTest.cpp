// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/Comic.h"
#include "kinds/comics/ComicSortKeys.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;
using test::Comic;

namespace {

// Checks the sort of a comic file and the progress it reports, without any window.
// comics::sortJob() turns a path and three ticks into a job, sortCollection() rewrites the file
// and updates the header it is given, and comics::sortDisplay() turns each progress report into
// what a window should show. A test must pass a Header that agrees with the file, which is why
// write() makes both together.
class ComicSort : public ::testing::Test
{
protected:
    test::TempDir dir;
    // Uses dir in its initializer, so it has to be declared after it.
    std::string path = dir.file("Shelf.CKX");

    // The header takes up a full record of comicLength bytes and the items follow it. The Header
    // returned holds the same count, revision and stamp as the file.
    Header write(const std::vector<Comic>& items, int revision = 1, const std::string& stamp = "1.0.0   ")
    {
        test::ByteVector file = test::headerRecord(static_cast<int>(items.size()), revision, stamp, test::comicLength);
        for (const Comic& c : items)
            file.insert(file.end(), c.bytes.begin(), c.bytes.end());
        test::writeFile(path, file);
        return Header{static_cast<std::int16_t>(items.size()), static_cast<std::int16_t>(revision), stamp};
    }
    // Sets the three fields that can be sort keys; the rest stay as written() leaves them.
    static Comic comic(const std::string& book, const std::string& title, const std::string& artists)
    {
        return Comic::written(book).title(title).artists(artists);
    }
};

// Case is ignored, so "x-men" with title "A" falls between "X-Men" "a" Byrne and "X-Men" "b" Lee.
// An item is dropped when its title is exactly the marker or when it was never written; "DELETED
// 2" and " DELETED" are ordinary titles and stay. Nine items become seven.
TEST_F(ComicSort, AllThreeKeysByBookTitleThenComicTitleThenArtists)
{
    const std::vector<Comic> items = {
        comic("X-Men", "b", "Lee"),
        comic("x-men", "A", "Kirby"),
        Comic::deleted(),
        comic("X-Men", "a", "Byrne"),
        Comic(), // never written
        comic("Avengers", "z", "z"),
        comic("X-MEN", "B", "Lee"),
        comic("DELETED 2", "", ""),
        Comic::written(" DELETED"),
    };
    Header h = write(items, 3, "0.9.0   ");
    ASSERT_TRUE(sortCollection(comics::sortJob(path, {true, true, true}), h));
    EXPECT_EQ(h.count, 7);
    // Equal in every key (X-Men b Lee, X-MEN B Lee): the file order stays.
    std::vector<Comic> expected = {items[8], items[5], items[7], items[3], items[1], items[0], items[6]};
    // Only the count in the header changes; revision 3 and the old stamp are kept.
    test::ByteVector sorted = test::headerRecord(7, 3, "0.9.0   ", test::comicLength);
    for (const Comic& c : expected)
        sorted.insert(sorted.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(test::readFile(path), sorted);
    // The backup made for the sort is removed once it has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Shelf.bak")));
}

// "kirby" and "KIRBY" are equal, so the first sort gives A, B, C. The second works on that result,
// not on the original order: A and C share title 1 and keep their order, and B comes last.
TEST_F(ComicSort, ArtistsAloneAndComicTitleAloneKeepTheOtherOrders)
{
    const std::vector<Comic> items = {comic("B", "2", "kirby"), comic("A", "1", "Ditko"), comic("C", "1", "KIRBY")};
    Header h = write(items);
    ASSERT_TRUE(sortCollection(comics::sortJob(path, {false, false, true}), h));
    EXPECT_EQ(test::readFile(path), test::comicFile({items[1], items[0], items[2]}));
    ASSERT_TRUE(sortCollection(comics::sortJob(path, {false, true, false}), h));
    EXPECT_EQ(test::readFile(path), test::comicFile({items[1], items[2], items[0]}));
}

// Turns a display instruction into one string, so that a whole run can be compared as a list and a
// failure prints readably.
std::string describe(const comics::SortDisplay& d)
{
    switch (d.action) {
    case comics::SortDisplay::Action::None:
        return "none";
    case comics::SortDisplay::Action::Replace:
        return "replace " + d.line;
    case comics::SortDisplay::Action::ShowAppend:
        return "show [" + d.caption + "] append " + d.line;
    case comics::SortDisplay::Action::ShowCaption:
        return "show [" + d.caption + "]";
    }
    return {};
}

// Items 4 and 9 of 25 are deleted: all 25 are read, but each pass reports 23. Three ticks give 25
// + 3 + 1 = 29 entries and one tick gives 27.
TEST_F(ComicSort, TheProgressReadsEachItemThenOneLinePerPassUnderItsCaptionThenWritingFile)
{
    std::vector<Comic> items = test::comicSet(25, {4, 9});
    Header h = write(items);
    for (const std::array<bool, 3>& ticks :
         {std::array<bool, 3>{true, true, true}, std::array<bool, 3>{false, true, false}}) {
        SortJob job = comics::sortJob(path, ticks);
        std::vector<std::string> seen;
        // The callback holds references to job and seen, so both must live until sortCollection()
        // returns.
        job.progress = [&](const SortProgress& p) {
            const comics::SortDisplay d = comics::sortDisplay(job, p);
            if (d.action != comics::SortDisplay::Action::None)
                seen.push_back(describe(d));
        };
        // The sort of the first round left 23 items in both the file and h, so both are set back
        // to 25 before the next.
        h.count = 25;
        write(items);
        ASSERT_TRUE(sortCollection(job, h));
        std::vector<std::string> expected;
        for (int i = 1; i <= 25; ++i)
            expected.push_back("replace Reading " + std::to_string(i) + " of 25...");
        // The pass of the last rank runs first.
        if (ticks[2])
            expected.push_back("show [Sorting by Artists] append Sorting 23. Please wait...");
        if (ticks[1])
            expected.push_back("show [Sorting by Comic Title] append Sorting 23. Please wait...");
        if (ticks[0])
            expected.push_back("show [Sorting by Book Title] append Sorting 23. Please wait...");
        expected.push_back("show [Writing File...]");
        EXPECT_EQ(seen, expected);
    }
}

// The pass still reports itself with 0 items. Nothing is filtered here, so a report without
// anything to show would appear as "none" and fail the comparison.
TEST_F(ComicSort, AnEmptyCollectionStillShowsItsPassAndAFileWithTheHeaderOnly)
{
    Header h = write({Comic::deleted()});
    SortJob job = comics::sortJob(path, {true, false, false});
    std::vector<std::string> seen;
    job.progress = [&](const SortProgress& p) { seen.push_back(describe(comics::sortDisplay(job, p))); };
    ASSERT_TRUE(sortCollection(job, h));
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(test::readFile(path), test::headerRecord(0, 1, "1.0.0   ", test::comicLength));
    EXPECT_EQ(seen, (std::vector<std::string>{"replace Reading 1 of 1...",
                                              "show [Sorting by Book Title] append Sorting 0. Please wait...",
                                              "show [Writing File...]"}));
}

} // namespace
