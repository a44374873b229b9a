// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortSupport.h"
#include "kinds/music/MusicSortKeys.h"
#include "support/Faults.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorttest;
using test::ByteVector;
using zov::Header;

namespace {

class SortSafety : public SortTest
{
protected:
    std::vector<ByteVector> items = {record("Cream"), deletedRecord(), record("ABBA"), record("Blur")};
    Header header = writeCollection(items);
    ByteVector original = test::readFile(path);

    // The collection as it was, under its own name, and nothing else around.
    void expectUntouched(const Header& h)
    {
        EXPECT_EQ(test::readFile(path), original);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"});
        EXPECT_EQ(h, header);
    }
};

TEST_F(SortSafety, TakenBackupPathIsLeftAloneAndNothingChanges)
{
    const std::string backup = dir.file("Rock.bak");
    const ByteVector other = test::bytesOf("someone else's file");
    test::writeFile(backup, other);
    Header h = header;
    bool rewritten = true;
    const zov::Status s = sort(artistOnly, h, nullptr, &rewritten);
    ASSERT_FALSE(s);
    EXPECT_FALSE(rewritten);
    EXPECT_NE(s.message().find("\"" + backup + "\" already exists"), std::string::npos) << s.message();
    EXPECT_EQ(test::readFile(backup), other);
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Rock.MKX", "Rock.bak"}));
    EXPECT_EQ(h, header);
}

// A name without any "." whose backup name grows too long for the system.
TEST_F(SortSafety, ABackupPathTheSystemRefusesChangesNothing)
{
    path = dir.file(std::string(253, 'r'));
    header = writeCollection(items);
    original = test::readFile(path);
    Header h = header;
    const zov::Status s = sort(artistOnly, h);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + path + ".bak\": " + std::strerror(ENAMETOOLONG) +
                               ". The collection was not sorted and is unchanged.");
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Rock.MKX", std::string(253, 'r')}));
    EXPECT_EQ(h, header);
}

// A write failing before anything, part-way through a record, at the last
// byte, and in a later block after whole blocks reached the disk.
TEST_F(SortSafety, WriteFailingPartWayPutsTheCollectionBackWhole)
{
    std::vector<ByteVector> many;
    for (int i = 0; i < 2500; ++i)
        many.push_back(record("Artist " + std::to_string(2500 - i)));
    const std::uint64_t size = 4 * L; // the sorted file of `items`: header and three items
    const struct
    {
        bool large;
        std::uint64_t at;
    } cases[] = {{false, 0}, {false, 2 * L + 100}, {false, size - 1}, {true, 5'000'000}};
    for (const auto& c : cases) {
        if (c.large) {
            header = writeCollection(many);
            original = test::readFile(path);
        }
        zov::SortFaults faults;
        faults.failWriteAtByte = c.at;
        faults.error = ENOSPC;
        Header h = header;
        bool rewritten = true;
        const zov::Status s = sort(allKeys, h, &faults, &rewritten);
        ASSERT_FALSE(s) << c.at;
        EXPECT_FALSE(rewritten);
        EXPECT_EQ(s.message(), "Cannot write \"" + dir.file("Rock.bak") +
                                   "\": the disk is full. The collection was not sorted and is unchanged.");
        expectUntouched(h);
    }
}

TEST_F(SortSafety, ReadFailingPutsTheCollectionBack)
{
    zov::SortFaults faults;
    faults.failReadOfItem = 3;
    Header h = header;
    const zov::Status s = sort(artistOnly, h, &faults);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot read \"" + path + "\": " + std::strerror(EIO) +
                               ". The collection was not sorted and is unchanged.");
    expectUntouched(h);
}

// A disk error under the reads themselves, and a collection cut short by
// another program while the sort reads it: a message or a sound result, never
// the end of the program.
TEST_F(SortSafety, ADiskErrorOrAShortenedFileWhileReadingIsAMessage)
{
    {
        test::FileFaults disk;
        disk.failAt(zov::sys::Op::Read, 1, test::Fault::IoError);
        Header h = header;
        const zov::Status s = sort(artistOnly, h);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message(), "Cannot read \"" + path + "\": " + std::strerror(EIO) +
                                   ". The collection was not sorted and is unchanged.");
        EXPECT_TRUE(disk.fired());
        expectUntouched(h);
    }
    {
        // The collection loses its last record as soon as it is opened for reading.
        test::FileFaults cut;
        zov::sys::setHook([&](zov::sys::Op op, const char* p) {
            if (op == zov::sys::Op::OpenToRead && p && path == p)
                std::filesystem::resize_file(path, original.size() - 2372);
            return zov::sys::Outcome{};
        });
        Header h = header;
        EXPECT_TRUE(sort(artistOnly, h));
        EXPECT_EQ(h.count, 2); // the record that was cut away reads as never written and is left out
    }
}

// Records of `length` bytes keyed by their first ten, none left out: small
// ones are held while the sort runs, records of 4 KB and more read again as
// they are written.
class RecordSizes : public SortTest, public ::testing::WithParamInterface<std::size_t>
{
protected:
    std::size_t length = GetParam();

    ByteVector item(const std::string& key) const
    {
        ByteVector r(length, 0);
        std::copy(key.begin(), key.end(), r.begin());
        r[length - 1] = 0x7E; // the last byte travels with its record
        return r;
    }
    ByteVector fileOf(const std::vector<ByteVector>& items, int count) const
    {
        ByteVector file(length, 0);
        file[0] = static_cast<std::uint8_t>(count);
        file[2] = 5;
        for (const ByteVector& r : items)
            file.insert(file.end(), r.begin(), r.end());
        return file;
    }
    zov::SortJob job() const
    {
        zov::SortJob j;
        j.path = path;
        j.recordLength = length;
        j.keys = {zov::Field{"Key", 0, 10, zov::FieldType::Text}};
        return j;
    }
};

// The header counts three items, the file holds two and the start of a
// third: what it lacks reads as zero bytes, in either way of sorting.
TEST_P(RecordSizes, ACollectionShorterThanItsCountSortsWithTheMissingBytesAsZeros)
{
    const std::vector<ByteVector> items = {item("Cc"), item("Aa"), item("Bb")};
    ByteVector file = fileOf(items, 3);
    file.resize(file.size() - length + 20);
    test::writeFile(path, file);
    Header h{3, 5, ""};
    ASSERT_TRUE(zov::sortCollection(job(), h));
    ByteVector third(length, 0);
    std::copy(items[2].begin(), items[2].begin() + 20, third.begin());
    ByteVector want = fileOf({items[1], third, items[0]}, 3);
    std::copy_n(std::string("        ").begin(), 8, want.begin() + 4); // the stamp as the header gave it
    EXPECT_EQ(test::readFile(path), want);
}

// A collection cut short by another program while it is sorted, by a whole
// record or part of one: held records are written as they were read; records
// read again stop the sort with a message instead of writing bytes the file
// no longer holds.
TEST_P(RecordSizes, ACollectionCutShortAfterItWasReadIsSortedAsReadOrAMessage)
{
    for (const std::size_t cut : {length, std::size_t{100}}) {
        const std::vector<ByteVector> items = {item("B"), item("C"), item("A")};
        const ByteVector file = fileOf(items, 3);
        test::writeFile(path, file);
        zov::SortJob j = job();
        j.progress = [&](const zov::SortProgress& p) {
            if (p.stage == zov::SortProgress::Stage::Writing && p.done == 0)
                std::filesystem::resize_file(path, file.size() - cut);
        };
        Header h{3, 5, "1.0.0   "};
        bool rewritten = false;
        const zov::Status s = zov::sortCollection(j, h, &rewritten);
        if (length < 4096) {
            ASSERT_TRUE(s) << s.message();
            ByteVector want = fileOf({items[2], items[0], items[1]}, 3);
            std::copy_n(std::string("1.0.0   ").begin(), 8, want.begin() + 4);
            EXPECT_EQ(test::readFile(path), want);
            continue;
        }
        ASSERT_FALSE(s) << cut;
        EXPECT_FALSE(rewritten);
        EXPECT_EQ(s.message(), "The collection file \"" + path +
                                   "\" became shorter while it was being sorted: another program changed it. The "
                                   "collection was not sorted and is unchanged.");
        EXPECT_EQ(test::readFile(path), ByteVector(file.begin(), file.end() - static_cast<long>(cut)));
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"});
        EXPECT_EQ(h.count, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(HeldOrReadAgain, RecordSizes, ::testing::Values(std::size_t{2372}, std::size_t{5000}));

TEST_F(SortSafety, AnUnfinishedCopyThatCannotBeDeletedIsNamed)
{
    zov::SortFaults faults;
    faults.failWriteAtByte = L + 10;
    faults.failRestore = true;
    Header h = header;
    const zov::Status s = sort(artistOnly, h, &faults);
    ASSERT_FALSE(s);
    const std::string backup = dir.file("Rock.bak");
    EXPECT_EQ(s.message(), "Cannot write \"" + backup +
                               "\": Input/output error. The collection was not sorted and is unchanged. \"" + backup +
                               "\" holds an unfinished sorted copy and can be deleted.");
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(h, header);
}

// Refusals that come before the rename: the folder stays exactly as it was.
TEST_F(SortSafety, RefusedBeforeTouchingAnything)
{
    const struct
    {
        const char* what;
        int count;
        std::string path;
        std::string message;
    } cases[] = {
        {"too many items", 32766, path,
         "The collection \"" + path + "\" holds 32766 items, and a sort takes at most 32765. Nothing was changed."},
        {"negative count", -1, path,
         "The collection file \"" + path + "\" is damaged: its header gives -1 items. Nothing was changed."},
        {"missing file", 3, dir.file("Gone.MKX"),
         "The collection file \"" + dir.file("Gone.MKX") + "\" does not exist. Nothing was changed."},
        {"a folder", 3, dir.path().string(),
         "\"" + dir.path().string() + "\" is not a collection file but a folder or device. Nothing was changed."},
    };
    for (const auto& c : cases) {
        Header h = header;
        h.count = static_cast<std::int16_t>(c.count);
        const Header before = h;
        zov::SortJob job = zov::music::sortJob(c.path, allKeys);
        const zov::Status s = zov::sortCollection(job, h);
        ASSERT_FALSE(s) << c.what;
        EXPECT_EQ(s.message(), c.message) << c.what;
        EXPECT_EQ(h, before) << c.what;
        EXPECT_EQ(test::readFile(path), original) << c.what;
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"}) << c.what;
    }
}

// The process dies at a point of the sort; the collection must be under its
// own name, whole, as it was.
TEST_F(SortSafety, KilledPartWayLeavesTheCollectionWholeUnderItsName)
{
    std::vector<ByteVector> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(record("Artist " + std::to_string(3000 - i)));
    const struct
    {
        zov::SortProgress::Stage stage;
        int done;
    } points[] = {
        {zov::SortProgress::Stage::Reading, 1500},
        {zov::SortProgress::Stage::Sorting, 0},
        {zov::SortProgress::Stage::Writing, 0},
        {zov::SortProgress::Stage::Writing, 2500}, // whole blocks of the new file written by then
    };
    for (const auto& point : points) {
        Header h = writeCollection(many);
        original = test::readFile(path);
        zov::SortJob job = zov::music::sortJob(path, allKeys);
        job.progress = [&point](const zov::SortProgress& p) {
            if (p.stage == point.stage && p.done == point.done)
                ::raise(SIGKILL);
        };
        const pid_t child = ::fork();
        if (child == 0) {
            zov::sortCollection(job, h);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << point.done;
        EXPECT_EQ(test::readFile(path), original) << point.done;
        std::filesystem::remove(dir.file("Rock.bak"));
        std::filesystem::remove(path);
    }
}

// The file holds two of them; the rest read as never written.
TEST_F(SortSafety, MostItemsASortTakesAreSorted)
{
    Header h = writeCollection({record("B"), record("A")});
    h.count = zov::maxSortItems;
    ASSERT_EQ(zov::maxSortItems, 32765);
    ASSERT_TRUE(sort(artistOnly, h));
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(test::readFile(path), fileOf({record("A"), record("B")}));
}

// Through a symbolic link the file it names is sorted, its backup beside
// it; the link stays a link.
TEST_F(SortSafety, ThroughALinkTheFileItNamesIsSorted)
{
    std::filesystem::create_directory(dir.file("real"));
    const std::string link = path;
    std::filesystem::remove(link);
    path = dir.file("real/Rock.MKX");
    Header h = writeCollection({record("B"), record("A")});
    std::filesystem::create_symlink("real/Rock.MKX", link);
    ASSERT_TRUE(zov::sortCollection(zov::music::sortJob(link, artistOnly), h));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readFile(path), fileOf({record("A"), record("B")}));
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"Rock.MKX", "real"}));
    EXPECT_EQ(test::namesIn(dir.file("real")), std::vector<std::string>{"Rock.MKX"});
}

// A file of two names would be sorted under one of them only: it is not
// sorted, and the user learns why.
TEST_F(SortSafety, AFileOfTwoNamesIsNotSorted)
{
    Header h = writeCollection({record("B"), record("A")});
    const ByteVector original = test::readFile(path);
    const std::string other = dir.file("Other.MKX");
    std::filesystem::create_hard_link(path, other);
    const zov::Status s = zov::sortCollection(zov::music::sortJob(other, artistOnly), h);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "The collection \"" + other +
                               "\" cannot be sorted: the file has 2 names (hard links), and a sort would give the "
                               "sorted collection to one of them only. Copy it to a file of one name, sort that, and "
                               "put it back. Nothing was changed.");
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Other.MKX", "Rock.MKX"}));
}

} // namespace
