// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/UncachedWriter.h"

#include "support/Faults.h"
#include "support/Files.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

using test::ByteVector;

// The block number added in makes the bytes of neighbouring blocks differ: moved by 4096, each
// byte changes by 4096 * 7 + 1, which is 59 modulo 251. A block written one place too far or too
// early therefore shows in the comparison.
ByteVector pattern(std::size_t n, unsigned seed)
{
    ByteVector bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 4096 + seed) % 251);
    return bytes;
}

struct Run
{
    const char* name;
    // Offset in the file of the first byte written, which need not lie on a block edge.
    std::uint64_t offset;
    // Sizes of the successive put() calls; their sum is the length of the run.
    std::vector<std::size_t> pieces;
};

// GoogleTest finds this by argument lookup and prints a failing parameter by its name instead of
// as raw bytes.
void PrintTo(const Run& run, std::ostream* out)
{
    *out << run.name;
}

// Where the run starts against the blocks, and pieces that fill the held
// buffers unevenly, end inside one or end on its edge.
const Run runs[] = {
    {"SmallerThanABlock", 2372, {10, 2000}},
    {"RecordsFromTheSecondOn", 2372, {2372, 4u << 20, 3u << 20, 5u << 20, 1, 2371}},
    {"AlignedStartAndEnd", 4096, {4u << 20, 4u << 20}},
    {"FromTheFileStart", 0, {9u << 20, 13}},
};

// The bool says whether the file lies in /dev/shm (true) or in a temporary folder.
class UncachedWriterRuns : public testing::TestWithParam<std::tuple<Run, bool>>
{};

TEST_P(UncachedWriterRuns, TheFileHoldsTheRunAfterWhatItHeld)
{
    const auto& [run, inMemory] = GetParam();
    // A folder in memory takes no direct writes: all goes through the cache.
    std::optional<test::TempDir> dir;
    std::string path;
    if (inMemory) {
        if (!std::filesystem::is_directory("/dev/shm"))
            GTEST_SKIP() << "no /dev/shm";
        // The process number keeps test programs running side by side from sharing a file.
        path = "/dev/shm/zovaria-uncached-" + std::to_string(::getpid());
    } else {
        dir.emplace();
        path = dir->file("C.MKX");
    }
    // The file reaches 100 bytes past the start of the run, so the writer both keeps what lies
    // before its offset and overwrites what lies after it.
    const ByteVector before = pattern(run.offset + 100, 3);
    test::writeFile(path, before);
    std::size_t total = 0;
    for (std::size_t n : run.pieces)
        total += n;
    const ByteVector bytes = pattern(total, 11);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor it was given is closed.
        zov::UncachedWriter writer(fd, path, run.offset);
        std::size_t at = 0;
        for (std::size_t n : run.pieces) {
            ASSERT_TRUE(writer.put(zov::ConstBytes(bytes).subspan(at, n)));
            at += n;
        }
        ASSERT_TRUE(writer.flush());
    }
    ::close(fd);
    const ByteVector file = test::readFile(path);
    if (inMemory)
        std::filesystem::remove(path);
    // The size is exact, not rounded up to a block: SmallerThanABlock ends at 2372 + 2010 = 4382.
    ASSERT_EQ(file.size(), run.offset + std::max<std::size_t>(total, 100));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(run.offset), file.begin()));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(run.offset)));
}

// Four runs, each on disk and in memory, make eight tests, named like FromTheFileStartInMemory.
INSTANTIATE_TEST_SUITE_P(Table, UncachedWriterRuns, testing::Combine(testing::ValuesIn(runs), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "InMemory" : "OnDisk");
                         });

// A write that fails, whether the thread or the caller makes it, fails the
// put or the flush after it, naming the file.
TEST(UncachedWriter, AFailedWriteComesBackNamingTheFile)
{
    for (int nth = 1; nth <= 4; ++nth) {
        SCOPED_TRACE(nth);
        test::TempDir dir;
        const std::string path = dir.file("C.MKX");
        test::writeFile(path, pattern(100, 1));
        const ByteVector bytes = pattern(13u << 20, 5);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        zov::Status s;
        {
            // Declared before the writer, so it is destroyed after it and the fault stays in place
            // for as long as the writer lives.
            test::FileFaults faults;
            faults.failAt(zov::sys::Op::Write, nth, test::Fault::NoSpace);
            zov::UncachedWriter writer(fd, path, 2372);
            // The loop stops at the first put that fails, so s keeps that message; flush() is
            // asked only when all 13 pieces were accepted.
            for (std::size_t at = 0; at < bytes.size() && s; at += 1u << 20)
                s = writer.put(zov::ConstBytes(bytes).subspan(at, 1u << 20));
            if (s)
                s = writer.flush();
        }
        ::close(fd);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find(path), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(test::faultReason(test::Fault::NoSpace)), std::string::npos) << s.message();
    }
}

} // namespace
