// SPDX-License-Identifier: GPL-3.0-or-later
// From rows to records: the mapping of columns, the values as stored, the
// rows left out, and the one batch write, checked at the records' offsets.
#include "collection/WriteLock.h"
#include "import/ImportPlan.h"
#include "kinds/books/BookRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "support/Faults.h"
#include "support/Files.h"
#include "support/OtherWriter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace zov;
using namespace zov::imports;
using test::ByteVector;
using test::operator+;

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed read is
// reported with its message, and the test goes on with whatever was read.
Source csv(const test::TempDir& dir, const std::string& text)
{
    const std::string path = dir.file("in.csv");
    test::writeText(path, text);
    Source s;
    const Status st = readSource(path, Format::Csv, s);
    EXPECT_TRUE(st) << st.message();
    return s;
}

// Columns are mapped by their names alone, as before any choice by hand. With the default Existing
// no collection is known, so repeats are sought only among the rows of the file.
Plan planOf(const ImportKind& kind, const Source& source, const Options& options = {}, const Existing& existing = {})
{
    return makePlan(kind, source, automaticMapping(kind, source), options, existing);
}

// The number before the colon is the row's index in source.rows, counted from 0, while the reasons
// speak of lines of the file, counted from 1 with the header. Comparing the whole string also
// shows that no further row was left out.
std::string reasons(const Plan& plan)
{
    std::string out;
    for (const LeftOut& l : plan.leftOut)
        out += std::to_string(l.row) + ": " + l.reason + "\n";
    return out;
}

// Gives a text as a record stores it, padded with blanks: Abba at width 50 is 4 letters and 46
// blanks. A text longer than the width would be cut by the resize.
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
    // A year is no acquisition date.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Album Title", "(left out)", "Record Company", "Current Price", "(left out)",
                                        "Song List 3", "Song List 40", "(left out)", "Bar Code/ID", "(left out)"}));
    const Source slots = csv(dir, "Artist,Song 1,SONG 40,Song 41\r\n");
    const Mapping ms = automaticMapping(music::importKind, slots);
    EXPECT_EQ(targetName(music::importKind, ms[1]), "Song List 1");
    EXPECT_EQ(targetName(music::importKind, ms[2]), "Song List 40");
    EXPECT_TRUE(ms[3].leftOut());
    EXPECT_EQ(targetByName(music::importKind, "song list 7"), (Target{3, 6}));
    EXPECT_EQ(targetByName(music::importKind, "none"), Target{});
    EXPECT_FALSE(targetByName(music::importKind, "Year of release"));
}

std::string warningsOf(const Plan& plan)
{
    std::string out;
    for (const auto& [row, warnings] : plan.warnings) {
        for (const std::string& w : warnings)
            out += std::to_string(row) + ": " + w + "\n";
    }
    return out;
}

// Rows giving one song each join the album of the row before while they
// agree with it; the CD and the vinyl copy, and albums differing only in
// case, are albums of their own. The header is written last with the new count.
TEST(ImportPlan, SongsOneARowBecomeOneAlbumAtTheRecordsOffsets)
{
    test::TempDir dir;
    const Source s = csv(dir, "Artist,Album Title,Song,Price,Genre,Media\r\n"
                              "The Band,Stage,Stage Fright,12.50,Rock,Vinyl\r\n"
                              "The Band,Stage,Daniel,,,\r\n"
                              "The Band,Stage,Stage Fright,12.50,Rock,CD\r\n"
                              "Abba,Gold,Dancing Queen,,,\r\n"
                              "ABBA,Gold,,,,\r\n");
    Options options;
    options.year = 2027, options.month = 1, options.day = 3;
    Plan plan = planOf(music::importKind, s, options);
    ASSERT_EQ(plan.items, 4) << reasons(plan);
    EXPECT_EQ(reasons(plan), "");
    EXPECT_EQ(plan.itemOfRow, (std::vector<int>{0, 0, 1, 2, 3}));
    EXPECT_EQ(plan.slotOfRow, (std::vector<int>{0, 1, 0, 0, -1}));

    const std::string path = dir.file("Rock.MKX");
    test::writeFile(path, test::headerRecord(0, 5, "1.0.0   ", 2372));
    ASSERT_TRUE(writePlan(path, music::importKind, Header{0, 5, "1.0.0   "}, "9.8.7", plan));
    const ByteVector file = test::readFile(path);
    ASSERT_EQ(file.size(), 5u * 2372);
    EXPECT_EQ(test::slice(file, 0, 12), test::le16(4) + test::le16(5) + test::bytesOf("9.8.7   "));
    const ByteVector a = test::slice(file, 2372, 2372);
    EXPECT_EQ(test::slice(a, 0, 50), text("The Band", 50));
    EXPECT_EQ(test::slice(a, 50, 50), text("Stage", 50));
    EXPECT_EQ(test::slice(a, 150, 50), text("Stage Fright", 50));
    EXPECT_EQ(test::slice(a, 200, 50), text("Daniel", 50));
    EXPECT_EQ(test::slice(a, 250, 50), text("", 50)); // slot 3 blank, as the window writes it
    EXPECT_EQ(test::slice(a, 2178, 8), test::le64(125000));
    EXPECT_EQ(test::slice(a, 2188, 2), test::le16(3)); // Record Album
    EXPECT_EQ(test::slice(a, 2334, 2), test::le16(13));
    EXPECT_EQ(test::slice(a, 100, 50), text("", 50));                // Record Company: no column
    EXPECT_EQ(test::slice(file, 2 * 2372 + 2188, 2), test::le16(0)); // the CD copy
    const ByteVector b = test::slice(file, 4 * 2372, 2372);
    EXPECT_EQ(test::slice(b, 0, 50), text("ABBA", 50));
    EXPECT_EQ(test::slice(b, 150, 50), text("", 50));
    EXPECT_EQ(test::slice(b, 2150, 20), text("", 20)); // left undated, as Write Data leaves it
    EXPECT_EQ(test::slice(b, 2178, 8), test::le64(0));
    EXPECT_EQ(test::slice(b, 2188, 2), test::le16(0)); // no medium given: the first, as Clear leaves it
    EXPECT_EQ(test::slice(b, 2334, 2), test::le16(-1));
    EXPECT_EQ(test::slice(b, 2284, 50), text("", 50));
    EXPECT_EQ(std::count(b.begin(), b.end(), 0), 2 + 8 + 8 + 2 + 2 + 2); // only the numbers hold zero bytes
}

// A row is left out only when its main fields cannot be stored or a long
// text is not to be cut; every reason is given. A value that does not fit
// another field leaves it as a new item has it, with a warning.
TEST(ImportPlan, RowsLeftOutValuesLeftBlankAndWhy)
{
    struct Case
    {
        const ImportKind* kind;
        std::string header;
        std::string row;
        std::string leftOut;  // empty: the row comes in
        std::string warnings; // "; " between them
    };
    const std::string long51(51, 'x');
    const std::vector<Case> cases = {
        {&music::importKind, "Artist,Price", "A,abc", "", "Current Price \"abc\" is no number; left blank"},
        {&music::importKind, "Artist,Price", "A,1e30", "",
         "Current Price \"1e30\" is too large to be stored; left blank"},
        {&music::importKind, "Artist,Price", "A, -0.00005 ", "", "Current Price \" -0.00005 \" rounded to 0"},
        {&music::importKind, "Artist,Album", "A," + long51, "", "Album Title cut to 50 characters"},
        {&music::importKind, "Artist,Album", "A,x" + std::string(60, ' '), "", ""},
        {&music::importKind, "Artist,Album", "A,\xE2\x82\xAC \xE2\x86\x92 \xE2\x9C\x93",
         "Album Title holds characters a collection file cannot hold: \"\xE2\x86\x92\", \"\xE2\x9C\x93\"", ""},
        {&music::importKind, "Artist,Notes", "A,\xE2\x86\x92", "",
         "Notes holds characters a collection file cannot hold: \"\xE2\x86\x92\"; left blank"},
        {&music::importKind, "Artist,Booklet", "A,maybe", "",
         "Has Booklet \"maybe\" is neither yes nor no; left blank"},
        {&music::importKind, "Artist,Booklet", "A,TRUE", "", ""},
        {&music::importKind, "Artist,Genre,Media", "A,Jazz,Wax", "",
         "Genre \"Jazz\" is none of the entries of its list; left blank; Media Type \"Wax\" is none of the entries "
         "of its list; left as a new item has it"},
        {&music::importKind, "Artist,Genre", "A,15", "", "Genre \"15\" is none of the entries of its list; left blank"},
        {&music::importKind, "Artist,Genre", "A,big band swing", "", ""},
        {&music::importKind, "Artist,Media Type", "A,12", "", ""}, // an INI file may have made room for it
        {&video::importKind, "Label,Aquisition Date", "A,soon", "", "Aquisition Date \"soon\" is no date; left blank"},
        {&video::importKind, "Label,Aquisition Date", "A,2024-02-30", "",
         "Aquisition Date \"2024-02-30\" is no date; left blank"},
        {&video::importKind, "Label,Medium", "A,VHS", "", ""},
        {&software::importKind, "Label,Cost", "A,32767.6", "",
         "Purchase Price \"32767.6\" lies outside the whole numbers -32768 to 32767; left blank"},
        {&software::importKind, "Label,Cost,Price", "A,599.50,20", "", "Purchase Price \"599.50\" rounded to 600"},
        {&books::importKind, "Author,Binding", "A,Hardback", "", ""},
        {&books::importKind, "Author,Title", "\xE2\x86\x92,\xE2\x9C\x93",
         "Author holds characters a collection file cannot hold: \"\xE2\x86\x92\"; Title holds characters a "
         "collection file cannot hold: \"\xE2\x9C\x93\"",
         ""},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const Source s = csv(dir, c.header + "\r\n" + c.row + "\r\n");
        const Plan plan = planOf(*c.kind, s);
        EXPECT_EQ(plan.leftOut.empty() ? std::string() : plan.leftOut[0].reason, c.leftOut) << c.row;
        EXPECT_EQ(plan.items, c.leftOut.empty() ? 1 : 0) << c.row;
        std::string warnings;
        if (const auto w = plan.warnings.find(0); w != plan.warnings.end()) {
            for (const std::string& one : w->second)
                warnings += (warnings.empty() ? "" : "; ") + one;
        }
        EXPECT_EQ(warnings, c.warnings) << c.row;
    }

    // Unticked, a long text leaves its row out with every reason it has.
    Options whole;
    whole.cutLongTexts = false;
    const Plan plan =
        planOf(music::importKind, csv(dir, "Artist,Album,Genre\r\n" + long51 + "," + long51 + ",Jazz\r\n"), whole);
    EXPECT_EQ(reasons(plan), "0: Artist is 51 characters long; its field holds 50; Album Title is 51 characters long; "
                             "its field holds 50\n");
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
    EXPECT_EQ(bytes(0, 604, 8), test::le64(0)); // 0.00005 rounds to the even 0.0000, with a warning
    EXPECT_EQ(warningsOf(plan), "0: Purchase Price \"0.00005\" rounded to 0\n");
    EXPECT_EQ(bytes(0, 602, 2), test::le16(1));
    double date = 0;
    std::memcpy(&date, plan.record(0).data() + 620, 8);
    EXPECT_EQ(date, 36518.0);
    std::memcpy(&date, plan.record(1).data() + 620, 8);
    EXPECT_EQ(date, 29221.0); // an empty date is 1/1/80, as the window stores an empty box
    std::memcpy(&date, plan.record(2).data() + 620, 8);
    EXPECT_EQ(date, 37017.0 + (13 * 3600 + 45 * 60 + 10) / 86400.0);
    EXPECT_EQ(bytes(1, 602, 2), test::le16(0)); // as a new collection's window shows it
    EXPECT_EQ(bytes(1, 52, 50), text("", 50));  // the movies blank
    EXPECT_EQ(bytes(1, 628, 50), text("", 50));

    // A spreadsheet of ";" writes decimal commas whatever the system's point;
    // dates come in ISO, the system's short form and day.month.year.
    const Source sheet = csv(dir, "Label;Price;Cost;Date\r\n"
                                  "A;3,50;1,000;2001-05-06\r\n"
                                  "B;1.250;7;6.5.2001\r\n"
                                  "C;;;5/6/01\r\n");
    const Plan p = planOf(video::importKind, sheet);
    ASSERT_EQ(p.items, 3) << reasons(p) << warningsOf(p);
    EXPECT_EQ(warningsOf(p), "");
    const std::vector<std::int64_t> prices{35000, 12500}, costs{10000, 70000};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ByteVector(p.record(i).begin() + 612, p.record(i).begin() + 620), test::le64(prices[i]));
        EXPECT_EQ(ByteVector(p.record(i).begin() + 604, p.record(i).begin() + 612), test::le64(costs[i]));
    }
    for (int i = 0; i < 3; ++i) {
        std::memcpy(&date, p.record(i).data() + 620, 8);
        EXPECT_EQ(date, 37017.0) << i;
    }
    // In a "," file three digits after a comma are thousands.
    const Plan thousands = planOf(video::importKind, csv(dir, "Label,Price\r\nA,\"1,000\"\r\nB,\"3,5\"\r\n"));
    EXPECT_EQ(ByteVector(thousands.record(0).begin() + 612, thousands.record(0).begin() + 620), test::le64(10000000));
    EXPECT_EQ(ByteVector(thousands.record(1).begin() + 612, thousands.record(1).begin() + 620), test::le64(35000));
}

// A repeat is an item the collection holds equal in every field the row
// gives: the same file imported twice. Case, another medium or another
// price make another item, and rows of one file never repeat each other.
TEST(ImportPlan, RepeatsAreItemsHeldAlready)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.BKX");
    auto book = [](const std::string& author, const std::string& title, int media) {
        return text(author, 50) + text(title, 50) + text("", 50) + test::le16(-1) + test::le16(media) + text("", 50) +
               ByteVector(20, 0);
    };
    ByteVector file = test::headerRecord(4, 1, "1.0.0   ", 224);
    file =
        file + book("Lem", "Solaris", 3) + text("DELETED", 50) + ByteVector(174, 0) + book("Tolkien", "The Hobbit", 2);
    // An item written before its texts were padded holds zero bytes after them.
    ByteVector old = book("Doe", "A", 1);
    std::fill(old.begin() + 3, old.begin() + 50, 0);
    file = file + old;
    test::writeFile(path, file);
    Existing existing;
    ASSERT_TRUE(readExisting(path, books::importKind, 4, existing));
    const Source s = csv(dir, "Author,Title,Binding\r\n"
                              "Lem,Solaris,Paperback\r\n" // held: item 1 is a paperback
                              "LEM,solaris,Paperback\r\n" // another case
                              "Tolkien,The Hobbit,\r\n"   // an empty binding is given: not a hardcover
                              "Tolkien,The Hobbit,Hardcover\r\n"
                              "Doe,A,Braille\r\n" // held with its blanks as zero bytes
                              "Doe,A,Braille\r\n" // rows of the file do not repeat each other
                              "DELETED,,\r\n");
    const Plan plan = planOf(books::importKind, s, {}, existing);
    EXPECT_EQ(reasons(plan), "0: repeats item 1 of the collection in every field it gives\n"
                             "3: repeats item 3 of the collection in every field it gives\n"
                             "4: repeats item 4 of the collection in every field it gives\n"
                             "5: repeats item 4 of the collection in every field it gives\n");
    EXPECT_EQ(plan.items, 2);
    EXPECT_EQ(plan.itemOfRow, (std::vector<int>{-1, 0, 1, -1, -1, -1, -1}));
    EXPECT_EQ(plan.deleted, (std::vector<std::size_t>{6}));
    ASSERT_EQ(plan.repeats.size(), 4u);

    // Unticked, the repeats come in and are listed.
    Options keep;
    keep.leaveOutRepeats = false;
    const Plan all = planOf(books::importKind, s, keep, existing);
    EXPECT_EQ(all.items, 6);
    EXPECT_EQ(reasons(all), "");
    const std::vector<std::string> lines = rowMessages(s, all, false);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "line 2: repeats item 1 of the collection");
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
    EXPECT_EQ(plan.warnings.at(0), std::vector<std::string>{"Notes cut to 50 characters"});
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

    // More items than any collection holds are counted for the message, and
    // only as many records kept as a collection could take.
    std::string many = "Author,Title\r\n";
    for (int i = 0; i < maxItems + 200; ++i)
        many += "A," + std::to_string(i) + "\r\n";
    const Source source = csv(dir, many);
    plan = planOf(books::importKind, source);
    EXPECT_EQ(plan.items, maxItems + 200);
    EXPECT_EQ(plan.kept(), maxItems);
    EXPECT_EQ(shownValue(books::importKind, source, plan, source.rows.size() - 1, 1,
                         automaticMapping(books::importKind, source)[1], {}),
              std::to_string(maxItems + 199));
    EXPECT_EQ(roomProblem(path, 0, plan.items),
              "The collection \"" + path +
                  "\" holds 0 items and has room for 32766 more (32766 at most); the file "
                  "gives 32966. Nothing was imported.");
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

// Written as they are made, a few records at a time, the items come out as
// the whole plan writes them: the songs of later rows join their album
// across a chunk's end, repeats leave and the items after them move up. A
// write failing after some chunks leaves the file as it was.
TEST(ImportPlan, WrittenAsMadeAsTheWholePlanWrites)
{
    test::TempDir dir;
    const std::string held = dir.file("Held.MKX");
    Plan first = planOf(music::importKind, csv(dir, "Artist,Album Title,Genre\r\nAbba,Gold,Pop\r\nCan,Ege,Rock\r\n"));
    ASSERT_TRUE(writePlan(held, music::importKind, Header{0, 5, "1.0.0   "}, "1.0.0", first));
    Existing existing;
    ASSERT_TRUE(readExisting(held, music::importKind, 2, existing));
    std::string rows = "Artist,Album Title,Genre,Song\r\n";
    for (int i = 0; i < 9; ++i) {
        rows += "A" + std::to_string(i) + ",T,Rock,one\r\nA" + std::to_string(i) + ",T,Rock,two\r\n";
        if (i == 2)
            rows += "Abba,Gold,Pop,\r\n"; // a repeat between two chunks
        if (i == 5)
            rows += "Can,Ege,Rock,\r\n\xE2\x98\x83,Ege,Rock,\r\n"; // a repeat, and a row left out
    }
    const Source source = csv(dir, rows);
    const Mapping mapping = automaticMapping(music::importKind, source);

    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "into a collection" : "into a new one");
        const Existing none, &holds = exists ? existing : none;
        const Plan whole = makePlan(music::importKind, source, mapping, {}, holds);
        ASSERT_EQ(whole.items, exists ? 9 : 11);
        const std::string planned = dir.file("Planned.MKX"), made = dir.file("Made.MKX");
        std::filesystem::remove(planned);
        std::filesystem::remove(made);
        if (exists) {
            std::filesystem::copy_file(held, planned);
            std::filesystem::copy_file(held, made);
        }
        const Header header = exists ? Header{2, 5, "1.0.0   "} : Header{0, 5, "1.0.0   "};
        Plan copy = whole;
        ASSERT_TRUE(writePlan(planned, music::importKind, header, "2.0.0", copy));
        Plan plan;
        Header written;
        ASSERT_TRUE(planAndWrite(made, music::importKind, header, "2.0.0", source, mapping, {}, holds, plan, &written,
                                 2 * MusicRecord::length));
        EXPECT_EQ(test::readFile(made), test::readFile(planned));
        EXPECT_EQ(plan.itemOfRow, whole.itemOfRow);
        EXPECT_EQ(reasons(plan), reasons(whole));
        EXPECT_EQ(rowMessages(source, plan, true), rowMessages(source, whole, true));
        EXPECT_EQ(written.count, 11);
        EXPECT_TRUE(plan.records.empty());

        // A write failing part way, after a chunk.
        const ByteVector before = exists ? test::readFile(held) : ByteVector{};
        std::filesystem::remove(made);
        if (exists)
            std::filesystem::copy_file(held, made);
        {
            test::FileFaults faults;
            faults.failAt(sys::Op::Write, 3, test::Fault::NoSpace);
            const Status s = planAndWrite(made, music::importKind, header, "2.0.0", source, mapping, {}, holds, plan,
                                          nullptr, 2 * MusicRecord::length);
            EXPECT_FALSE(s);
        }
        if (exists)
            EXPECT_EQ(test::readFile(made), before);
        else
            EXPECT_FALSE(std::filesystem::exists(made));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), exists ? 4 : 3)
            << "nothing is left beside it";
    }
}

// Megabytes of items, written past the cache a block at a time beside the
// making of the next, are on the disk exactly as the plan made them, after
// the header record or after the items held before.
TEST(ImportPlan, AFullSizeImportIsWrittenAsMade)
{
    test::TempDir dir;
    std::string rows = "Artist,Album Title,Song List 1,Song List 2\r\n";
    for (int i = 0; i < 3000; ++i)
        rows += "Artist " + std::to_string(i % 97) + ",Album " + std::to_string(i) + ",One,Two of " +
                std::to_string(i) + "\r\n";
    const Source source = csv(dir, rows);
    const Mapping mapping = automaticMapping(music::importKind, source);
    const Plan whole = makePlan(music::importKind, source, mapping, {}, {});
    ASSERT_EQ(whole.items, 3000);
    ASSERT_GT(whole.records.size(), std::size_t{6} << 20);
    const ByteVector held =
        test::headerRecord(2, 5, "1.0.0   ", MusicRecord::length) + ByteVector(2 * MusicRecord::length, 'h');
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "into a collection" : "into a new one");
        const std::string path = dir.file(exists ? "Held.MKX" : "New.MKX");
        if (exists)
            test::writeFile(path, held);
        const Header header = exists ? Header{2, 5, "1.0.0   "} : Header{0, 5, "1.0.0   "};
        Plan plan;
        ASSERT_TRUE(planAndWrite(path, music::importKind, header, "2.0.0", source, mapping, {}, {}, plan));
        const ByteVector file = test::readFile(path);
        const std::size_t at = (exists ? 3 : 1) * MusicRecord::length;
        ASSERT_EQ(file.size(), at + whole.records.size());
        EXPECT_EQ(test::slice(file, 0, 2), test::le16(exists ? 3002 : 3000));
        if (exists) {
            EXPECT_TRUE(std::equal(held.begin() + MusicRecord::length, held.end(), file.begin() + MusicRecord::length));
        }
        EXPECT_TRUE(
            std::equal(whole.records.begin(), whole.records.end(), file.begin() + static_cast<std::ptrdiff_t>(at)));
    }
}

} // namespace

// A text holding what no box can type is left out with its reason, in every
// format; a field of several lines keeps its tabs and line breaks, and the
// export's all-NUL text of a field never written stays as it was.
TEST(ImportPlan, AUnicodeCollectionKeepsItsRevision)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.BKX");
    test::writeFile(path, test::headerRecord(1, 2, "1.0.0   ", 224) + ByteVector(224, 'o'));
    Plan plan = planOf(books::importKind, csv(dir, "Author,Title\r\nA,1\r\n"));
    Header written;
    ASSERT_TRUE(writePlan(path, books::importKind, Header{1, 2, "1.0.0   "}, "1.0.0", plan, &written));
    EXPECT_EQ(written.revision, 2);
    EXPECT_EQ(test::slice(test::readFile(path), 0, 4), test::le16(2) + test::le16(2));
}

TEST(ImportPlan, ControlCharactersLeaveTheirRowOut)
{
    test::TempDir dir;
    struct Case
    {
        std::string name, bytes, reasons;
    };
    const std::string nul = "Artist holds a NUL character, which no box can type";
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"a.csv", "Artist,Album Title\n\"A\0B\",x\n\"\0\0\",y\n\"A\tB\",z\n"s,
         "0: " + nul + "\n2: Artist holds the control character U+0009, which no box can type\n"},
        {"a.json",
         "{\"Artist\":\"A\\u0000B\",\"Album Title\":\"x\"}\n{\"Artist\":\"A\\u001bB\",\"Album Title\":\"y\"}\n",
         "0: " + nul + "\n1: Artist holds the control character U+001B, which no box can type\n"},
        {"a.xml",
         "<tellico><collection type=\"4\"><entry id=\"1\"><artist>A&#9;B</artist><title>x</title></entry>"
         "<entry id=\"2\"><artist>A&#10;</artist><title>y</title></entry></collection></tellico>",
         "0: Artist holds the control character U+0009, which no box can type\n"
         "1: Artist holds the control character U+000A, which no box can type\n"},
        // What XML itself forbids, as other programs write it.
        {"b.xml",
         "<tellico><collection type=\"4\"><entry id=\"1\"><artist>A&#0;B</artist><title>x</title></entry>"
         "<entry id=\"2\"><artist>A\x01</artist><title>y</title></entry>"
         "<entry id=\"3\"><artist>A&#x1B;&#65;</artist><title>z</title></entry></collection></tellico>",
         "0: " + nul +
             "\n1: Artist holds the control character U+0001, which no box can type\n"
             "2: Artist holds the control character U+001B, which no box can type\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        test::writeText(path, c.bytes);
        Source s;
        ASSERT_TRUE(readSource(path, std::nullopt, s)) << c.name;
        EXPECT_EQ(reasons(planOf(music::importKind, s)), c.reasons) << c.name;
    }
    // Outside the main fields such a value is left out alone, and the row comes in.
    const Source parts = csv(dir, "Description\n\"line one\r\n\tline two\"\n\"a\x01\"\n");
    const Plan p = planOf(compparts::importKind, parts);
    EXPECT_EQ(reasons(p), "");
    EXPECT_NE(warningsOf(p).find("Description holds the control character U+0001, which no box can type"),
              std::string::npos)
        << warningsOf(p);
    ASSERT_EQ(p.items, 2);
    const ConstBytes r = p.record(0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()) + compparts::Description.offset, 19),
              std::string("line one\r\n\tline two"));
}

namespace {

// Into a Unicode collection every character is kept as UTF-8; a text longer
// than its field is cut before the character that would cross its end, and
// the warning counts what is left. Unticked, the length is told in bytes.
// Into a Windows-1252 collection the same row is left out, and its message
// says that a Unicode collection would hold it.
TEST(ImportPlan, AUnicodeCollectionKeepsEveryCharacterAndCutsWhole)
{
    test::TempDir dir;
    const std::string any = "\xC5\x81\xC3\xB3"
                            "d\xC5\xBA \xE5\x9D\x82\xE6\x9C\xAC \xD0\xA8 \xC3\xA9\xE2\x82\xAC";
    // 48 "x" and "Ł" fill 50 bytes; another "坂" (3 bytes) would cross the end.
    const std::string album = std::string(48, 'x') + "\xC5\x81\xE5\x9D\x82";
    const Source s = csv(dir, "Artist,Album\r\n" + any + "," + album + "\r\n");
    Options unicode;
    unicode.style.encoding = TextEncoding::Utf8;
    const Plan plan = planOf(music::importKind, s, unicode);
    ASSERT_EQ(plan.items, 1) << reasons(plan);
    EXPECT_EQ(ByteVector(plan.record(0).begin(), plan.record(0).begin() + 100),
              text(any, 50) + text(std::string(48, 'x') + "\xC5\x81", 50));
    ASSERT_EQ(plan.warnings.count(0), 1u);
    EXPECT_EQ(plan.warnings.at(0),
              std::vector<std::string>{"Album Title cut to the 49 characters that fit its 50 bytes"});
    EXPECT_EQ(shownValue(music::importKind, s, plan, 0, 0, Target{0, -1}, unicode.style), any);

    unicode.cutLongTexts = false;
    EXPECT_EQ(reasons(planOf(music::importKind, s, unicode)), "0: Album Title is 53 bytes long; its field holds 50\n");

    const Plan plain = planOf(music::importKind, s);
    EXPECT_EQ(plain.items, 0);
    EXPECT_EQ(rowMessages(s, plain, true),
              std::vector<std::string>{"line 2: left out: Artist holds characters a collection file cannot hold: "
                                       "\"\xC5\x81\", \"\xC5\xBA\", \"\xE5\x9D\x82\", \"\xE6\x9C\xAC\", \"\xD0\xA8\"; "
                                       "Album Title holds characters a collection file cannot hold: \"\xC5\x81\", "
                                       "\"\xE5\x9D\x82\" (a Unicode collection would hold them)"});
    // A field that is not a main one is left blank, and its line says the same.
    const Source notes = csv(dir, "Artist,Notes\r\nA,\xE5\x9D\x82\r\n");
    EXPECT_EQ(
        rowMessages(notes, planOf(music::importKind, notes), true),
        std::vector<std::string>{"line 2: Notes holds characters a collection file cannot hold: \"\xE5\x9D\x82\"; "
                                 "left blank (a Unicode collection would hold them)"});
    // A control character is no matter of the encoding.
    const Source control = csv(dir, "Artist,Album\r\nA\tB,C\r\n");
    const std::vector<std::string> said = rowMessages(control, planOf(music::importKind, control, unicode), true);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "line 2: left out: Artist holds the control character U+0009, which no box can type");
}

} // namespace
