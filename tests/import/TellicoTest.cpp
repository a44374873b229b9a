// SPDX-License-Identifier: GPL-3.0-or-later
// Tellico's files: ones that Tellico itself wrote, and its format's loans,
// older tracks and other collection types built here after its DTD.
#include "import/ImportPlan.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "support/Files.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace zov;
using namespace zov::imports;
using test::ByteVector;

namespace {

// Runs Tellico files through the import steps and compares the planned records byte for byte at
// offsets written out as literals, so a field that moves in a record layout fails here. planFile
// reads the file into the caller's Source, maps its columns automatically and makes the plan; the
// Source stays filled, so a test can look at the columns afterwards. The at helper cuts a field
// out of a planned record, and text builds the blank-padded field to compare it with. The last
// test stops before planning and checks how a collection of the wrong type is refused.
const std::string data = ZOVARIA_TEST_DATA "/tellico/";

Plan planFile(const ImportKind& kind, const std::string& path, Source& s)
{
    const Status st = readSource(path, std::nullopt, s);
    EXPECT_TRUE(st) << st.message();
    EXPECT_TRUE(suits(kind, s));
    Options options;
    options.style.datePattern = "M/d/yy";
    options.year = 2027, options.month = 1, options.day = 3;
    return makePlan(kind, s, automaticMapping(kind, s), options, {});
}

// Items count from zero here, unlike the numbers a window shows. Nothing checks the range: offset
// + n must lie within the record, and the item must be in the plan.
ByteVector at(const Plan& plan, int item, std::size_t offset, std::size_t n)
{
    const ConstBytes r = plan.record(item);
    return ByteVector(r.begin() + static_cast<std::ptrdiff_t>(offset),
                      r.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

// "row: warning", in row order.
std::vector<std::string> rowWarnings(const Plan& plan)
{
    std::vector<std::string> warnings;
    for (const auto& [row, w] : plan.warnings) {
        for (const std::string& one : w)
            warnings.push_back(std::to_string(row) + ": " + one);
    }
    return warnings;
}

// The string has to be in the record's own encoding already, one byte a character. resize also
// shortens, so an expected value longer than width would be cut without notice.
ByteVector text(const std::string& s, std::size_t width)
{
    ByteVector out = test::bytesOf(s);
    out.resize(width, ' ');
    return out;
}

TEST(TellicoFiles, MusicMadeByTellico)
{
    for (const char* name : {"music.tc", "music.xml"}) {
        Source s;
        const Plan plan = planFile(music::importKind, data + name, s);
        ASSERT_EQ(plan.items, 2) << name;
        EXPECT_TRUE(plan.leftOut.empty());
        EXPECT_EQ(at(plan, 0, 0, 50), text("The Beatles", 50));
        EXPECT_EQ(at(plan, 0, 50, 50), text("Abbey Road", 50));
        EXPECT_EQ(at(plan, 0, 100, 50), text("Apple", 50));
        EXPECT_EQ(at(plan, 0, 150, 50), text("Come Together", 50));
        EXPECT_EQ(at(plan, 0, 200, 50), text("Something", 50));
        EXPECT_EQ(at(plan, 0, 250, 50), text("", 50));
        EXPECT_EQ(at(plan, 0, 2188, 2), test::le16(0)); // Compact Disc
        EXPECT_EQ(at(plan, 0, 2190, 2), test::le16(1)); // loaned
        EXPECT_EQ(at(plan, 0, 2284, 50), text("Remastered", 50));
        EXPECT_EQ(at(plan, 0, 2334, 2), test::le16(13)); // Rock
        EXPECT_EQ(at(plan, 1, 0, 50), text("Bj\xF6rk", 50));
        // The year is not when the album was acquired: the purchase date is,
        // and without one the album stays undated, as Write Data leaves it.
        EXPECT_EQ(at(plan, 0, 2150, 20), text("", 20));
        EXPECT_EQ(at(plan, 1, 2150, 20), text("2001-05-06", 20));
        EXPECT_EQ(at(plan, 1, 2170, 8), test::le64(125000));
        EXPECT_EQ(at(plan, 1, 2188, 2), test::le16(3)); // Vinyl: Record Album
        EXPECT_EQ(at(plan, 1, 2190, 2), test::le16(0));
        EXPECT_EQ(at(plan, 1, 2334, 2), test::le16(-1));
        // Tellico's fields without a place in an album are left out.
        const Mapping m = automaticMapping(music::importKind, s);
        std::vector<std::string> leftOut;
        for (std::size_t c = 0; c < m.size(); ++c) {
            if (m[c].leftOut())
                leftOut.push_back(s.columns[c]);
        }
        EXPECT_EQ(leftOut, (std::vector<std::string>{"year", "id", "cdate", "mdate"}));
    }
}

TEST(TellicoFiles, VideoBooksAndComicsMadeByTellico)
{
    Source s;
    const Plan video = planFile(video::importKind, data + "video.tc", s);
    ASSERT_EQ(video.items, 1);
    EXPECT_EQ(at(video, 0, 0, 50), text("Rio Bravo", 50));
    EXPECT_EQ(at(video, 0, 552, 50), text("Warner Bros.", 50));
    EXPECT_EQ(at(video, 0, 602, 2), test::le16(0)); // VHS: VideoCassette
    EXPECT_EQ(at(video, 0, 604, 8), test::le64(99900));
    double date = 0;
    std::memcpy(&date, video.record(0).data() + 620, 8);
    EXPECT_EQ(date, 36518.0);
    EXPECT_EQ(at(video, 0, 628, 50), text("Western", 50));

    const Plan books = planFile(books::importKind, data + "book.tc", s);
    ASSERT_EQ(books.items, 1);
    ASSERT_EQ(books.leftOut.size(), 1u);
    EXPECT_EQ(books.leftOut[0].reason, "Author holds characters a collection file cannot hold: \"\xC5\x82\"");
    EXPECT_EQ(at(books, 0, 0, 50), text("J. R. R. Tolkien", 50));
    EXPECT_EQ(at(books, 0, 50, 50), text("The Hobbit", 50));
    EXPECT_EQ(at(books, 0, 100, 50), text("Allen & Unwin", 50));
    EXPECT_EQ(at(books, 0, 150, 2), test::le16(0)); // Fantasy
    EXPECT_EQ(at(books, 0, 152, 2), test::le16(2)); // Hardback: Hardcover
    EXPECT_EQ(at(books, 0, 204, 20), ByteVector(20, 0));

    const Plan comics = planFile(comics::importKind, data + "comic.tc", s);
    ASSERT_EQ(comics.items, 1);
    EXPECT_EQ(at(comics, 0, 0, 50), text("Fantastic Four", 50));
    EXPECT_EQ(at(comics, 0, 50, 50), text("The Coming of Galactus", 50));
    EXPECT_EQ(at(comics, 0, 100, 50), text("Bagged", 50));
    EXPECT_EQ(at(comics, 0, 150, 50), text("", 50));
    EXPECT_EQ(at(comics, 0, 350, 50), text("Jack Kirby", 50));
    EXPECT_EQ(at(comics, 0, 554, 8), test::le64(1200000));
    EXPECT_EQ(at(comics, 0, 570, 20), text("", 20)); // the year of publication is not when it was bought
    EXPECT_EQ(at(comics, 0, 590, 50), text("Marvel", 50));
}

// A file as Tellico writes it: its loans in <borrowers> beside the
// collection, a genre outside our list, a CD and a vinyl copy of one album,
// a long title, a year beside the purchase date, several artists, and
// tracks of files older than tables ("Title::Artist::Length").
TEST(TellicoFiles, LoansCopiesAndValuesThatDoNotFit)
{
    test::TempDir dir;
    const std::string path = dir.file("loans.xml");
    const std::string longTitle(60, 't');
    test::writeText(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tellico PUBLIC "-//Robby Stephenson/DTD Tellico V11.0//EN" "http://periapsis.org/tellico/dtd/v11/tellico.dtd">
<tellico xmlns="http://periapsis.org/tellico/" syntaxVersion="11">
 <collection title="Albums" type="4">
  <entry id="7">
   <title>Tommy</title>
   <artists><artist>The Who</artist><artist>Others</artist></artists>
   <tracks><track>Overture::The Who::3:50</track><track>It's a Boy</track></tracks>
   <genres><genre>Jazz</genre></genres>
   <medium>Compact Disc</medium>
   <year>1969</year>
   <pur_date>2001-05-06</pur_date>
   <pur_price>9.99</pur_price>
   <rating>4</rating>
   <loaned>true</loaned>
  </entry>
  <entry id="8">
   <title>Tommy</title>
   <artists><artist>The Who</artist><artist>Others</artist></artists>
   <medium>Vinyl</medium>
  </entry>
  <entry id="9">
   <title>)" + longTitle + R"(</title>
   <artists><artist>Ann</artist></artists>
  </entry>
 </collection>
 <borrowers>
  <borrower name="Ann Smith" uid="a1">
   <loan uid="l1" entryRef="7" loanDate="2005-03-01" dueDate="2005-04-01">lent at the party</loan>
  </borrower>
 </borrowers>
</tellico>
)");
    Source s;
    const Plan plan = planFile(music::importKind, path, s);
    ASSERT_EQ(plan.items, 3);
    EXPECT_TRUE(plan.leftOut.empty());
    EXPECT_EQ(at(plan, 0, 0, 50), text("The Who; Others", 50));
    EXPECT_EQ(at(plan, 0, 50, 50), text("Tommy", 50));
    EXPECT_EQ(at(plan, 0, 150, 50), text("Overture", 50));
    EXPECT_EQ(at(plan, 0, 200, 50), text("It's a Boy", 50));
    EXPECT_EQ(at(plan, 0, 2150, 20), text("2001-05-06", 20));
    EXPECT_EQ(at(plan, 0, 2170, 8), test::le64(99900));
    EXPECT_EQ(at(plan, 0, 2188, 2), test::le16(0));
    EXPECT_EQ(at(plan, 0, 2190, 2), test::le16(1));
    EXPECT_EQ(at(plan, 0, 2192, 50), text("Ann Smith", 50));
    EXPECT_EQ(at(plan, 0, 2242, 20), text("2005-03-01", 20));
    EXPECT_EQ(at(plan, 0, 2262, 20), text("2005-04-01", 20));
    EXPECT_EQ(at(plan, 0, 2334, 2), test::le16(-1));
    EXPECT_EQ(at(plan, 1, 2188, 2), test::le16(3)); // the vinyl copy is an album of its own
    EXPECT_EQ(at(plan, 1, 2190, 2), test::le16(0));
    EXPECT_EQ(at(plan, 1, 2192, 50), text("", 50));
    EXPECT_EQ(at(plan, 2, 50, 50), text(longTitle.substr(0, 50), 50));
    EXPECT_EQ(rowWarnings(plan),
              (std::vector<std::string>{"0: Genre \"Jazz\" is none of the entries of its list; left blank",
                                        "2: Album Title cut to 50 characters"}));
    // What an album has no field for is left out by name.
    const Mapping m = automaticMapping(music::importKind, s);
    std::vector<std::string> leftOut;
    for (std::size_t c = 0; c < m.size(); ++c) {
        if (m[c].leftOut())
            leftOut.push_back(s.columns[c]);
    }
    EXPECT_EQ(leftOut, (std::vector<std::string>{"year", "rating", "loan note"}));
}

TEST(TellicoFiles, ACollectionOfAnotherType)
{
    Source s;
    // Read directly, because planFile expects suits to accept the file and would fail here.
    ASSERT_TRUE(readSource(data + "book.tc", std::nullopt, s));
    EXPECT_EQ(suits(music::importKind, s).message(),
              data + "book.tc: a Tellico book collection, not a music (album) collection: it cannot be imported into "
                     "a music collection.");
    // Software has no Tellico counterpart at all, so its refusal is worded differently from that
    // of a kind which merely got the wrong type.
    EXPECT_EQ(suits(software::importKind, s).message(),
              data + "book.tc: a Tellico book collection; Tellico keeps no software collections, so there is none to "
                     "import here.");
}

} // namespace

// The same albums opened and saved by Tellico itself (albums.tc): its own
// field list, tracks as columns, ids and dates of its own, the loan in
// <borrowers> after the collection, and a note it was given before saving.
TEST(TellicoFiles, LoansCopiesAndValuesSavedByTellico)
{
    Source s;
    const Plan plan = planFile(music::importKind, data + "albums.tc", s);
    ASSERT_EQ(plan.items, 3);
    EXPECT_TRUE(plan.leftOut.empty());
    const std::string longTitle = "A Very Long Album Title That Runs On Well Past Fifty Characters Here";
    const struct
    {
        int item;
        std::size_t offset;
        ByteVector bytes;
    } cases[] = {
        {0, 0, text("The Who; Others", 50)},
        {0, 50, text("Tommy", 50)},
        {0, 150, text("Overture", 50)},
        {0, 200, text("It's a Boy", 50)},
        {0, 250, text("", 50)},
        {0, 2150, text("2001-05-06", 20)}, // the purchase date, not the year
        {0, 2170, test::le64(99900)},
        {0, 2188, test::le16(0)}, // Compact Disc
        {0, 2190, test::le16(1)},
        {0, 2192, text("Ann Smith", 50)},
        {0, 2242, text("2005-03-01", 20)},
        {0, 2262, text("2005-04-01", 20)},
        {0, 2334, test::le16(-1)}, // Jazz is none of ours
        {1, 0, text("The Who; Others", 50)},
        {1, 50, text("Tommy", 50)},
        {1, 2150, text("", 20)},  // undated, as Write Data leaves it
        {1, 2188, test::le16(3)}, // the vinyl copy: an album of its own
        {1, 2190, test::le16(0)},
        {1, 2192, text("", 50)},
        {2, 0, text("Ann", 50)},
        {2, 50, text(longTitle.substr(0, 50), 50)},
        {2, 2284, text("saved by Tellico", 50)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(plan, c.item, c.offset, c.bytes.size()), c.bytes) << "item " << c.item << " at " << c.offset;
    EXPECT_EQ(rowWarnings(plan),
              (std::vector<std::string>{"0: Genre \"Jazz\" is none of the entries of its list; left blank",
                                        "2: Album Title cut to 50 characters"}));
}
