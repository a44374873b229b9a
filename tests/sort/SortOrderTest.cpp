// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortSupport.h"
#include "collection/Cp1252.h"
#include "kinds/music/MusicSortKeys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/stat.h>

using namespace sorttest;
using test::ByteVector;
using test::operator+;
using zov::Header;

namespace {

// Items by their number in the file before the sort, 1-based.
std::vector<ByteVector> pick(const std::vector<ByteVector>& items, const std::vector<int>& numbers)
{
    // The numbers must lie between 1 and the size of the list, as the indexing does not check
    // them.
    std::vector<ByteVector> out;
    for (int n : numbers)
        out.push_back(items[static_cast<std::size_t>(n - 1)]);
    return out;
}

TEST_F(SortTest, ArtistAloneIgnoresCaseAndKeepsFileOrderAmongEqualArtists)
{
    const std::vector<ByteVector> items = {
        record("beatles"), record("ABBA"), record("Beatles"), record("abba"), record("Cream"), record("BEATLES"),
    };
    Header h = writeCollection(items);
    bool rewritten = false;
    ASSERT_TRUE(sort(artistOnly, h, nullptr, &rewritten));
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(h.count, 6);
    // Items 2 and 4 are equal once upper-cased, and so are 1, 3 and 6; inside each group the
    // numbers still rise, which shows that the sort is stable.
    EXPECT_EQ(test::readFile(path), fileOf(pick(items, {2, 4, 1, 3, 6, 5})));
}

TEST_F(SortTest, ArtistThenGenreComparesGenresAsSignedIntegers)
{
    // The genres are chosen to expose a wrong comparison: read as unsigned, -1 would be the
    // highest value, and compared from the low byte, 256 (bytes 00 01) would tie with 0 at first.
    const std::vector<ByteVector> items = {
        record("Cream", "a", "", 0, 256), record("ABBA", "b", "", 0, 14), record("cream", "c", "", 0, -1),
        record("ABBA", "d", "", 0, -1),   record("ABBA", "e", "", 0, 0),  record("Cream", "f", "", 0, -2),
        record("abba", "g", "", 0, -1),
    };
    Header h = writeCollection(items);
    ASSERT_TRUE(sort({true, false, false, false, true}, h));
    // The ABBA items come out with genres -1, -1, 0, 14 and the Cream items with -2, -1, 256.
    // Items 4 and 7 tie on both keys and keep their file order.
    EXPECT_EQ(test::readFile(path), fileOf(pick(items, {4, 7, 5, 2, 6, 3, 1})));
}

// Full width, upper-cased, by character code: a shorter text sorts first
// because its blanks are low, but a character below the blank sorts before
// them; É (0xC9) is beyond Z and é (0xE9) upper-cases to it.
TEST_F(SortTest, TextKeysCompareUpperCasedCodesOverTheWholeField)
{
    const std::vector<std::string> artists = {"ABCD", "\xE9", "abc",    "Z",     "ABC DEF", "\xC9",
                                              "1",    "ABC",  "ABC\tX", "a\xFF", "A\x9F"};
    std::vector<ByteVector> items;
    for (const std::string& a : artists)
        items.push_back(record(a));
    Header h = writeCollection(items);
    ASSERT_TRUE(sort(artistOnly, h));
    const ByteVector file = test::readFile(path);
    std::vector<std::string> got;
    for (int i = 1; i <= h.count; ++i)
        got.push_back(artistOf(file, i));
    // The tab (0x09) is below the blank (0x20), so "ABC\tX" comes before "ABC". 0xFF upper-cases
    // to 0x9F, so "a\xFF" and "A\x9F" tie and stay in file order, as do "abc" with "ABC" and 0xE9
    // with 0xC9.
    const std::vector<std::string> want = {"1",     "ABC\tX", "abc", "ABC",  "ABC DEF", "ABCD",
                                           "a\xFF", "A\x9F",  "Z",   "\xE9", "\xC9"};
    EXPECT_EQ(got, want);
}

// The order the user is promised is that of repeated exchange sweeps, one
// pass per ticked key from the last rank to the first; a tiny version of it
// here checks the engine on random data with many ties.
std::vector<ByteVector> exchangePasses(std::vector<ByteVector> slots, const Ticks& ticks)
{
    struct Key
    {
        std::size_t offset, width;
        bool text;
    };
    // In rank order: artist, album, record company, media and genre, each with its place in the
    // record. The index matches that of the ticks.
    const Key keys[5] = {{0, 50, true}, {50, 50, true}, {100, 50, true}, {2188, 2, false}, {2334, 2, false}};
    // Strictly greater: equal records must give false, or the sweeps would swap them for ever and
    // lose the file order among ties.
    auto greater = [](const ByteVector& a, const ByteVector& b, const Key& k) {
        if (!k.text) {
            // The integers are stored low byte first. The cast to 16 bits restores the sign: bytes
            // FF FF give 65535 and then -1.
            const auto ia = static_cast<std::int16_t>(a[k.offset] | a[k.offset + 1] << 8);
            const auto ib = static_cast<std::int16_t>(b[k.offset] | b[k.offset + 1] << 8);
            return ia > ib;
        }
        for (std::size_t i = 0; i < k.width; ++i) {
            const auto ca = zov::cp1252::upper(a[k.offset + i]);
            const auto cb = zov::cp1252::upper(b[k.offset + i]);
            if (ca != cb)
                return ca > cb;
        }
        return false;
    };
    // A NUL as the first album byte marks a deleted or never written record. These go before the
    // passes, as they take no part in the order.
    std::erase_if(slots, [](const ByteVector& r) { return r[50] == 0; });
    // The first rank runs last. Each pass keeps the order of equal records, so what an earlier
    // pass arranged survives wherever the later key ties.
    for (int key = 4; key >= 0; --key) {
        if (!ticks[static_cast<std::size_t>(key)])
            continue;
        for (bool swapped = true; swapped;) {
            swapped = false;
            // Written as i + 1 < size() because size() - 1 would wrap round to a huge number on an
            // empty list.
            for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
                if (greater(slots[i], slots[i + 1], keys[key])) {
                    std::swap(slots[i], slots[i + 1]);
                    swapped = true;
                }
            }
        }
    }
    return slots;
}

TEST_F(SortTest, OrderEqualsTheExchangePassesOnRandomData)
{
    // A fixed seed makes a failure repeatable. The values are taken with % instead of a standard
    // distribution, whose results may differ between libraries.
    std::mt19937 rng(20240607);
    // "a" and "A", "b" and "B", "ab" and "Ab", 0xE9 and 0xC9 are pairs that become equal when
    // upper-cased, so ties are frequent.
    const std::vector<std::string> words = {"", "a", "A", "b", "B", "ab", "a b", "\xE9", "\xC9", "Ab"};
    auto word = [&] { return words[rng() % words.size()]; };
    const std::vector<Ticks> tickSets = {
        {true, false, false, false, false}, {false, true, false, true, false}, {true, false, true, false, true},
        {false, false, false, true, true},  {true, true, true, true, true},    {false, true, true, false, false},
    };
    for (const Ticks& ticks : tickSets) {
        std::vector<ByteVector> items;
        for (int i = 0; i < 80; ++i) {
            if (rng() % 7 == 0) {
                // About one item in seven is dropped by the sort, half of them deleted and half
                // all zero, so live records also have to move up over gaps.
                items.push_back(rng() % 2 ? deletedRecord() : ByteVector(L, 0));
                continue;
            }
            const std::string artist = word(), album = word() + "x", company = word();
            // The cast comes before the subtraction: rng() is unsigned, and 0 - 1 would wrap
            // instead of giving -1. Media runs from -1 to 1 and genre from -1 to 2.
            const int media = static_cast<int>(rng() % 3) - 1;
            const int genre = static_cast<int>(rng() % 4) - 1;
            ByteVector r = record(artist, album, company, media, genre);
            // These are the last 36 bytes of the record, outside every key. Without the number,
            // two equal records in the wrong order would leave the same file and the test would
            // miss it.
            put(r, 2336, 36, std::to_string(i)); // tells equal records apart
            items.push_back(r);
        }
        Header h = writeCollection(items);
        ASSERT_TRUE(sort(ticks, h));
        const std::vector<ByteVector> want = exchangePasses(items, ticks);
        EXPECT_EQ(h.count, static_cast<int>(want.size()));
        // Compared inside EXPECT_TRUE so that a failure prints the ticks and not the bytes of two
        // whole files.
        EXPECT_TRUE(test::readFile(path) == fileOf(want))
            << "ticks " << ticks[0] << ticks[1] << ticks[2] << ticks[3] << ticks[4];
    }
}

// Characters at the edges of the letter range ("`" before "a", "{" after
// "z", "@" and "[" around the capitals) in every position of the eight-byte
// words a key is upper-cased by, beside words that hold a byte from 0x80.
TEST_F(SortTest, UpperCasingHoldsAtTheEdgesOfTheLettersAcrossWholeWords)
{
    std::mt19937 rng(20270103);
    // 0x9A upper-cases to 0x8A, a step of 0x10, while 0xE0 to 0xC0 is the step of 0x20 known from
    // the ASCII letters; treating all bytes alike would get one of them wrong.
    const std::string edges = "`az{@AZ[~\x7F m\x9A\x8A\xE0\xC0";
    std::vector<ByteVector> items;
    for (int i = 0; i < 120; ++i) {
        // Lengths of 1 to 20 reach into the third eight-byte word. The "m" filler is a plain
        // letter, so an edge character often stands among bytes that do change.
        std::string artist(1 + rng() % 20, 'm');
        for (char& c : artist) {
            if (rng() % 3 == 0)
                c = edges[rng() % edges.size()];
        }
        ByteVector r = record(artist);
        // Many artists may become equal in upper case; the number shows whether those kept their
        // file order.
        put(r, 2336, 36, std::to_string(i));
        items.push_back(r);
    }
    Header h = writeCollection(items);
    ASSERT_TRUE(sort(artistOnly, h));
    EXPECT_TRUE(test::readFile(path) == fileOf(exchangePasses(items, artistOnly)));
}

// Several blocks of reading and of writing, with items dropped on the way.
TEST_F(SortTest, CollectionLargerThanOneBlockSortsWhole)
{
    std::vector<ByteVector> items, want;
    for (int i = 0; i < 4000; ++i) {
        char artist[16];
        // Five digits with leading zeros make the text order equal to the order of the numbers.
        // They fall from 04000 to 00001, so the sorted file is the original read backwards.
        std::snprintf(artist, sizeof artist, "%05d", 4000 - i);
        // One in fifty is deleted, at places 7, 57, 107 and so on: 80 of the 4000, which leaves
        // 3920.
        items.push_back(i % 50 == 7 ? deletedRecord() : record(artist));
    }
    // Walking backwards gives the expected order without calling any sorting code, and the test of
    // byte 50 leaves out the deleted items.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)[50] != 0)
            want.push_back(*it);
    }
    Header h = writeCollection(items);
    ASSERT_TRUE(sort(artistOnly, h));
    EXPECT_EQ(h.count, 3920);
    EXPECT_TRUE(test::readFile(path) == fileOf(want));
}

TEST_F(SortTest, CompactionDropsDeletedAndNeverWrittenRecordsAndRenumbers)
{
    const ByteVector zero(L, 0);
    const ByteVector blankAlbum = record("Blank album", ""); // blanks, not NUL: a live item
    // An artist alone does not make an item live: the rule looks only at the first album byte,
    // which is still NUL here.
    ByteVector onlyArtist(L, 0);
    put(onlyArtist, 0, 50, "Artist but no album"); // first album byte NUL
    const std::vector<ByteVector> items = {
        deletedRecord(), deletedRecord(), record("Cream"), zero, deletedRecord(), deletedRecord(),
        blankAlbum,      onlyArtist,      record("ABBA"),  zero, deletedRecord(),
    };
    // The file holds one record more than its count of 11. It must not turn up in the sorted file
    // although it looks like a live item.
    ByteVector file = fileOf(items) + record("Beyond the count");
    test::writeFile(path, file);
    Header h{static_cast<std::int16_t>(items.size()), 5, "1.0.0   "};
    ASSERT_TRUE(sort({false, false, false, false, true}, h)); // all genres -1: file order
    // Live are the third, seventh and ninth items; the other eight have a NUL as first album byte.
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(test::readFile(path), fileOf({record("Cream"), blankAlbum, record("ABBA")}));
}

TEST_F(SortTest, ItemsThatTheFileDoesNotHoldCountAsNeverWritten)
{
    const std::vector<ByteVector> items = {record("B"), record("A")};
    writeCollection(items);
    // The count claims four items where the file ends after two. The missing two must neither fail
    // the sort nor appear as empty records.
    Header h{4, 5, "1.0.0   "};
    ASSERT_TRUE(sort(artistOnly, h));
    EXPECT_EQ(test::readFile(path), fileOf({items[1], items[0]}));
}

TEST_F(SortTest, NothingLeftGivesTheHeaderRecordAlone)
{
    // Both an empty collection and one whose items are all deleted end with a count of 0.
    for (const std::vector<ByteVector>& items : {std::vector<ByteVector>{}, {deletedRecord(), deletedRecord()}}) {
        Header h = writeCollection(items);
        bool rewritten = false;
        ASSERT_TRUE(sort(allKeys, h, nullptr, &rewritten));
        // The file is still replaced when there is nothing to sort, because the deleted records
        // have to go from it.
        EXPECT_TRUE(rewritten);
        EXPECT_EQ(h.count, 0);
        EXPECT_EQ(test::readFile(path), test::headerRecord(0, 5, "1.0.0   ", L));
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"});
    }
}

TEST_F(SortTest, SortingTwiceChangesNothing)
{
    std::vector<ByteVector> items;
    // Upper-cased, all thirty tie on artist and album, and the genre is -1 for even i and 0 for
    // odd. That leaves two runs of fifteen equal items, which an unstable second sort could
    // shuffle.
    for (int i = 0; i < 30; ++i)
        items.push_back(record(i % 2 ? "abba" : "ABBA", i % 3 ? "x" : "X", "", i % 4, i % 2 - 1));
    Header h = writeCollection(items);
    ASSERT_TRUE(sort({true, true, false, false, true}, h));
    const ByteVector once = test::readFile(path);
    // The header from the first sort is passed on, so the second run reads the count that the
    // first one left.
    ASSERT_TRUE(sort({true, true, false, false, true}, h));
    EXPECT_EQ(test::readFile(path), once);
}

// The count to read comes from memory, and the header written carries the
// revision and stamp held in memory, not those of the file.
TEST_F(SortTest, HeaderIsWrittenAsHeldInMemory)
{
    // The file counts four items and the header in memory three, so the last record must be gone
    // after the sort.
    const std::vector<ByteVector> items = {record("C"), record("B"), record("A"), record("Not counted")};
    writeCollection(items, 5, "1.0.0   ");
    Header h{3, 7, "9.8.7"};
    ASSERT_TRUE(sort(artistOnly, h));
    // The caller's header keeps its stamp as given; only the file carries it filled up to eight
    // characters.
    EXPECT_EQ(h, (Header{3, 7, "9.8.7"}));
    const ByteVector file = test::readFile(path);
    // Twelve bytes: two for the count, two for the revision, both low byte first, and eight for
    // the stamp.
    EXPECT_EQ(test::slice(file, 0, 12), test::le16(3) + test::le16(7) + test::bytesOf("9.8.7   "))
        << test::hex(file, 0, 12);
    EXPECT_EQ(file, fileOf({items[2], items[1], items[0]}, 7, "9.8.7   "));
}

TEST_F(SortTest, SortedFileKeepsThePermissionsOfTheCollection)
{
    writeCollection({record("B"), record("A")});
    // The sort builds a new file and puts it in place of the old one, so the mode has to be
    // carried over. 0640 differs from the usual default and shows whether that happened.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Header h{2, 5, "1.0.0   "};
    ASSERT_TRUE(sort(artistOnly, h));
    struct stat st
    {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions with the set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(BackupPath, EndsAtTheFirstDotOfTheWholePath)
{
    // Everything from the first "." on gives way to ".bak", even when that "." is in a folder
    // name. A path without any gets ".bak" added at its end.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/Rock.MKX", "/data/Rock.bak"},     {"/d/My.Data/Rock.MKX", "/d/My.bak"},
        {"/data/Rock.old.MKX", "/data/Rock.bak"}, {"Rock.MKX", "Rock.bak"},
        {"/data/Rock", "/data/Rock.bak"},         {"/data/Rock.", "/data/Rock.bak"},
    };
    for (const auto& [path, backup] : cases)
        EXPECT_EQ(zov::backupPath(path), backup) << path;
}

TEST_F(SortTest, DotInAFolderPutsTheBackupBesideThatFolderWhileTheSortRuns)
{
    std::filesystem::create_directory(dir.path() / "My.Data");
    // The path must change before writeCollection(), which writes to wherever it points.
    path = dir.file("My.Data/Rock.MKX");
    const std::vector<ByteVector> items = {record("B"), record("A")};
    Header h = writeCollection(items);
    const ByteVector original = test::readFile(path);

    // The job is built here and not through sort(), so that a progress function can look at the
    // folder while the sort is under way.
    zov::SortJob job = zov::music::sortJob(path, artistOnly);
    std::vector<std::string> seen;
    ByteVector collectionWhileWriting;
    job.progress = [&](const zov::SortProgress& p) {
        // Writing with nothing done yet is reported once the new file exists and before it
        // replaces the collection, the one moment when both can be seen.
        if (p.stage == zov::SortProgress::Stage::Writing && p.done == 0) {
            seen = filesInFolder();
            collectionWhileWriting = test::readFile(path);
        }
    };
    ASSERT_TRUE(zov::sortCollection(job, h));
    // The sorted file grows at the backup path beside the folder; the collection stays whole meanwhile.
    EXPECT_EQ(seen, (std::vector<std::string>{"My.Data", "My.Data/Rock.MKX", "My.bak"}));
    EXPECT_EQ(collectionWhileWriting, original);
    // The backup name is gone: the finished copy has taken the place of the collection.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"My.Data", "My.Data/Rock.MKX"}));
    EXPECT_EQ(test::readFile(path), fileOf({items[1], items[0]}));
}

TEST_F(SortTest, ProgressReportsEveryReadEachPassInRunOrderAndEveryWrite)
{
    Header h = writeCollection({record("B"), deletedRecord(), record("A")});
    // The ticked keys are numbered anew within the job, so Genre, the fifth tick, is key 2 here.
    zov::SortJob job = zov::music::sortJob(path, {true, false, true, false, true});
    std::vector<std::string> events;
    job.progress = [&](const zov::SortProgress& p) {
        const char* stage[] = {"read", "sort", "write"};
        events.push_back(std::string(stage[static_cast<int>(p.stage)]) + " " + std::to_string(p.done) + "/" +
                         std::to_string(p.total) + (p.key >= 0 ? " key " + std::to_string(p.key) : ""));
    };
    ASSERT_TRUE(zov::sortCollection(job, h));
    // Keys of the job are Artist, Record Company, Genre: the Genre pass runs first.
    const std::vector<std::string> want = {"read 1/3",       "read 2/3",       "read 3/3",
                                           "sort 0/2 key 2", "sort 0/2 key 1", "sort 0/2 key 0",
                                           "write 0/2",      "write 1/2",      "write 2/2"};
    EXPECT_EQ(events, want);
}

// The engine orders by the first 16 key bytes before it looks further: keys
// narrower and wider than that, a key that crosses it, records that share
// long runs of their key bytes or all of them, in records it holds and in
// records of 4 KB that it reads again. Each gives the stable order of the
// whole keys.
TEST(SortKeyPrefixTest, OrderIsTheStableOrderOfTheWholeKeys)
{
    using zov::FieldType;
    // One layout to sort: the record length and the key fields, first rank first.
    struct Case
    {
        const char* name;
        std::size_t length;
        std::vector<zov::Field> keys;
    };
    // Examples around the 16 bytes: a text of 20 leaves 4 of its bytes and the integer beyond
    // them; after a text of 14, only 2 bytes of the second text fall inside; an integer followed
    // by a text leaves room for 14 of the text's bytes.
    const std::vector<Case> cases = {
        {"integer alone", 64, {{"n", 40, 2, FieldType::Integer}}},
        {"text of 8", 64, {{"a", 0, 8, FieldType::Text}}},
        {"text of 16", 64, {{"a", 0, 16, FieldType::Text}}},
        {"text across the prefix", 64, {{"a", 0, 20, FieldType::Text}, {"n", 40, 2, FieldType::Integer}}},
        {"integer, then text", 64, {{"n", 40, 2, FieldType::Integer}, {"a", 0, 30, FieldType::Text}}},
        {"second text past the prefix", 64, {{"a", 0, 14, FieldType::Text}, {"b", 20, 10, FieldType::Text}}},
        {"records read again",
         4096,
         {{"a", 0, 30, FieldType::Text}, {"b", 3000, 40, FieldType::Text}, {"n", 4000, 2, FieldType::Integer}}},
    };
    // 28 characters long, so what follows it can differ only in the fields of 30 and 40 bytes. In
    // the narrower ones, records that start with it have equal text.
    const std::string shared = "The same first twenty bytes ";
    // 0x1F is below the blank and " b" starts with one, so they test the order against texts that
    // end early.
    const std::vector<std::string> tails = {"", "a", "A", "b", " b", "\xE9", "\xC9", "\x1F"};
    // 256 is stored as 00 01 and -32768 is the lowest 16-bit value; both go wrong if the bytes are
    // compared as they lie in the file or the sign is ignored.
    const std::vector<int> numbers = {-1, 0, 1, 256, -32768};
    std::mt19937 rng(20270104);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.file("Items.DAT");
        std::vector<ByteVector> items;
        for (int i = 0; i < 300; ++i) {
            ByteVector r(c.length, 0);
            for (const zov::Field& k : c.keys) {
                if (k.type == FieldType::Integer) {
                    const ByteVector n = test::le16(numbers[rng() % numbers.size()]);
                    std::copy(n.begin(), n.end(), r.begin() + static_cast<std::ptrdiff_t>(k.offset));
                } else {
                    put(r, k.offset, k.width, (rng() % 3 ? shared : "") + tails[rng() % tails.size()]);
                }
            }
            // Bytes 48 to 63 belong to no key in any of the cases, so the number does not
            // influence the order.
            put(r, 48, 16, std::to_string(i)); // tells equal keys apart
            items.push_back(r);
        }
        // What the keys must order by, written out here: upper-cased text,
        // integers as signed numbers.
        const auto keyOf = [&](const ByteVector& r) {
            // One number for each integer and one for each character, compared from the front. All
            // records of a case give the same length, so this compares field by field in rank
            // order.
            std::vector<int> key;
            for (const zov::Field& k : c.keys) {
                if (k.type == FieldType::Integer) {
                    key.push_back(static_cast<std::int16_t>(r[k.offset] | r[k.offset + 1] << 8));
                    continue;
                }
                for (std::size_t i = 0; i < k.width; ++i)
                    key.push_back(zov::cp1252::upper(r[k.offset + i]));
            }
            return key;
        };
        std::vector<ByteVector> want = items;
        // The stable sort keeps equal keys in file order, which is the order asked of the engine.
        std::stable_sort(want.begin(), want.end(),
                         [&](const ByteVector& a, const ByteVector& b) { return keyOf(a) < keyOf(b); });

        ByteVector file = test::headerRecord(static_cast<int>(items.size()), 1, "1.0.0   ", c.length);
        for (const ByteVector& r : items)
            file.insert(file.end(), r.begin(), r.end());
        test::writeFile(path, file);
        // The job names only the path, the record length and the keys, and all 300 records are
        // expected back, whatever their bytes hold.
        zov::SortJob job;
        job.path = path;
        job.recordLength = c.length;
        job.keys = c.keys;
        zov::Header h{static_cast<std::int16_t>(items.size()), 1, "1.0.0   "};
        ASSERT_TRUE(zov::sortCollection(job, h));
        ByteVector sorted = test::headerRecord(static_cast<int>(want.size()), 1, "1.0.0   ", c.length);
        for (const ByteVector& r : want)
            sorted.insert(sorted.end(), r.begin(), r.end());
        EXPECT_TRUE(test::readFile(path) == sorted);
    }
}

} // namespace
