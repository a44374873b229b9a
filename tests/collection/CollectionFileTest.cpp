// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/CollectionFile.h"

#include "collection/SysCalls.h"
#include "support/Files.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zov;
using test::ByteVector;
using test::operator+;
using namespace std::string_literals;

namespace {

// Checks reading and writing of collection files made of fixed-size records: a header record
// first, then item n at byte n * L. Tests write known bytes, call the collection functions or the
// block reader, and compare the file or the buffer byte for byte. The damaged and shortened files
// go through both ways of reading, which must give the same answers. The failure tests use paths
// that cannot be written, and a hook on system calls that scripts how the file system answers.
constexpr std::size_t L = 2372;

// Zero bytes fill the rest of the record, so the text can be read back as a C string. The artist
// must fit in L bytes, since the copy does not check.
ByteVector item(const std::string& artist)
{
    ByteVector rec(L, 0);
    std::copy(artist.begin(), artist.end(), rec.begin());
    return rec;
}

class CollectionFile : public ::testing::Test
{
protected:
    // Declared before path, which is built from it.
    test::TempDir dir;
    std::string path = dir.file("Rock.MKX");

    void writeItems(int n)
    {
        ByteVector file = test::headerRecord(n, 5, "1.73.2  ", L);
        for (int i = 1; i <= n; ++i)
            file = file + item("Artist " + std::to_string(i));
        test::writeFile(path, file);
    }
};

TEST_F(CollectionFile, CreateWritesAHeaderRecordWithCountZero)
{
    ASSERT_TRUE(collection::create(path, L, 5, "1.73.2"));
    const ByteVector bytes = test::readFile(path);
    // The six-character stamp given is stored padded with blanks to eight.
    EXPECT_EQ(bytes, test::headerRecord(0, 5, "1.73.2  ", L)) << test::hex(bytes, 0, 16);

    // An existing file is left as it is.
    test::writeFile(path, test::headerRecord(3, 5, "0.9.9   ", L));
    ASSERT_TRUE(collection::create(path, L, 5, "1.73.2"));
    EXPECT_EQ(test::readFile(path), test::headerRecord(3, 5, "0.9.9   ", L));
}

TEST_F(CollectionFile, HeaderRoundTripAndOnlyTwelveBytesRewritten)
{
    writeItems(2);
    // A negative count is stored as it is, in two bytes of two's complement, and the two-letter
    // stamp is padded to eight.
    ASSERT_TRUE(collection::writeHeader(path, L, Header{-2, 1, "ab"}));
    const ByteVector bytes = test::readFile(path);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(-2) + test::le16(1) + test::bytesOf("ab      "));
    EXPECT_EQ(bytes.size(), 3 * L);
    EXPECT_EQ(test::slice(bytes, L, 8), test::bytesOf("Artist 1"));

    Header h;
    ASSERT_TRUE(collection::readHeader(path, L, h));
    // The stamp comes back with its padding, so it is compared with "ab" and six blanks.
    EXPECT_EQ(h, (Header{-2, 1, "ab      "}));
}

TEST_F(CollectionFile, ItemNIsRecordNPlusOne)
{
    writeItems(3);
    ByteVector rec(L);
    ASSERT_TRUE(collection::readItem(path, L, 2, rec));
    EXPECT_EQ(test::slice(rec, 0, 8), test::bytesOf("Artist 2"));

    const Header h{3, 5, "1.73.2  "};
    // The header passed along is written together with the item; its count of 3 already covers
    // item 2.
    ASSERT_TRUE(collection::writeItem(path, L, 2, item("New"), &h));
    const ByteVector bytes = test::readFile(path);
    // The s suffix keeps the zero byte in the string. That fourth byte held the "i" of "Artist 2",
    // so it shows that the old text was replaced and not just overlaid.
    EXPECT_EQ(test::slice(bytes, 2 * L, 4), test::bytesOf("New\0"s));
    EXPECT_EQ(test::slice(bytes, 3 * L, 8), test::bytesOf("Artist 3"));
}

TEST_F(CollectionFile, DeletingItemThreeOfFiveKeepsCountAndNumbers)
{
    writeItems(5);
    const ByteVector before = test::readFile(path);
    // The marker is a text of 50 bytes, seven letters and 43 blanks, and the rest of the record is
    // zero.
    ByteVector marker(L, 0);
    const std::string m = "DETELED" + std::string(43, ' ');
    std::copy(m.begin(), m.end(), marker.begin());
    const Header h{5, 5, "1.73.2  "};
    ASSERT_TRUE(collection::writeItem(path, L, 3, marker, &h));

    const ByteVector after = test::readFile(path);
    EXPECT_EQ(test::slice(after, 0, 2), test::le16(5));
    EXPECT_EQ(test::slice(after, 3 * L, 50), test::bytesOf(m));
    EXPECT_EQ(test::slice(after, 3 * L + 50, L - 50), ByteVector(L - 50, 0));
    // Items 4 and 5 keep both their bytes and their places: nothing moves up to close the gap.
    EXPECT_EQ(test::slice(after, 4 * L, 2 * L), test::slice(before, 4 * L, 2 * L));
}

struct Damaged
{
    const char* name;
    ByteVector bytes;
    // What the header must read as, even when the file holds fewer items or the number is
    // negative.
    int count;
};

void PrintTo(const Damaged& d, std::ostream* os)
{
    *os << d.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class DamagedFile : public CollectionFile, public ::testing::WithParamInterface<Damaged>
{};

TEST_P(DamagedFile, ReadsWithoutFailing)
{
    test::writeFile(path, GetParam().bytes);
    Header h;
    ASSERT_TRUE(collection::readHeader(path, L, h));
    EXPECT_EQ(h.count, GetParam().count);
    // Every item the header speaks of reads, zero bytes where the file ends.
    ByteVector rec(L, 0xAA);
    // A negative count makes the loop run zero times, and the cap of 4 covers the largest count in
    // the table.
    for (int n = 1; n <= std::min<int>(h.count, 4); ++n)
        ASSERT_TRUE(collection::readItem(path, L, n, rec));
    CollectionReader reader;
    ASSERT_TRUE(reader.open(path, L));
    for (int n = 1; n <= std::min<int>(h.count, 4); ++n)
        ASSERT_TRUE(reader.read(n, rec));
}

// "halfHeader" has only three bytes: 3, 0 give the count 3, and the missing part of the header is
// no error. "truncatedLast" holds item 1 whole and 100 bytes of item 2.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(Damaged{"empty", {}, 0}, Damaged{"halfHeader", {3, 0, 5}, 3},
                      Damaged{"headerOnly", test::headerRecord(0, 5, "1.0.0   ", L), 0},
                      Damaged{"countBeyondEnd", test::headerRecord(4, 5, "1.0.0   ", L), 4},
                      Damaged{"negativeCount", test::headerRecord(-3, 5, "1.0.0   ", L), -3},
                      Damaged{"truncatedLast", test::headerRecord(2, 5, "1.0.0   ", L) + ByteVector(L + 100, 'x'), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionFile, ARecordBeyondTheEndReadsAsZeroBytes)
{
    test::writeFile(path, test::headerRecord(2, 5, "1.0.0   ", L) + ByteVector(L + 100, 'x'));
    // Item 2 is cut short after 100 bytes; item 3 lies wholly beyond the end.
    const ByteVector partial = ByteVector(100, 'x') + ByteVector(L - 100, 0);
    ByteVector rec(L, 0xAA);
    ASSERT_TRUE(collection::readItem(path, L, 2, rec));
    EXPECT_EQ(rec, partial);
    // The buffer still holds the 100 "x" bytes of item 2, so zeros here show that the read clears
    // what the file does not supply.
    ASSERT_TRUE(collection::readItem(path, L, 3, rec));
    EXPECT_EQ(rec, ByteVector(L, 0));
    CollectionReader reader;
    ASSERT_TRUE(reader.open(path, L));
    // The block reader must agree with readItem on both the cut record and the one beyond the end.
    ASSERT_TRUE(reader.read(2, rec));
    EXPECT_EQ(rec, partial);
    ASSERT_TRUE(reader.read(3, rec));
    EXPECT_EQ(rec, ByteVector(L, 0));
}

TEST_F(CollectionFile, FailuresComeBackAsMessagesNamingTheFile)
{
    Header h;
    ByteVector rec(L);
    const Status missing = collection::readHeader(dir.file("none.MKX"), L, h);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("none.MKX"), std::string::npos);

    // The parent folders are missing, and writing a header does not create them.
    const Status noFolder = collection::writeHeader(dir.file("no/such/Rock.MKX"), L, h);
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.message().find("the folder does not exist"), std::string::npos) << noFolder.message();

    // The path given is the folder itself, which cannot be opened as a collection.
    const Status folder = collection::writeItem(dir.path().string(), L, 1, rec);
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.message().find("folder"), std::string::npos) << folder.message();

    // /dev/full takes nothing: the disk-full case.
    const Status full = collection::writeItem("/dev/full", L, 1, rec);
    EXPECT_FALSE(full);
    EXPECT_NE(full.message().find("the disk is full"), std::string::npos) << full.message();
}

// A write that creates the collection builds it under another name and then
// gives it its own, however the file system answers the ways of doing so:
// the file appears whole, and nothing else is left in the folder.
TEST_F(CollectionFile, AFileAWriteCreatesAppearsWholeOrNotAtAll)
{
    const struct
    {
        std::vector<int> renames; // what each attempt to give the name answers, 0 for success
        bool created;
    } cases[] = {
        {{0}, true},
        {{EINVAL, 0}, true},        // no rename without replacing: a hard link
        {{EINVAL, EPERM, 0}, true}, // no hard links either: a plain rename
        {{EEXIST}, false},          // the name was taken meanwhile: that file stays
        {{EINVAL, EEXIST}, false},
    };
    for (const auto& c : cases) {
        // Each case must start without the file, or the write would change it in place and never
        // need to give a name.
        std::filesystem::remove(path);
        std::size_t attempt = 0;
        // Only the naming steps are scripted; other calls, and any beyond the script, go through
        // as usual. EEXIST is not injected: the hook puts a file there and lets the real call run
        // into it.
        sys::setHook([&](sys::Op op, const char*) {
            if (op != sys::Op::Rename || attempt >= c.renames.size())
                return sys::Outcome{};
            const int answer = c.renames[attempt++];
            // Success is the real call; "taken" makes the name taken, as another program would.
            if (answer == EEXIST)
                test::writeText(path, "another file");
            return sys::Outcome{answer == EEXIST ? 0 : answer};
        });
        const Header h{1, 5, "1.0.0   "};
        const Status st = collection::writeItem(path, L, 1, item("New"), &h);
        // The hook must go before this round ends, since it refers to the local attempt counter
        // and the current case.
        sys::setHook({});
        // Shows that each fallback in the script was really tried.
        EXPECT_EQ(attempt, c.renames.size());
        EXPECT_EQ(static_cast<bool>(st), c.created) << st.message();
        // The name used while building the file must be gone after success and failure alike.
        EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Rock.MKX"});
        if (c.created)
            EXPECT_EQ(test::readFile(path), test::headerRecord(1, 5, "1.0.0   ", L) + item("New"));
        else
            EXPECT_EQ(test::readFile(path), test::bytesOf("another file"));
    }
}

TEST_F(CollectionFile, ReaderReadsAcrossBlocks)
{
    // Two blocks hold 884 records, so reading all 1000 items has to cross from one block to the
    // next more than once.
    const int n = 1000; // a little over two blocks of 442 records
    ByteVector file = test::headerRecord(n, 5, "1.0.0   ", L);
    for (int i = 1; i <= n; ++i) {
        const ByteVector rec = item(std::to_string(i));
        file.insert(file.end(), rec.begin(), rec.end());
    }
    test::writeFile(path, file);
    CollectionReader reader;
    ASSERT_TRUE(reader.open(path, L));
    ByteVector rec(L);
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(reader.read(i, rec));
        // The string ends at the first zero byte, which the fill in item() puts right after the
        // digits.
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(rec.data())), std::to_string(i));
    }
    // Item 1000 was read last, so this one comes from a block the reader had already left.
    ASSERT_TRUE(reader.read(7, rec)); // going back works too
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data())), "7");
}

} // namespace
