// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchScan.h"

#include "kinds/music/MusicSearch.h"
#include "support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace zov;
using test::ByteVector;
using test::operator+;

namespace {

// Any record length will do for the scan; a short one keeps files small.
constexpr std::size_t L = 224;

// The tag stands at both ends, so a record read short or from a shifted position does not compare
// equal to the expected one.
ByteVector record(char tag, std::size_t length = L)
{
    ByteVector r(length, 0);
    r[0] = static_cast<std::uint8_t>(tag);
    r[length - 1] = static_cast<std::uint8_t>(tag);
    return r;
}

bool tagged(ConstBytes r, char tag)
{
    // Looks at the first byte alone; that the rest has arrived is checked by comparing the whole
    // record.
    return r[0] == static_cast<std::uint8_t>(tag);
}

class SearchScan : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Books.BKX");
    std::vector<std::pair<int, int>> progress;
    // Logs each report in order, so a test can check how far the scan went as well as what it
    // found.
    search::ScanProgress note = [this](int item, int count) { progress.emplace_back(item, count); };

    void writeItems(const std::string& tags)
    {
        // The header takes a full record of the same length, so item n begins at n * L: item 2 at
        // byte 448.
        ByteVector file = test::headerRecord(static_cast<int>(tags.size()), 1, "1.0.0   ", L);
        for (char t : tags)
            file = file + record(t);
        test::writeFile(path, file);
    }
};

TEST_F(SearchScan, StopsAtTheFirstHitAndHandsOverItsRecord)
{
    writeItems("abcbd");
    // A filler that no test record contains, so a buffer that was written to can be told from one
    // left alone.
    ByteVector found(L, 0xEE);
    int hit = -1;
    // Items 2 and 4 both match. Item 2 is the answer, and the log ends with its report, which
    // shows that items 3 to 5 were not visited.
    ASSERT_TRUE(search::findFirst(
        path, L, 5, [](ConstBytes r) { return tagged(r, 'b'); }, note, hit, found));
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(found, record('b'));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
}

TEST_F(SearchScan, NothingFoundLeavesTheBufferAlone)
{
    writeItems("abc");
    ByteVector found(L, 0xEE);
    int hit = -1;
    // All three items are reported before the scan gives up. hit starts at -1, so the 0 expected
    // below must have been set by the call.
    ASSERT_TRUE(search::findFirst(
        path, L, 3, [](ConstBytes r) { return tagged(r, 'z'); }, note, hit, found));
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(found, ByteVector(L, 0xEE));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(SearchScan, OnlyItemsUpToTheCountAreExamined)
{
    writeItems("abc");
    int hit = -1;
    // The match is item 3, and the file's own header also says three items; the count passed in
    // decides. The empty progress function and the omitted buffer show that both are optional.
    ASSERT_TRUE(search::findFirst(
        path, L, 2, [](ConstBytes r) { return tagged(r, 'c'); }, {}, hit));
    EXPECT_EQ(hit, 0);
}

TEST_F(SearchScan, AnEmptyCollectionExaminesNothing)
{
    int calls = 0;
    int hit = -1;
    // Accepts whatever it is given, so a single record examined would show both as a hit and in
    // calls.
    auto any = [&](ConstBytes) { return ++calls, true; };
    writeItems("");
    ASSERT_TRUE(search::findFirst(path, L, 0, any, note, hit));
    EXPECT_EQ(hit, 0);
    // Nothing to examine, so not even a missing file is opened.
    ASSERT_TRUE(search::findFirst(dir.file("none.BKX"), L, 0, any, note, hit));
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(SearchScan, AReadFailureIsReportedAndNothingFound)
{
    ByteVector found(L, 0xEE);
    int hit = -1;
    auto any = [](ConstBytes) { return true; };

    // The predicate would accept the first record, so a hit of 0 can come only from the failed
    // read.
    const Status missing = search::findFirst(dir.file("gone.BKX"), L, 3, any, {}, hit, found);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("gone.BKX"), std::string::npos) << missing.message();
    EXPECT_EQ(hit, 0);

    // On POSIX systems a folder can be opened for reading and fails at the read itself, so this
    // reaches a later step than the missing file does.
    std::filesystem::create_directory(dir.file("folder.BKX"));
    const Status folder = search::findFirst(dir.file("folder.BKX"), L, 3, any, {}, hit, found);
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.message().find("folder.BKX"), std::string::npos) << folder.message();
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(found, ByteVector(L, 0xEE));
}

TEST_F(SearchScan, FindsTheFirstMusicItemThatAgrees)
{
    constexpr std::size_t M = 2372;
    auto music = [](const std::string& artist) {
        // The artist fills the first 50 bytes, padded with blanks; the rest stays zero.
        ByteVector r(M, 0);
        for (std::size_t i = 0; i < 50; ++i)
            r[i] = i < artist.size() ? static_cast<std::uint8_t>(artist[i]) : ' ';
        return r;
    };
    const std::string rock = dir.file("Rock.MKX");
    test::writeFile(rock, test::headerRecord(5, 5, "1.0.0   ", M) + music("DETELED") + music("The Beatles") +
                              music("beatles") + music("Beatles") + music("Beatles"));
    ByteVector found(M, 0);
    int hit = -1;

    // With no field set, the criteria accept any record, so the first item is the hit.
    search::MusicCriteria everything;
    ASSERT_TRUE(search::findFirst(rock, M, 5, search::musicPredicate(everything), {}, hit, found));
    EXPECT_EQ(hit, 1); // a deleted item is examined like any other

    search::MusicCriteria beatles;
    // The comparison takes the whole field and its case: "The Beatles" (2) and "beatles" (3) are
    // passed over. Items 4 and 5 both agree, and the first of them wins.
    beatles.artist = "Beatles";
    ASSERT_TRUE(search::findFirst(rock, M, 5, search::musicPredicate(beatles), {}, hit, found));
    EXPECT_EQ(hit, 4);
    EXPECT_EQ(found, music("Beatles"));
}

TEST(SearchProgress, NumbersCarryOneLeadingBlank)
{
    // Two blanks stand before each number: one belongs to the sentence and one to the number.
    EXPECT_EQ(search::progressText(5, 20), "Searching Record  5 of  20...");
    EXPECT_EQ(search::progressText(1, 1), "Searching Record  1 of  1...");
    EXPECT_EQ(search::progressText(32766, 32766), "Searching Record  32766 of  32766...");
}

} // namespace
