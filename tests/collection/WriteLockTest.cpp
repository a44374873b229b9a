// SPDX-License-Identifier: GPL-3.0-or-later
// The write lock between writers of one collection: exclusive between
// threads (and so between processes, whose openings are as separate),
// re-entrant within one, following the name when the sort exchanges it,
// and the roll-back of a journal left to the writer that holds it.
#include "collection/WriteLock.h"

#include "browse/ItemFile.h"
#include "collection/CollectionFile.h"
#include "support/Files.h"
#include "support/OtherWriter.h"
#include "support/PowerCut.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace zov;
using test::ByteVector;
using test::operator+;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t L = 2372; // crosses blocks, so that a batch keeps a journal

ByteVector itemsFile(int count)
{
    ByteVector file = test::headerRecord(count, 5, "1.0.0   ", L);
    for (int i = 0; i < count; ++i)
        file.insert(file.end(), L, static_cast<std::uint8_t>('A' + i));
    return file;
}

class WriteLockTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Rock.MKX");
    void SetUp() override
    {
        test::writeFile(path, itemsFile(2));
        WriteLock::setWaitTime(100ms);
    }
    void TearDown() override { WriteLock::setWaitTime(-1ms); }

    // Runs `f` on another thread while this one holds the lock.
    template <typename F> auto whileHeld(F f) { return std::async(std::launch::async, f).get(); }
};

TEST_F(WriteLockTest, ExclusiveBetweenThreadsAndReentrantWithinOne)
{
    const ByteVector before = test::readFile(path);
    {
        const WriteLock held(path);
        ASSERT_TRUE(held);
        EXPECT_TRUE(test::lockedElsewhere(path));
        // Every write of another thread waits, gives up and writes nothing.
        const Status refused = whileHeld([&] {
            const Header h{3, 5, "2.0.0   "};
            return collection::writeItem(path, L, 3, ByteVector(L, 'Z'), &h);
        });
        EXPECT_EQ(refused.message(), "The collection \"" + path +
                                         "\" is being changed by another program. Nothing was written; try again "
                                         "when it has finished.");
        EXPECT_EQ(test::readFile(path), before);
        const bool busy = whileHeld([&] { return WriteLock(path).busy(); });
        EXPECT_TRUE(busy);
        // The holder itself writes through the file layer, which locks again.
        const WriteLock again(path);
        EXPECT_TRUE(again);
        ASSERT_TRUE(collection::writeItem(path, L, 1, ByteVector(L, 'Y')));
    }
    EXPECT_FALSE(test::lockedElsewhere(path));
    const bool free = whileHeld([&] { return static_cast<bool>(WriteLock(path)); });
    EXPECT_TRUE(free);
    EXPECT_EQ(test::slice(test::readFile(path), L, L), ByteVector(L, 'Y'));
}

// Writers that add at the same moment, a new collection among them: each
// takes the count the file holds under the lock, so none overwrites another.
TEST_F(WriteLockTest, WritersThatAddTogetherKeepEveryItem)
{
    WriteLock::setWaitTime(10s);
    for (const bool fresh : {false, true}) {
        const std::string target = fresh ? dir.file("New.MKX") : path;
        const int start = fresh ? 0 : 2;
        constexpr int writers = 6, each = 5;
        std::vector<std::thread> threads;
        std::vector<int> failures(writers, 0);
        for (int t = 0; t < writers; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < each; ++i) {
                    Header stale{static_cast<std::int16_t>(start), 5, "1.0.0   "}; // as read before the others wrote
                    int item = 0;
                    const ByteVector record(L, static_cast<std::uint8_t>(0x80 + t * each + i));
                    failures[static_cast<std::size_t>(t)] +=
                        items::addItem(target, L, record, stale, nullptr, false, item) ? 0 : 1;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(failures, std::vector<int>(writers, 0));
        const ByteVector file = test::readFile(target);
        const int total = start + writers * each;
        ASSERT_EQ(file.size(), (total + 1) * L) << fresh;
        EXPECT_EQ(test::slice(file, 0, 2), test::le16(total));
        std::set<std::uint8_t> seen;
        for (int n = start + 1; n <= total; ++n)
            seen.insert(file[static_cast<std::size_t>(n) * L]);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(writers * each)) << fresh;
        EXPECT_EQ(test::namesIn(dir.path()).size(), fresh ? 2u : 1u); // no temporary file is left
    }
}

// A writer that waited while the sort gave the sorted copy the collection's
// name locks the sorted file, not the one that lost the name.
TEST_F(WriteLockTest, AWaiterFollowsTheNameToTheFileItNowNames)
{
    const std::string sorted = dir.file("Rock.bak");
    test::writeFile(sorted, itemsFile(2));
    std::promise<void> waiting;
    std::future<bool> waiter;
    {
        const WriteLock held(path);
        waiter = std::async(std::launch::async, [&] {
            WriteLock::setWaitTime(5s);
            waiting.set_value();
            const WriteLock lock(path);
            const bool onNewFile = lock && test::lockedElsewhere(path);
            return onNewFile;
        });
        waiting.get_future().wait();
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(std::rename(sorted.c_str(), path.c_str()), 0);
    }
    EXPECT_TRUE(waiter.get());
    EXPECT_FALSE(test::lockedElsewhere(path));
}

// A journal beside a locked collection is the holder's, half way through its
// batch: the opening leaves it alone, and rolls it back once the lock is free.
TEST_F(WriteLockTest, AJournalOfALockedCollectionIsLeftToItsWriter)
{
    const ByteVector before = test::readFile(path);
    const Header h{3, 5, "2.0.0   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Rock.MKX",
                                [&] { EXPECT_TRUE(collection::writeItem(path, L, 3, ByteVector(L, 0x5A), &h)); }));
    const std::string journal = collection::journalPath(path);
    ASSERT_TRUE(std::filesystem::exists(journal));
    const ByteVector torn = test::readFile(path);
    {
        const WriteLock held(path);
        const auto started = std::chrono::steady_clock::now();
        const bool rolledBack = whileHeld([&] {
            collection::Recovery r;
            r.rolledBack = true;
            EXPECT_TRUE(collection::recover(path, L, r));
            return r.rolledBack || !r.setAside.empty();
        });
        EXPECT_FALSE(rolledBack);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms); // an opening does not wait
        EXPECT_TRUE(std::filesystem::exists(journal));
        EXPECT_EQ(test::readFile(path), torn);
    }
    collection::Recovery done;
    ASSERT_TRUE(collection::recover(path, L, done));
    EXPECT_TRUE(done.rolledBack);
    EXPECT_EQ(test::readFile(path), before);
}

// A header written with a count below the file's keeps the file's count
// (another program added meanwhile); a writer that means to lower it says so.
TEST_F(WriteLockTest, AHeaderNeverLowersACountUnlessMeantTo)
{
    const struct
    {
        int written;
        bool mayFall;
        int expected;
    } cases[] = {{1, false, 2}, {0, false, 2}, {3, false, 3}, {1, true, 1}, {0, true, 0}};
    for (const auto& c : cases) {
        test::writeFile(path, itemsFile(2));
        std::optional<collection::CountMayFall> permit;
        if (c.mayFall)
            permit.emplace(path);
        ASSERT_TRUE(collection::writeHeader(path, L, Header{static_cast<std::int16_t>(c.written), 6, "3.0.0   "}));
        const ByteVector file = test::readFile(path);
        EXPECT_EQ(test::slice(file, 0, 12), test::le16(c.expected) + test::le16(6) + test::bytesOf("3.0.0   "))
            << c.written << " " << c.mayFall;
    }
}

} // namespace
