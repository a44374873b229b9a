// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemFile.h"

#include "support/Files.h"

#include <gtest/gtest.h>
#include <set>

using namespace zov;
using test::ByteVector;
using test::operator+;

namespace {

// Builds small files of 64-byte records in a temporary folder and checks how the walk passes over
// deleted items and where a new item is put. Record 0 is the header, so item n starts at byte n *
// L, and the expected buffers and slices all count that way. Which records are deleted is decided
// by a predicate the test passes in. The walk cases are rows of one table run through a single
// test, and the remaining tests each write their own file or name one that does not exist.
constexpr std::size_t L = 64;

// The name must fit in L bytes: the padding length is unsigned and would wrap round to a huge
// size. "Item 1" gives 6 bytes of text and 58 zero bytes.
ByteVector item(const std::string& name)
{
    return test::bytesOf(name) + ByteVector(L - name.size(), 0);
}

// Reads seven bytes without asking for the size, so the record must hold at least that many.
bool deleted(ConstBytes rec)
{
    return std::string(reinterpret_cast<const char*>(rec.data()), 7) == "DELETED";
}

// Items "Item 1" .. "Item n", those in `gone` deleted.
void writeItems(const std::string& path, int n, const std::set<int>& gone, int revision = 1)
{
    // The count is n even when items are deleted, because a deleted item keeps its slot and its
    // number.
    ByteVector file = test::headerRecord(n, revision, "1.0.0   ", L);
    for (int i = 1; i <= n; ++i)
        file = file + (gone.count(i) ? item("DELETED") : item("Item " + std::to_string(i)));
    test::writeFile(path, file);
}

struct WalkCase
{
    const char* name;
    std::set<int> gone;
    // The walk begins beside this item, not on it; 0 stands before item 1.
    int from;
    items::Direction direction;
    bool wraps;
    int lands; // 0: nothing found
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemWalk : public ::testing::TestWithParam<WalkCase>
{
protected:
    // Must stay declared before path, whose initialiser uses it.
    test::TempDir dir;
    std::string path = dir.file("Walk.VKX");
};

TEST_P(ItemWalk, LandsOnTheFirstItemThatIsNotDeleted)
{
    const WalkCase& c = GetParam();
    writeItems(path, 5, c.gone);
    // No item contains this filler, so it shows whether a walk that finds nothing has left the
    // buffer alone. In the same way -1 shows that 0 was really stored in found.
    ByteVector record(L, 0xAA);
    int found = -1;
    ASSERT_TRUE(items::walkToLive(path, L, 5, c.from, {c.direction, c.wraps}, deleted, found, record));
    EXPECT_EQ(found, c.lands);
    EXPECT_EQ(record, c.lands ? item("Item " + std::to_string(c.lands)) : ByteVector(L, 0xAA));
}

using D = items::Direction;
// The starting item is tried last on a full turn: from 3 forwards, 4, 5, 1 and 2 are deleted, so
// the walk lands on 3 again. From 0 backwards with wrapping, the first item tried is 5; when that
// is deleted, 4 is the answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemWalk,
    ::testing::Values(WalkCase{"NextToTheFollowingItem", {}, 2, D::Forward, false, 3},
                      WalkCase{"NextOverDeleted", {3, 4}, 2, D::Forward, false, 5},
                      WalkCase{"NextStopsAtTheEnd", {4, 5}, 3, D::Forward, false, 0},
                      WalkCase{"NextOnTheLastItem", {}, 5, D::Forward, false, 0},
                      WalkCase{"NextWrapsToItemOne", {}, 5, D::Forward, true, 1},
                      WalkCase{"NextWrapsOverDeleted", {1, 2}, 4, D::Forward, true, 5},
                      WalkCase{"NextWrapsPastTheEnd", {5, 1}, 4, D::Forward, true, 2},
                      WalkCase{"NextFromBeforeItemOne", {1}, 0, D::Forward, true, 2},
                      WalkCase{"PreviousOverDeleted", {2, 3}, 4, D::Backward, true, 1},
                      WalkCase{"PreviousWrapsToTheLast", {1, 2}, 3, D::Backward, true, 5},
                      WalkCase{"PreviousFromBeforeItemOne", {5}, 0, D::Backward, true, 4},
                      WalkCase{"PreviousStopsAtItemOne", {1, 2}, 3, D::Backward, false, 0},
                      WalkCase{"AFullTurnOverDeletedItems", {1, 2, 3, 4, 5}, 3, D::Backward, true, 0},
                      WalkCase{"AFullTurnComesBackToTheStart", {1, 2, 4, 5}, 3, D::Forward, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

class ItemFile : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Tapes.VKX");
};

TEST_F(ItemFile, AnEmptyCollectionIsNotEvenOpened)
{
    int found = -1;
    ByteVector record(L);
    // The file does not exist, so success with a count of 0 shows that the count is looked at
    // before the file.
    ASSERT_TRUE(items::walkToLive(dir.file("missing"), L, 0, 0, {D::Forward, true}, deleted, found, record));
    EXPECT_EQ(found, 0);
    int slot = -1;
    ASSERT_TRUE(items::firstDeleted(dir.file("missing"), L, 0, deleted, slot));
    EXPECT_EQ(slot, 0);
}

TEST_F(ItemFile, AnUnreadableFileIsReported)
{
    int found = 0;
    ByteVector record(L);
    const Status s = items::walkToLive(dir.file("missing"), L, 3, 1, {D::Forward, true}, deleted, found, record);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find("missing"), std::string::npos) << s.message();
}

TEST_F(ItemFile, ANewItemTakesTheFirstDeletedSlot)
{
    writeItems(path, 5, {3, 4});
    const ByteVector before = test::readFile(path);
    Header header{5, 1, "1.0.0   "};
    int n = 0;
    // Without the header on reuse, only the record changes.
    ASSERT_TRUE(items::addItem(path, L, item("Reused"), header, deleted, false, n));
    // Items 3 and 4 are both free and the lower number wins. The count stays at 5 because no
    // record was added.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(header.count, 5);
    ByteVector expected = before;
    std::copy_n(item("Reused").begin(), L, expected.begin() + 3 * L);
    EXPECT_EQ(test::readFile(path), expected);

    // With it, the header carries the stamp given.
    header.stamp = "2.0.0   ";
    // Slot 3 was filled by the call above, so the first deleted slot is now 4.
    ASSERT_TRUE(items::addItem(path, L, item("Again"), header, deleted, true, n));
    EXPECT_EQ(n, 4);
    const ByteVector bytes = test::readFile(path);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(5) + test::le16(1) + test::bytesOf("2.0.0   "));
    EXPECT_EQ(test::slice(bytes, 4 * L, L), item("Again"));
}

TEST_F(ItemFile, WithoutAFreeSlotTheItemIsAppendedAndTheCountRaised)
{
    writeItems(path, 2, {});
    Header header{2, 1, "1.0.0   "};
    int n = 0;
    ASSERT_TRUE(items::addItem(path, L, item("Third"), header, deleted, false, n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(header.count, 3);
    const ByteVector bytes = test::readFile(path);
    // One header record and three items.
    ASSERT_EQ(bytes.size(), 4 * L);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(3) + test::le16(1) + test::bytesOf("1.0.0   "));
    EXPECT_EQ(test::slice(bytes, 3 * L, L), item("Third"));

    // A kind that never reuses a slot appends even past deleted items.
    writeItems(path, 2, {1});
    header = Header{2, 1, "1.0.0   "};
    // With no predicate no record can count as deleted, so item 1 keeps its marker and the new
    // item becomes number 3.
    ASSERT_TRUE(items::addItem(path, L, item("Third"), header, nullptr, false, n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(test::slice(test::readFile(path), L, 7), test::bytesOf("DELETED"));
}

TEST_F(ItemFile, AFullOrDamagedCollectionRefusesTheItemAndWritesNothing)
{
    for (int count : {maxItems, -3}) {
        test::writeFile(path, test::headerRecord(count, 1, "1.0.0   ", L));
        const ByteVector before = test::readFile(path);
        Header header{static_cast<std::int16_t>(count), 1, "1.0.0   "};
        int n = 0;
        const Status s = items::addItem(path, L, item("One too many"), header, deleted, false, n);
        EXPECT_FALSE(s);
        EXPECT_NE(s.message().find(count > 0 ? "32766 items" : "damaged"), std::string::npos) << s.message();
        // The caller's header must not be raised either when the item is refused, or it would no
        // longer agree with the file.
        EXPECT_EQ(header.count, count);
        EXPECT_EQ(test::readFile(path), before);
    }
}

} // namespace
