// SPDX-License-Identifier: GPL-3.0-or-later
// The journal that makes a batch of in-place writes survive a power cut:
// written only where a batch spans blocks, gone after success, rolled back
// at the next opening when a cut left it, discarded when it was cut itself,
// and set aside, untouched and unapplied, when it does not fit the file.
#include "collection/Journal.h"

#include "collection/CollectionFile.h"
#include "collection/SysCalls.h"
#include "support/Files.h"
#include "support/PowerCut.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zov;
using test::ByteVector;
using test::operator+;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t L = 2372; // a record that crosses block boundaries

ByteVector items(std::initializer_list<std::uint8_t> fills)
{
    ByteVector file = test::headerRecord(static_cast<int>(fills.size()), 5, "1.0.0   ", L);
    for (std::uint8_t b : fills)
        file.insert(file.end(), L, b);
    return file;
}

// Item 4 appended and the header: a batch over three blocks.
void appendItem(const std::string& path)
{
    const Header h{4, 5, "2.0.0   "};
    EXPECT_TRUE(collection::writeItem(path, L, 4, ByteVector(L, 0x5A), &h));
}

collection::Recovery recover(const std::string& path)
{
    collection::Recovery done;
    const Status s = collection::recover(path, L, done);
    EXPECT_TRUE(s) << s.message();
    return done;
}

// Sets an environment variable for the life of a test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs `body` as a user whom the permissions of folders bind: the tests may
// run as root, whom no folder stops, and then a forked child gives up root
// for an ordinary user, to whom the files under `root` are given first.
void asOrdinaryUser(const std::string& root, const std::function<void()>& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::lchown(root.c_str(), nobody, nobody), 0);
    for (const auto& e : fs::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(e.path().c_str(), nobody, nobody), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks as an ordinary user failed";
}

class Journal : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Rock.MKX");
    std::string journal = collection::journalPath(path);
    ScopedEnv state{"XDG_STATE_HOME", dir.file("state")};
    void SetUp() override { test::writeFile(path, items({0x43, 0x42, 0x41})); }

    // A power cut in the middle of appendItem, at `root`, through `name`.
    void tear(const std::string& root, const std::string& name, const std::string& through)
    {
        ASSERT_TRUE(test::leaveTorn(root, name, [&] { appendItem(through); }));
    }
};

TEST_F(Journal, NamedBesideTheCollectionAndGoneAfterABatch)
{
    EXPECT_EQ(journal, dir.file(".Rock.MKX.journal"));
    EXPECT_EQ(collection::keptJournalPath(path).rfind(dir.file("state/zovaria/journals/Rock.MKX-"), 0), 0u);
    appendItem(path);
    EXPECT_FALSE(fs::exists(journal));
    const ByteVector file = test::readFile(path);
    ASSERT_EQ(file.size(), 5 * L);
    EXPECT_EQ(test::slice(file, 0, 4), test::le16(4) + test::le16(5));
    EXPECT_EQ(test::slice(file, 4 * L, L), ByteVector(L, 0x5A));
}

TEST_F(Journal, ACutShortBatchIsRolledBackAtTheNextOpening)
{
    const ByteVector before = test::readFile(path);
    tear(dir.path().string(), "Rock.MKX", path);
    ASSERT_TRUE(fs::exists(journal));
    ASSERT_NE(test::readFile(path), before);

    collection::Recovery done = recover(path);
    EXPECT_TRUE(done.rolledBack);
    EXPECT_TRUE(done.setAside.empty());
    EXPECT_EQ(test::readFile(path), before); // the appended record cut off as well
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(collection::recoveryMessage(path, done),
              "The last change to \"" + path +
                  "\" was cut short: the program or the computer stopped while it was being written. It has been "
                  "undone, and the collection is as it was before that change.");
    done = recover(path);
    EXPECT_FALSE(done.rolledBack);
    EXPECT_EQ(collection::recoveryMessage(path, done), "");
}

// Cutting the items after the first (an undone import) leaves the header
// and the first item; cut short, the journal brings back all three.
TEST_F(Journal, ItemsCutOffComeBackFromACutShortRemoval)
{
    const ByteVector before = test::readFile(path);
    const Header h{1, 5, "0.9.0   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Rock.MKX",
                                [&] { EXPECT_TRUE(collection::removeItemsAfter(path, L, h)); }));
    const collection::Recovery done = recover(path);
    EXPECT_TRUE(done.rolledBack);
    EXPECT_TRUE(done.setAside.empty());
    EXPECT_EQ(test::readFile(path), before);

    ASSERT_TRUE(collection::removeItemsAfter(path, L, h));
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(test::readFile(path), test::headerRecord(1, 5, "0.9.0   ", L) + ByteVector(L, 0x43));
}

// A write that finds a journal first puts back what it says, then writes.
TEST_F(Journal, AWriteRollsBackFirst)
{
    const ByteVector before = test::readFile(path);
    tear(dir.path().string(), "Rock.MKX", path);
    ASSERT_TRUE(collection::writeItem(path, L, 2, ByteVector(L, 0x59)));
    ByteVector expected = before;
    std::fill(expected.begin() + 2 * L, expected.begin() + 3 * L, 0x59);
    EXPECT_EQ(test::readFile(path), expected);
    EXPECT_FALSE(fs::exists(journal));
}

// A journal cut short itself, before it was synced, was never acted on:
// it goes, and the collection stays as it is. So does a journal without
// its collection.
TEST_F(Journal, AnUnfinishedOrOrphanedJournalIsDiscarded)
{
    const ByteVector before = test::readFile(path);
    for (const ByteVector& bad :
         {ByteVector{}, ByteVector(64, 0), test::bytesOf(std::string("ZOVJRNL\x02", 8) + "cut")}) {
        test::writeFile(journal, bad);
        const collection::Recovery done = recover(path);
        EXPECT_FALSE(done.rolledBack);
        EXPECT_TRUE(done.setAside.empty());
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(test::readFile(path), before);
    }
    const std::string gone = dir.file("Gone.MKX");
    test::writeFile(collection::journalPath(gone), ByteVector(64, 1));
    const collection::Recovery done = recover(gone);
    EXPECT_FALSE(done.rolledBack);
    EXPECT_FALSE(fs::exists(collection::journalPath(gone)));
    EXPECT_FALSE(fs::exists(gone));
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

// A journal left by a cut-short write, and then the collection changed by
// other means before the next opening: the journal no longer fits, and
// applying it would throw away what the collection holds now.
struct Afterwards
{
    const char* name;
    std::function<void(const std::string& path)> change;
};

void PrintTo(const Afterwards& a, std::ostream* os)
{
    *os << a.name;
}

class StaleJournal : public Journal, public ::testing::WithParamInterface<Afterwards>
{};

TEST_P(StaleJournal, IsSetAsideAndTheCollectionLeftAlone)
{
    tear(dir.path().string(), "Rock.MKX", path);
    const ByteVector left = test::readFile(journal);
    GetParam().change(path);
    const ByteVector now = test::readFile(path);

    collection::Recovery done = recover(path);
    EXPECT_FALSE(done.rolledBack);
    ASSERT_EQ(done.setAside.size(), 1u);
    EXPECT_EQ(done.setAside[0].journal, journal);
    EXPECT_EQ(done.setAside[0].keptAs, journal + ".stale");
    EXPECT_EQ(test::readFile(path), now);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(test::readFile(journal + ".stale"), left); // kept as it was
    EXPECT_EQ(collection::recoveryMessage(path, done),
              "The journal \"" + journal + "\" of a change to \"" + path +
                  "\" was not applied: it does not fit the collection as it is now, which was copied over, changed "
                  "by another program or sorted since. The collection was left as it is, and the journal was kept "
                  "as \"" +
                  journal + ".stale\".");
    // Told once: the next opening finds nothing to do, and writes go on.
    done = recover(path);
    EXPECT_FALSE(done.rolledBack);
    EXPECT_TRUE(done.setAside.empty());
    appendItem(path);
    EXPECT_EQ(test::slice(test::readFile(path), 4 * L, L), ByteVector(L, 0x5A));
    EXPECT_TRUE(fs::exists(journal + ".stale"));
}

void putItems(const std::string& path, std::initializer_list<std::uint8_t> fills)
{
    test::writeFile(path, items(fills));
}

INSTANTIATE_TEST_SUITE_P(AfterTheCut, StaleJournal,
                         ::testing::Values(Afterwards{"BackupOfMoreItemsCopiedOver",
                                                      [](const std::string& p) {
                                                          putItems(p, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
                                                      }},
                                           Afterwards{"BackupOfFewerItemsCopiedOver",
                                                      [](const std::string& p) {
                                                          putItems(p, {7, 8});
                                                      }},
                                           Afterwards{"ItemAddedByAnotherProgram",
                                                      [](const std::string& p) {
                                                          ByteVector b =
                                                              test::headerRecord(4, 5, "7.0.0   ", L) +
                                                              test::slice(items({0x43, 0x42, 0x41}), L, 3 * L);
                                                          b.insert(b.end(), L, 0x77);
                                                          test::writeFile(p, b);
                                                      }},
                                           Afterwards{"Sorted",
                                                      [](const std::string& p) {
                                                          // The torn file's items in order, under the sort's own
                                                          // header, in a new file.
                                                          ByteVector b = test::headerRecord(4, 5, "3.0.0   ", L);
                                                          for (std::uint8_t fill : {0x41, 0x42, 0x43, 0x5A})
                                                              b.insert(b.end(), L, fill);
                                                          fs::remove(p);
                                                          test::writeFile(p, b);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Things at the journal's name that are no journal of this collection.
struct OddJournal
{
    const char* name;
    std::string why;
    std::function<void(const std::string& journal, const std::string& folder)> make;
};

void PrintTo(const OddJournal& o, std::ostream* os)
{
    *os << o.name;
}

class OddJournals : public Journal, public ::testing::WithParamInterface<OddJournal>
{};

journal::Record recordFor(std::uint64_t oldSize, std::uint64_t offset, const ByteVector& bytes)
{
    return {oldSize,
            std::max<std::uint64_t>(oldSize, offset + bytes.size()),
            {journal::regionOf(offset, bytes.data(), bytes.size(), oldSize, {})}};
}

// Neither applied nor followed, nor does it hang or fill the disk: it is set
// aside, told of, and the next write makes a journal of its own.
TEST_P(OddJournals, IsSetAsideAndNeverFollowed)
{
    const std::string victim = dir.file("victim.txt");
    test::writeText(victim, "not to be touched");
    GetParam().make(journal, dir.path().string());
    const ByteVector before = test::readFile(path);

    const collection::Recovery done = recover(path);
    EXPECT_FALSE(done.rolledBack);
    ASSERT_EQ(done.setAside.size(), 1u);
    EXPECT_EQ(done.setAside[0].keptAs, journal + ".stale");
    EXPECT_EQ(done.setAside[0].why, GetParam().why);
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(journal + ".stale")));

    appendItem(path);
    EXPECT_EQ(test::readFile(path).size(), 5 * L);
    EXPECT_EQ(test::readText(victim), "not to be touched");
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    EXPECT_LT(fs::file_size(path), 1u << 20);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheJournalsName, OddJournals,
    ::testing::Values(
        OddJournal{"LinkToAFile", "it is not a plain file but a link, a folder or a device",
                   [](const std::string& j, const std::string& f) { fs::create_symlink(f + "/victim.txt", j); }},
        OddJournal{"DanglingLink", "it is not a plain file but a link, a folder or a device",
                   [](const std::string& j, const std::string& f) { fs::create_symlink(f + "/nowhere", j); }},
        OddJournal{"Fifo", "it is not a plain file but a link, a folder or a device",
                   [](const std::string& j, const std::string&) { ASSERT_EQ(::mkfifo(j.c_str(), 0600), 0); }},
        OddJournal{"Folder", "it is not a plain file but a link, a folder or a device",
                   [](const std::string& j, const std::string&) { fs::create_directory(j); }},
        OddJournal{"SixtyFourGigabytes", "it is larger than any change to the collection can need",
                   [](const std::string& j, const std::string&) {
                       test::writeFile(j, test::bytesOf(std::string("ZOVJRNL\x02", 8)));
                       fs::resize_file(j, std::uint64_t{64} << 30); // sparse
                   }},
        OddJournal{"OffsetsBeyondTheFile",
                   "it does not fit the collection as it is now, which was copied over, changed by another program or "
                   "sorted since",
                   [](const std::string& j, const std::string&) {
                       test::writeFile(j, journal::encode(recordFor(4 * L, std::uint64_t{1} << 40, ByteVector(L, 1))));
                   }},
        OddJournal{"OfAnotherCollection",
                   "it does not fit the collection as it is now, which was copied over, changed by another program or "
                   "sorted since",
                   [](const std::string& j, const std::string& f) {
                       const std::string other = f + "/Jazz.MKX";
                       test::writeFile(other, items({0x31, 0x32}));
                       ASSERT_TRUE(test::leaveTorn(f, "Jazz.MKX", [&] { appendItem(other); }));
                       fs::rename(collection::journalPath(other), j);
                   }},
        OddJournal{"OfAnOlderVersion", "it is no journal that this version of the program can check",
                   [](const std::string& j, const std::string&) {
                       test::writeFile(j, test::bytesOf(std::string("ZOVJRNL\x01", 8) + std::string(40, '\x07')));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A collection in a folder the user may not write (a shared folder) keeps
// its journal in the user's state folder, where the next opening finds it.
class ReadOnlyFolder : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("shared/Rock.MKX");
    void SetUp() override
    {
        fs::create_directory(dir.file("shared"));
        test::writeFile(path, items({0x43, 0x42, 0x41}));
        ::chmod(dir.file("shared").c_str(), 0555);
    }
};

// Puts back the files of `state` without making or removing names in the
// folder that cannot be written: only the state folder's files come and go.
void restore(const std::string& root, const test::FileSet& state)
{
    for (const auto& e : fs::recursive_directory_iterator(root + "/state")) {
        if (e.is_regular_file() && !state.count(fs::relative(e.path(), root).string()))
            fs::remove(e.path());
    }
    for (const auto& [name, bytes] : state) {
        fs::create_directories(fs::path(root + "/" + name).parent_path());
        test::writeFile(root + "/" + name, bytes);
    }
}

TEST_F(ReadOnlyFolder, TheJournalIsKeptInTheStateFolderAndFoundAtTheNextOpening)
{
    const std::string root = dir.path().string();
    ScopedEnv state{"XDG_STATE_HOME", dir.file("state")};
    fs::create_directory(dir.file("state"));
    asOrdinaryUser(root, [&] {
        const std::string kept = collection::keptJournalPath(path);
        ASSERT_EQ(kept.rfind(dir.file("state/zovaria/journals/Rock.MKX-"), 0), 0u);
        const ByteVector before = test::readFile(path);
        test::PowerCut cut(root);
        appendItem(path);
        cut.stop();
        const ByteVector after = test::readFile(path);
        ASSERT_NE(after, before);
        EXPECT_FALSE(fs::exists(kept));
        int rolledBack = 0;
        for (int k = 0; k <= cut.calls(); ++k) {
            for (const test::FileSet& s : cut.statesAfter(k)) {
                EXPECT_FALSE(s.count("shared/.Rock.MKX.journal"));
                restore(root, s);
                const collection::Recovery done = recover(path);
                rolledBack += done.rolledBack;
                EXPECT_TRUE(done.setAside.empty()) << cut.describe(k);
                const ByteVector now = test::readFile(path);
                ASSERT_TRUE(now == before || now == after) << cut.describe(k);
                EXPECT_FALSE(fs::exists(kept));
            }
        }
        EXPECT_GT(rolledBack, 0);
    });
}

TEST_F(ReadOnlyFolder, WhereNoJournalCanBeKeptTheWriteIsRefused)
{
    ScopedEnv state{"XDG_STATE_HOME", dir.file("locked")};
    fs::create_directory(dir.file("locked"));
    ::chmod(dir.file("locked").c_str(), 0555);
    asOrdinaryUser(dir.path().string(), [&] {
        const ByteVector before = test::readFile(path);
        const Header h{4, 5, "2.0.0   "};
        const Status s = collection::writeItem(path, L, 4, ByteVector(L, 0x5A), &h);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message(), "Nothing was written to \"" + path +
                                   "\": its folder cannot be written (permission denied), and the journal that keeps "
                                   "a change safe from a power cut could not be kept in \"" +
                                   dir.file("locked/zovaria/journals") + "\" either (permission denied).");
        EXPECT_EQ(test::readFile(path), before);
        // Within one block no journal is needed, and the write goes.
        EXPECT_TRUE(collection::writeHeader(path, L, Header{3, 5, "2.0.0   "}));
    });
}

// Through a symbolic link the file it names is written, with its journal
// beside that file; the link stays, and either name recovers.
TEST_F(Journal, ThroughALinkTheJournalStandsBesideTheFileItNames)
{
    fs::create_directory(dir.file("real"));
    fs::rename(path, dir.file("real/Rock.MKX"));
    fs::create_symlink("real/Rock.MKX", path);
    const std::string real = dir.file("real/Rock.MKX");
    const ByteVector before = test::readFile(real);
    EXPECT_EQ(collection::journalPath(path), dir.file("real/.Rock.MKX.journal"));

    tear(dir.file("real"), "Rock.MKX", path);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_FALSE(fs::exists(dir.file(".Rock.MKX.journal")));
    ASSERT_TRUE(fs::exists(dir.file("real/.Rock.MKX.journal")));
    collection::Recovery done;
    ASSERT_TRUE(collection::recover(real, L, done));
    EXPECT_TRUE(done.rolledBack);
    EXPECT_EQ(test::readFile(real), before);

    appendItem(path);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(test::readFile(real).size(), 5 * L);
    EXPECT_EQ(test::namesIn(dir.file("real")), std::vector<std::string>{"Rock.MKX"});
}

// A new collection is never created through a link to nothing.
TEST_F(Journal, NoCollectionIsCreatedThroughADanglingLink)
{
    const std::string link = dir.file("New.MKX");
    fs::create_symlink(dir.file("nowhere.MKX"), link);
    EXPECT_FALSE(collection::create(link, L, 5, "1.0.0   "));
    EXPECT_FALSE(fs::exists(dir.file("nowhere.MKX")));
    EXPECT_TRUE(fs::is_symlink(link));
}

} // namespace
