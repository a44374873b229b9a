// SPDX-License-Identifier: GPL-3.0-or-later
// The journal that makes a batch of in-place writes survive a power cut:
// written only where a batch spans blocks, gone after success, rolled back
// at the next opening when a cut left it, discarded when it was cut itself.
#include "collection/CollectionFile.h"
#include "support/Files.h"
#include "support/PowerCut.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using test::operator+;

namespace {

constexpr std::size_t L = 2372; // a record that crosses block boundaries

ByteVector threeItems()
{
    ByteVector file = test::headerRecord(3, 5, "1.0.0   ", L);
    for (std::uint8_t b : {0x41, 0x42, 0x43})
        file.insert(file.end(), L, b);
    return file;
}

class Journal : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Rock.MKX");
    std::string journal = collection::journalPath(path);
    void SetUp() override { test::writeFile(path, threeItems()); }
};

TEST_F(Journal, NamedBesideTheCollectionAndGoneAfterABatch)
{
    EXPECT_EQ(journal, dir.file(".Rock.MKX.journal"));
    const ByteVector record(L, 0x5A);
    const Header h{4, 5, "2.0.0   "};
    ASSERT_TRUE(collection::writeItem(path, L, 4, record, &h));
    EXPECT_FALSE(std::filesystem::exists(journal));
    const ByteVector file = test::readFile(path);
    ASSERT_EQ(file.size(), 5 * L);
    EXPECT_EQ(test::slice(file, 0, 4), test::le16(4) + test::le16(5));
    EXPECT_EQ(test::slice(file, 4 * L, L), record);
}

TEST_F(Journal, ACutShortBatchIsRolledBackAtTheNextOpening)
{
    const ByteVector before = test::readFile(path);
    const Header h{4, 5, "2.0.0   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Rock.MKX",
                                [&] { EXPECT_TRUE(collection::writeItem(path, L, 4, ByteVector(L, 0x5A), &h)); }));
    ASSERT_TRUE(std::filesystem::exists(journal));
    ASSERT_NE(test::readFile(path), before);

    bool rolledBack = false;
    ASSERT_TRUE(collection::recover(path, rolledBack));
    EXPECT_TRUE(rolledBack);
    EXPECT_EQ(test::readFile(path), before); // the appended record cut off as well
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(collection::rolledBackMessage(path),
              "The last change to \"" + path +
                  "\" was cut short: the program or the computer stopped while it was being written. It has been "
                  "undone, and the collection is as it was before that change.");
    ASSERT_TRUE(collection::recover(path, rolledBack));
    EXPECT_FALSE(rolledBack);
}

// Cutting the items after the first (an undone import) leaves the header
// and the first item; cut short, the journal brings back all three.
TEST_F(Journal, ItemsCutOffComeBackFromACutShortRemoval)
{
    const ByteVector before = test::readFile(path);
    const Header h{1, 5, "0.9.0   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Rock.MKX",
                                [&] { EXPECT_TRUE(collection::removeItemsAfter(path, L, h)); }));
    bool rolledBack = false;
    ASSERT_TRUE(collection::recover(path, rolledBack));
    EXPECT_TRUE(rolledBack);
    EXPECT_EQ(test::readFile(path), before);

    ASSERT_TRUE(collection::removeItemsAfter(path, L, h));
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(test::readFile(path), test::headerRecord(1, 5, "0.9.0   ", L) + ByteVector(L, 0x41));
}

// A write that finds a journal first puts back what it says, then writes.
TEST_F(Journal, AWriteRollsBackFirst)
{
    const ByteVector before = test::readFile(path);
    const Header h{4, 5, "2.0.0   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Rock.MKX",
                                [&] { EXPECT_TRUE(collection::writeItem(path, L, 4, ByteVector(L, 0x5A), &h)); }));
    ASSERT_TRUE(collection::writeItem(path, L, 2, ByteVector(L, 0x59)));
    ByteVector expected = before;
    std::fill(expected.begin() + 2 * L, expected.begin() + 3 * L, 0x59);
    EXPECT_EQ(test::readFile(path), expected);
    EXPECT_FALSE(std::filesystem::exists(journal));
}

// A journal cut short itself, before it was synced, was never acted on:
// it goes, and the collection stays as it is. So does a journal without
// its collection.
TEST_F(Journal, AnUnfinishedOrOrphanedJournalIsDiscarded)
{
    const ByteVector before = test::readFile(path);
    for (const ByteVector& bad :
         {ByteVector{'Z', 'O', 'V'}, ByteVector(64, 0), test::bytesOf("ZOVJRNL\x01 and then")}) {
        test::writeFile(journal, bad);
        bool rolledBack = true;
        ASSERT_TRUE(collection::recover(path, rolledBack));
        EXPECT_FALSE(rolledBack);
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_EQ(test::readFile(path), before);
    }
    const std::string gone = dir.file("Gone.MKX");
    test::writeFile(collection::journalPath(gone), ByteVector(64, 1));
    bool rolledBack = true;
    ASSERT_TRUE(collection::recover(gone, rolledBack));
    EXPECT_FALSE(rolledBack);
    EXPECT_FALSE(std::filesystem::exists(collection::journalPath(gone)));
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// A header rewrite and a record within one block need no journal: the disk
// writes a block whole.
TEST_F(Journal, NoneForABatchWithinOneBlock)
{
    test::PowerCut cut(dir.path().string());
    ASSERT_TRUE(collection::writeHeader(path, L, Header{3, 5, "2.0.0   "}));
    cut.stop();
    EXPECT_EQ(cut.describe(cut.calls()).find("journal"), std::string::npos) << cut.describe(cut.calls());
}

} // namespace
