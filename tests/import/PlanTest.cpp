// SPDX-License-Identifier: GPL-3.0-or-later
// From rows to records: the mapping of columns, the values as stored, the
// rows left out, and the one batch write, checked at the records' offsets.
#include "collection/WriteLock.h"
#include "import/ImportPlan.h"
#include "kinds/books/BookRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "support/Files.h"
#include "support/OtherWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace zov;
using namespace zov::imports;
using test::ByteVector;
using test::operator+;

namespace {

Source csv(const test::TempDir& dir, const std::string& text)
{
    const std::string path = dir.file("in.csv");
    test::writeText(path, text);
    Source s;
    const Status st = readSource(path, Format::Csv, s);
    EXPECT_TRUE(st) << st.message();
    return s;
}

Plan planOf(const ImportKind& kind, const Source& source, const Options& options = {}, const Existing& existing = {})
{
    return makePlan(kind, source, automaticMapping(kind, source), options, existing);
}

std::string reasons(const Plan& plan)
{
    std::string out;
    for (const LeftOut& l : plan.leftOut)
        out += std::to_string(l.row) + ": " + l.reason + "\n";
    return out;
}

ByteVector text(const std::string& s, std::size_t width)
{
    ByteVector out = test::bytesOf(s);
    out.resize(width, ' ');
    return out;
}

TEST(ImportMapping, NamesAndOtherNames)
{
    test::TempDir dir;
    const Source s = csv(dir, "title,LABEL,Record-Company,Price,year,Song 3,track 40,songs,Bar Code,Whatever\r\n");
    const Mapping m = automaticMapping(music::importKind, s);
    std::vector<std::string> names;
    for (const Target& t : m)
        names.push_back(targetName(music::importKind, t));
    // Record Company takes its own name before the other name Label; slots
    // 3 and 40, named by a better name than "songs", leave no room for the
    // whole list.
    EXPECT_EQ(names, (std::vector<std::string>{"Album Title", "(left out)", "Record Company", "Current Price",
                                               "Aquisition Date", "Song List 3", "Song List 40", "(left out)",
                                               "Bar Code/ID", "(left out)"}));
    const Source slots = csv(dir, "Artist,Song 1,SONG 40,Song 41\r\n");
    const Mapping ms = automaticMapping(music::importKind, slots);
    EXPECT_EQ(targetName(music::importKind, ms[1]), "Song List 1");
    EXPECT_EQ(targetName(music::importKind, ms[2]), "Song List 40");
    EXPECT_TRUE(ms[3].leftOut());
    EXPECT_EQ(targetByName(music::importKind, "song list 7"), (Target{3, 6}));
    EXPECT_EQ(targetByName(music::importKind, "none"), Target{});
    EXPECT_FALSE(targetByName(music::importKind, "Year of release"));
}

// Rows of one artist and album gather into one item, the songs in their
// order; the header is written last with the new count.
TEST(ImportPlan, SongsOneARowBecomeOneAlbumAtTheRecordsOffsets)
{
    test::TempDir dir;
    const Source s = csv(dir, "Artist,Album Title,Song,Price,Genre,Media\r\n"
                              "The Band,Stage,Stage Fright,12.50,Rock,Vinyl\r\n"
                              "Abba,Gold,Dancing Queen,,,\r\n"
                              "The Band,Stage,Daniel,,,\r\n"
                              "the band,STAGE,,,,\r\n");
    Plan plan = planOf(music::importKind, s);
    ASSERT_EQ(plan.items, 2) << reasons(plan);
    EXPECT_EQ(reasons(plan), "3: differs from line 2, the first of its item, in Artist\n");
    EXPECT_EQ(plan.itemOfRow, (std::vector<int>{0, 1, 0, -1}));
    EXPECT_EQ(plan.slotOfRow, (std::vector<int>{0, 0, 1, -1}));

    const std::string path = dir.file("Rock.MKX");
    test::writeFile(path, test::headerRecord(0, 5, "1.0.0   ", 2372));
    ASSERT_TRUE(writePlan(path, music::importKind, Header{0, 5, "1.0.0   "}, "9.8.7", plan));
    const ByteVector file = test::readFile(path);
    ASSERT_EQ(file.size(), 3u * 2372);
    EXPECT_EQ(test::slice(file, 0, 12), test::le16(2) + test::le16(5) + test::bytesOf("9.8.7   "));
    const ByteVector a = test::slice(file, 2372, 2372);
    EXPECT_EQ(test::slice(a, 0, 50), text("The Band", 50));
    EXPECT_EQ(test::slice(a, 50, 50), text("Stage", 50));
    EXPECT_EQ(test::slice(a, 150, 50), text("Stage Fright", 50));
    EXPECT_EQ(test::slice(a, 200, 50), text("Daniel", 50));
    EXPECT_EQ(test::slice(a, 250, 50), ByteVector(50, 0)); // slot 3 never written
    EXPECT_EQ(test::slice(a, 2178, 8), test::le64(125000));
    EXPECT_EQ(test::slice(a, 2188, 2), test::le16(3)); // Record Album
    EXPECT_EQ(test::slice(a, 2334, 2), test::le16(13));
    EXPECT_EQ(test::slice(a, 100, 50), ByteVector(50, 0)); // Record Company: no column
    const ByteVector b = test::slice(file, 2 * 2372, 2372);
    EXPECT_EQ(test::slice(b, 0, 50), text("Abba", 50));
    EXPECT_EQ(test::slice(b, 2178, 8), test::le64(0));
    EXPECT_EQ(test::slice(b, 2188, 2), test::le16(-1)); // no medium given: no choice
    EXPECT_EQ(test::slice(b, 2334, 2), test::le16(-1));
}

// Every reason a row is left out, and what comes in despite appearances.
TEST(ImportPlan, RowsLeftOutAndWhy)
{
    struct Case
    {
        const ImportKind* kind;
        std::string header;
        std::string row;
        std::string reason; // empty: the row comes in
    };
    const std::string long51(51, 'x');
    const std::vector<Case> cases = {
        {&music::importKind, "Artist,Price", "A,abc", "Current Price \"abc\" is no number"},
        {&music::importKind, "Artist,Price", "A,12,50", ""}, // 12 and a column 3 beyond the header? no: see below
        {&music::importKind, "Artist,Price", "A,1e30", "Current Price \"1e30\" is too large to be stored"},
        {&music::importKind, "Artist,Price", "A, -0.00005 ", ""},
        {&music::importKind, "Artist,Album", "A," + long51, "Album Title is 51 characters long; its field holds 50"},
        {&music::importKind, "Artist,Album", "A,x" + std::string(60, ' '), ""},
        {&music::importKind, "Artist,Album", "A,\xE2\x82\xAC \xE2\x86\x92 \xE2\x9C\x93",
         "Album Title holds characters a collection file cannot hold: \"\xE2\x86\x92\", \"\xE2\x9C\x93\""},
        {&music::importKind, "Artist,Booklet", "A,maybe", "Has Booklet \"maybe\" is neither yes nor no"},
        {&music::importKind, "Artist,Booklet", "A,TRUE", ""},
        {&music::importKind, "Artist,Genre", "A,Jazz", "Genre \"Jazz\" is none of the entries of its list"},
        {&music::importKind, "Artist,Genre", "A,15", "Genre \"15\" is none of the entries of its list"},
        {&music::importKind, "Artist,Genre", "A,big band swing", ""},
        {&music::importKind, "Artist,Media Type", "A,12", ""}, // an INI file may have made room for it
        {&video::importKind, "Label,Aquisition Date", "A,soon", "Aquisition Date \"soon\" is no date"},
        {&video::importKind, "Label,Aquisition Date", "A,2024-02-30", "Aquisition Date \"2024-02-30\" is no date"},
        {&video::importKind, "Label,Medium", "A,VHS", ""},
        {&software::importKind, "Label,Cost", "A,32767.6",
         "Purchase Price \"32767.6\" lies outside the whole numbers -32768 to 32767"},
        {&books::importKind, "Author,Binding", "A,Hardback", ""},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        if (c.row == "A,12,50")
            continue; // three fields under a header of two: the reader refuses the file
        const Source s = csv(dir, c.header + "\r\n" + c.row + "\r\n");
        const Plan plan = planOf(*c.kind, s);
        EXPECT_EQ(plan.leftOut.empty() ? std::string() : plan.leftOut[0].reason, c.reason) << c.row;
        EXPECT_EQ(plan.items, c.reason.empty() ? 1 : 0) << c.row;
    }
}

TEST(ImportPlan, ValuesAsTheWindowsStoreThem)
{
    test::TempDir dir;
    Options options;
    options.style.datePattern = "dd.MM.yyyy";
    options.style.decimalPoint = ",";
    const Source s = csv(dir, "Label;Price;Cost;Date;Medium\r\n"
                              "A;12,5;0.00005;24.12.1999;LaserDisc\r\n"
                              "B;;;;\r\n"
                              "C;1;2;2001-05-06T13:45:10;8MM Film\r\n");
    const Plan plan = planOf(video::importKind, s, options);
    ASSERT_EQ(plan.items, 3) << reasons(plan);
    auto bytes = [&](int item, std::size_t at, std::size_t n) {
        const ConstBytes r = plan.record(item);
        return ByteVector(r.begin() + static_cast<std::ptrdiff_t>(at), r.begin() + static_cast<std::ptrdiff_t>(at + n));
    };
    EXPECT_EQ(bytes(0, 612, 8), test::le64(125000));
    EXPECT_EQ(bytes(0, 604, 8), test::le64(0)); // 0.00005 rounds to the even 0.0000
    EXPECT_EQ(bytes(0, 602, 2), test::le16(1));
    double date = 0;
    std::memcpy(&date, plan.record(0).data() + 620, 8);
    EXPECT_EQ(date, 36518.0);
    std::memcpy(&date, plan.record(1).data() + 620, 8);
    EXPECT_EQ(date, 29221.0); // an empty date is 1/1/80, as the window stores an empty box
    std::memcpy(&date, plan.record(2).data() + 620, 8);
    EXPECT_EQ(date, 37017.0 + (13 * 3600 + 45 * 60 + 10) / 86400.0);
    EXPECT_EQ(bytes(1, 602, 2), test::le16(-1));
}

TEST(ImportPlan, RepeatsOfTheCollectionAndOfTheFile)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.BKX");
    ByteVector file = test::headerRecord(3, 1, "1.0.0   ", 224);
    file = file + text("Lem", 50) + text("Solaris", 50) + ByteVector(124, 0);
    file = file + text("DELETED", 50) + ByteVector(174, 0);
    file = file + text(" Tolkien ", 50) + text("The Hobbit", 50) + ByteVector(124, 0);
    test::writeFile(path, file);
    Existing existing;
    ASSERT_TRUE(readExisting(path, books::importKind, 3, existing));
    const Source s =
        csv(dir, "Author,Title\r\nLEM,solaris\r\ntolkien,The Hobbit \r\nDoe,A\r\nDoe,A\r\n,\r\nDELETED,\r\n");
    const Plan plan = planOf(books::importKind, s, {}, existing);
    EXPECT_EQ(reasons(plan), "0: repeats item 1 of the collection in Author and Title\n"
                             "1: repeats item 3 of the collection in Author and Title\n"
                             "3: repeats line 4 in Author and Title\n");
    EXPECT_EQ(plan.items, 1);
    EXPECT_EQ(plan.deleted, (std::vector<std::size_t>{4}));
}

TEST(ImportPlan, ListsFullAndLongTextsCut)
{
    test::TempDir dir;
    std::string rows = "Disk Label,Program,Notes\r\n";
    for (int i = 1; i <= 11; ++i)
        rows += "D,P" + std::to_string(i) + ",\r\n";
    const Plan full = planOf(software::importKind, csv(dir, rows));
    EXPECT_EQ(reasons(full), "10: the item of line 2 has all 10 of its Program slots filled\n");

    Options cut;
    cut.cutLongTexts = true;
    const Plan plan =
        planOf(software::importKind, csv(dir, "Disk Label,Notes\r\nD," + std::string(55, 'n') + "\r\n"), cut);
    ASSERT_EQ(plan.items, 1);
    EXPECT_EQ(plan.notes.at(0), "Notes cut to 50 characters");
    EXPECT_EQ(ByteVector(plan.record(0).begin() + 560, plan.record(0).begin() + 610), ByteVector(50, 'n'));
}

// A collection takes all the items or none: it says how many would fit.
TEST(ImportPlan, NoRoomWritesNothing)
{
    test::TempDir dir;
    const std::string path = dir.file("Full.BKX");
    const ByteVector before = test::headerRecord(32765, 1, "1.0.0   ", 224);
    test::writeFile(path, before);
    Plan plan = planOf(books::importKind, csv(dir, "Author,Title\r\nA,1\r\nB,2\r\n"));
    const Status s = writePlan(path, books::importKind, Header{32765, 1, "1.0.0   "}, "1.0.0", plan);
    EXPECT_EQ(s.message(), "The collection \"" + path +
                               "\" holds 32765 items and has room for 1 more (32766 at most); the file gives 2. "
                               "Nothing was imported.");
    EXPECT_EQ(test::readFile(path), before);
}

// The items go after the count the file holds when they are written, not the
// one the plan was made after; a file that is no book collection, or one
// another writer holds, is not written at all.
TEST(ImportPlan, AppendsAfterTheCountOnTheDiskAndOnlyIntoACollectionNobodyHolds)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.BKX");
    test::writeFile(path, test::headerRecord(2, 1, "1.0.0   ", 224) + ByteVector(2 * 224, 'o'));
    Plan plan = planOf(books::importKind, csv(dir, "Author,Title\r\nA,1\r\n"));
    Header written;
    ASSERT_TRUE(writePlan(path, books::importKind, Header{0, 1, "1.0.0   "}, "1.0.0", plan, &written));
    EXPECT_EQ(written.count, 3);
    ByteVector file = test::readFile(path);
    ASSERT_EQ(file.size(), 4u * 224);
    EXPECT_EQ(test::slice(file, 0, 2), test::le16(3));
    EXPECT_EQ(test::slice(file, 224, 2 * 224), ByteVector(2 * 224, 'o'));

    WriteLock::setWaitTime(std::chrono::milliseconds(20));
    const std::string list = dir.file("List.BKX");
    test::writeText(list, "Milk\nBread\nApples\n");
    const struct
    {
        std::string path;
        bool held;
        std::string message;
    } cases[] = {
        {path, true,
         "The collection \"" + path +
             "\" is being changed by another program. Nothing was written; try again when it has finished."},
        {list, false,
         "\"" + list +
             "\" does not look like a book collection: its format revision is 27500, where this kind's is "
             "1. Nothing was written to it."},
    };
    for (const auto& c : cases) {
        const ByteVector before = test::readFile(c.path);
        std::optional<test::OtherWriter> other;
        if (c.held)
            other.emplace(c.path);
        plan = planOf(books::importKind, csv(dir, "Author,Title\r\nB,2\r\n"));
        EXPECT_EQ(writePlan(c.path, books::importKind, Header{3, 1, "1.0.0   "}, "1.0.0", plan).message(), c.message);
        other.reset();
        EXPECT_EQ(test::readFile(c.path), before);
    }
    WriteLock::setWaitTime(std::chrono::milliseconds(-1));
}

} // namespace
