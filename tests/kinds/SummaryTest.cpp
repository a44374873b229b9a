// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionSummary.h"
#include "browse/DateText.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "support/Files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace zov;
using test::ByteVector;
using test::operator+;

namespace {

// Writes table files into a temporary directory, runs summarize on them and compares the returned
// CollectionSummary with figures known beforehand. The album tests place bytes at fixed offsets,
// so the layout is checked apart from the program's field tables; EveryKind goes the other way and
// fills items through those tables, tallying its expectations as it writes. The put helpers
// overwrite a record in place and never grow it, so offset plus length must stay within it. Stored
// amounts are in ten-thousandths.
void put(ByteVector& rec, std::size_t offset, const std::string& text)
{
    std::memcpy(rec.data() + offset, text.data(), text.size());
}

// Blanks the whole field first, so Rush in a width of 50 is followed by 46 blanks. A text longer
// than width would run on into the next field.
void putText(ByteVector& rec, std::size_t offset, std::size_t width, const std::string& text)
{
    std::memset(rec.data() + offset, ' ', width);
    put(rec, offset, text);
}

void putBytes(ByteVector& rec, std::size_t offset, const ByteVector& bytes)
{
    std::copy(bytes.begin(), bytes.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
}

double serial(int y, int m, int d)
{
    return dates::serialOf(y, m, d);
}

// Five albums and a sixth the header counts beyond the end of the file,
// written at the offsets of the album layout.
ByteVector albums()
{
    constexpr std::size_t L = 2372;
    auto album = [](const std::string& artist, const std::string& title, const std::string& bought, int cost, int price,
                    int media, int genre, bool loaned, const std::string& due) {
        ByteVector r(L, 0);
        putText(r, 0, 50, artist);
        putText(r, 50, 50, title);
        putText(r, 2150, 20, bought);
        // Amounts come in as hundredths and are stored as ten-thousandths: a cost of 1000 means
        // 10.00 and is stored as 100000.
        putBytes(r, 2170, test::le64(cost * 100LL));
        putBytes(r, 2178, test::le64(price * 100LL));
        putBytes(r, 2188, test::le16(media));
        // True is stored as -1, false as 0.
        putBytes(r, 2190, test::le16(loaned ? -1 : 0));
        putText(r, 2262, 20, due);
        putBytes(r, 2334, test::le16(genre));
        return r;
    };
    ByteVector deleted(L, 0);
    putText(deleted, 0, 50, "DETELED");
    // A worth that would show in the totals if the deleted item were counted.
    putBytes(deleted, 2178, test::le64(99990000));
    // The header claims 6 items while 5 records follow: two by Rush, the deleted one, one by Yes
    // and one of zeros. Items are numbered by position, so the deleted record keeps number 3 and
    // Yes is item 4.
    return test::headerRecord(6, 5, "1.0.0   ", L) +
           album("Rush", "Moving Pictures", "3/12/1990", 1000, 1550, 0, 13, true, "1/1/2000") +
           album(" rush ", "Signals", "no date", 500, 250, 1, 13, true, "12/31/2030") + deleted +
           album("Yes", "Fragile", "7/4/1985", 0, 10000, 0, 99, false, "") + ByteVector(L, 0);
}

// No genre chosen (-1, as the window and the import leave it) is no entry,
// not an unreadable one; a position beyond the list is unreadable.
TEST(Summary, NoEntryChosenIsToldApartFromAnUnreadableOne)
{
    constexpr std::size_t L = 2372;
    auto album = [](int genre) {
        // Blank fill gives empty texts, but a 2-byte number left blank would read as 0x2020, which
        // is 8224, so the numbers that matter here are set one by one.
        ByteVector r(L, ' ');
        putText(r, 0, 50, "Abba");
        putBytes(r, 2170, test::le64(0));
        putBytes(r, 2178, test::le64(0));
        putBytes(r, 2188, test::le16(0));
        putBytes(r, 2190, test::le16(0));
        putBytes(r, 2334, test::le16(genre));
        return r;
    };
    test::TempDir dir;
    const std::string path = dir.file("Albums.MKX");
    test::writeFile(path, test::headerRecord(3, 5, "1.0.0   ", L) + album(-1) + album(-1) + album(400));
    CollectionSummary s;
    ASSERT_TRUE(summarize(music::tableKind, path, {}, serial(2001, 1, 1), s));
    // Stops the test if a list is missing, since the lines below index into the vector.
    ASSERT_EQ(s.lists.size(), 2u);
    EXPECT_EQ(s.lists[1].caption, "Genre");
    EXPECT_TRUE(s.lists[1].entries.empty());
    EXPECT_EQ(s.lists[1].none, 2);
    EXPECT_EQ(s.lists[1].unreadable, 1);
}

TEST(Summary, CountsAlbumsAsTheyAreStored)
{
    test::TempDir dir;
    const std::string path = dir.file("Albums.MKX");
    test::writeFile(path, albums());
    CollectionSummary s;
    ASSERT_TRUE(summarize(music::tableKind, path, {}, serial(2001, 1, 1), s));

    EXPECT_EQ(s.itemCount, 6);
    // Live takes in the zero-filled record and the one past the end of the file: 6 counted less 1
    // deleted.
    EXPECT_EQ(s.live, 5);
    EXPECT_EQ(s.deleted, 1);
    EXPECT_TRUE(s.loans);
    EXPECT_EQ(s.onLoan, 2);
    // With 1 January 2001 as today, the loan due 1/1/2000 is late and the one due 12/31/2030 is
    // not.
    EXPECT_EQ(s.overdue, 1);
    EXPECT_TRUE(s.money);
    // 1000 + 500 hundredths paid gives 150000, and a worth of 1550 + 250 + 10000 gives 1180000.
    EXPECT_EQ(s.paid, 150000);
    EXPECT_EQ(s.worth, 1180000);
    EXPECT_EQ(s.gain(), 1030000);

    ASSERT_EQ(s.dates.size(), 1u);
    EXPECT_EQ(s.dates[0].caption, "Aquisition Date");
    EXPECT_EQ(s.dates[0].readable, 2);
    // This is the text "no date"; the empty dates of items 5 and 6 count as neither readable nor
    // unreadable.
    EXPECT_EQ(s.dates[0].unreadable, 1);
    EXPECT_EQ(s.dates[0].oldest, serial(1985, 7, 4));
    EXPECT_EQ(s.dates[0].newest, serial(1990, 3, 12));
    EXPECT_EQ(s.dates[0].perYear, (std::map<int, int>{{1985, 1}, {1990, 1}}));

    // The never-written album holds no genre and no medium.
    ASSERT_EQ(s.lists.size(), 2u);
    EXPECT_EQ(s.lists[0].caption, "Media Type");
    ASSERT_EQ(s.lists[0].entries.size(), 2u);
    EXPECT_EQ(s.lists[0].entries[0].name, "Compact Disc");
    EXPECT_EQ(s.lists[0].entries[0].count, 2);
    // Items 1 and 4, both at position 0: 1550 + 10000 hundredths.
    EXPECT_EQ(s.lists[0].entries[0].worth, 1155000);
    EXPECT_EQ(s.lists[0].entries[1].name, "Cassette Tape");
    EXPECT_EQ(s.lists[1].caption, "Genre");
    ASSERT_EQ(s.lists[1].entries.size(), 1u);
    EXPECT_EQ(s.lists[1].entries[0].name, "Rock");
    EXPECT_EQ(s.lists[1].entries[0].count, 2);
    // Item 4, whose genre of 99 lies beyond the list.
    EXPECT_EQ(s.lists[1].unreadable, 1);

    ASSERT_EQ(s.frequent.size(), 2u);
    EXPECT_EQ(s.frequent[0].caption, "Artist");
    EXPECT_EQ(s.frequent[0].distinct, 2);
    ASSERT_EQ(s.frequent[0].top.size(), 2u);
    // Items 1 and 2 are one artist, compared without regard to case or outer blanks; the spelling
    // and item number shown are those of the first.
    EXPECT_EQ(s.frequent[0].top[0].text, "Rush");
    EXPECT_EQ(s.frequent[0].top[0].count, 2);
    EXPECT_EQ(s.frequent[0].top[0].item, 1);
    EXPECT_EQ(s.frequent[0].top[1].text, "Yes");
    EXPECT_EQ(s.frequent[1].distinct, 0); // no record company written

    // Items 5 and 6 have no worth and are left out, as is the deleted one.
    ASSERT_EQ(s.mostValued.size(), 3u);
    EXPECT_EQ(s.mostValued[0].item, 4);
    EXPECT_EQ(s.mostValued[0].label, "Yes / Fragile");
    EXPECT_EQ(s.mostValued[1].item, 1);
    EXPECT_EQ(s.mostValued[2].item, 2);
}

TEST(Summary, TellsAFileThatCannotBeRead)
{
    test::TempDir dir;
    CollectionSummary s;
    // A missing file gives false and leaves no items counted.
    EXPECT_FALSE(summarize(music::tableKind, dir.file("Gone.MKX"), {}, 0, s));
    EXPECT_EQ(s.itemCount, 0);
}

TEST(Summary, KeepsTheTenMostFrequentAndTheTenMostValued)
{
    // 15 artists, artist n on n albums worth n each: the top ten are 15..6.
    constexpr std::size_t L = 2372;
    ByteVector file;
    int count = 0;
    for (int n = 1; n <= 15; ++n) {
        for (int k = 0; k < n; ++k, ++count) {
            ByteVector r(L, 0);
            // Even k is written in lower case, so the first album of an artist is too, and that is
            // the spelling expected in the ranking.
            putText(r, 0, 50, (k % 2 ? "ARTIST " : "artist ") + std::to_string(n));
            // Adding k makes all worths differ, so the order of the most valued is fixed.
            putBytes(r, 2178, test::le64(n * 10000LL + k));
            file = file + r;
        }
    }
    test::TempDir dir;
    const std::string path = dir.file("Many.MKX");
    // The header comes last because count is known only now: 1 + 2 + ... + 15 = 120.
    test::writeFile(path, test::headerRecord(count, 5, "1.0.0   ", L) + file);
    CollectionSummary s;
    ASSERT_TRUE(summarize(music::tableKind, path, {}, 0, s));
    ASSERT_EQ(s.frequent[0].top.size(), 10u);
    EXPECT_EQ(s.frequent[0].distinct, 15);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.frequent[0].top[static_cast<std::size_t>(i)].count, 15 - i);
        EXPECT_EQ(s.frequent[0].top[static_cast<std::size_t>(i)].text, "artist " + std::to_string(15 - i));
    }
    ASSERT_EQ(s.mostValued.size(), 10u);
    // The ten highest all belong to artist 15, from 150014 down to 150005.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.mostValued[static_cast<std::size_t>(i)].worth, 150000 + 14 - i);
    EXPECT_EQ(s.mostValued[0].item, count);
}

// Every kind from its own tables: items written through its fields, the
// figures counted beside them in the test.
struct KindCase
{
    const char* name;
    const imports::ImportKind* kind;
    const TableKind* table;
    int items;
    // Gives the items nothing but the deletion marker, so the expected totals and lists stay
    // empty.
    bool allDeleted;
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in place of the
// raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class EveryKind : public ::testing::TestWithParam<KindCase>
{};

TEST_P(EveryKind, CountsWhatItWrote)
{
    const KindCase& c = GetParam();
    const std::size_t L = c.kind->recordLength;
    const Field first = c.kind->fields[0].field;
    CollectionSummary want;
    // Keyed by caption and then by name or year. operator[] yields an empty map for a caption that
    // was never filled in, so the comparisons also hold for files with no live items.
    std::map<std::string, std::map<std::string, int>> lists;
    std::map<std::string, std::map<int, int>> years;
    std::map<std::string, std::map<std::string, int>> frequent;
    ByteVector file = test::headerRecord(c.items, c.kind->revision, "1.0.0   ", L);
    for (int i = 1; i <= c.items; ++i) {
        ByteVector r(L, 0);
        // In a mixed case every fifth item is deleted, 8 of 40. Such a record holds the marker and
        // no figures, and continue keeps it out of the expected sums.
        if (c.allDeleted || i % 5 == 0) {
            setText(r, first, c.kind->deletedMarker);
            ++want.deleted;
            file = file + r;
            continue;
        }
        ++want.live;
        const int year = 1980 + i % 7;
        for (const ItemField& f : c.kind->fields) {
            const std::string caption(f.caption());
            if (f.tally == Tally::Frequent) {
                // Three names in two spellings; the expected count is kept under the lower-case
                // one, so the summary has to merge them.
                const std::string value = (i % 2 ? "Name " : "NAME ") + std::to_string(i % 3);
                setText(r, f.field, value);
                ++frequent[caption]["name " + std::to_string(i % 3)];
            } else if (f.field.offset == first.offset) {
                setText(r, f.field, "Item " + std::to_string(i));
            }
            // Some kinds keep whole units in an Integer.
            const auto money = [&](std::int64_t scaled) {
                if (f.field.type == FieldType::Integer)
                    setInteger(r, f.field, static_cast<std::int16_t>(scaled / 10000));
                else
                    setCurrency(r, f.field, scaled);
                return scaled;
            };
            if (f.tally == Tally::Paid)
                want.paid += money(i * 10000 / 2 * 2); // whole units
            if (f.tally == Tally::Worth)
                want.worth += money(i * 20000);
            if (f.shown == Shown::List) {
                // The remainder is a valid position in any list that is not empty: with 3 entries,
                // item 4 takes entry 1.
                const int position = i % static_cast<int>(f.entries.size());
                setInteger(r, f.field, static_cast<std::int16_t>(position));
                ++lists[caption][std::string(trimRight(f.entries[static_cast<std::size_t>(position)]))];
            }
            // A date may be kept as a serial number or as text; both have to end up under the same
            // year.
            if (f.shown == Shown::Date) {
                setDouble(r, f.field, serial(year, 6, 15));
                ++years[caption][year];
            } else if (f.tally == Tally::Acquired) {
                setText(r, f.field, "6/15/" + std::to_string(year));
                ++years[caption][year];
            }
        }
        file = file + r;
    }
    test::TempDir dir;
    const std::string path = dir.file("Kind.DAT");
    test::writeFile(path, file);
    CollectionSummary s;
    ASSERT_TRUE(summarize(*c.table, path, {}, 0, s));

    EXPECT_EQ(s.itemCount, c.items);
    EXPECT_EQ(s.live, want.live);
    EXPECT_EQ(s.deleted, want.deleted);
    EXPECT_EQ(s.paid, want.paid);
    EXPECT_EQ(s.worth, want.worth);
    for (const CollectionSummary::ListFigures& l : s.lists) {
        std::map<std::string, int> got;
        // No entry can exceed the item count, so that bounds the first one; after that each count
        // bounds the next.
        int last = c.items;
        for (const CollectionSummary::Entry& e : l.entries) {
            got[e.name] = e.count;
            EXPECT_LE(e.count, last) << l.caption << ": sorted by count";
            last = e.count;
        }
        EXPECT_EQ(got, lists[l.caption]) << l.caption;
        EXPECT_EQ(l.unreadable, 0);
    }
    for (const CollectionSummary::DateFigures& d : s.dates) {
        EXPECT_EQ(d.perYear, years[d.caption]) << d.caption;
        EXPECT_EQ(d.unreadable, 0) << d.caption;
    }
    // With three names, top holds them all and can be compared whole. folded brings whichever
    // spelling was shown to the lower-case key.
    for (const CollectionSummary::FrequentFigures& f : s.frequent) {
        std::map<std::string, int> got;
        for (const CollectionSummary::Value& v : f.top)
            got[folded(v.text)] = v.count;
        EXPECT_EQ(got, frequent[f.caption]) << f.caption;
    }
    // Where money is kept, each live item was given a worth above zero: the 32 live items of a
    // mixed case fill all ten places, while empty and all-deleted files give none.
    EXPECT_EQ(s.mostValued.size(), s.money ? std::min<std::size_t>(10, static_cast<std::size_t>(want.live)) : 0u);
}

// #ns turns the namespace into the kind's name, and the same word picks its importKind and
// tableKind, so the three cannot disagree.
#define KIND(ns, items, allDeleted)                                                                                    \
    KindCase                                                                                                           \
    {                                                                                                                  \
#ns, &ns::importKind, &ns::tableKind, items, allDeleted                                                        \
    }

INSTANTIATE_TEST_SUITE_P(
    Summary, EveryKind,
    ::testing::Values(KIND(music, 40, false), KIND(video, 40, false), KIND(comics, 40, false),
                      KIND(compparts, 40, false), KIND(books, 40, false), KIND(software, 40, false),
                      KIND(mediafiles, 40, false), KIND(music, 0, false), KIND(compparts, 0, false),
                      KIND(video, 12, true), KIND(books, 12, true)),
    [](const auto& info) {
        // Test names must be unique within the suite, and a kind can appear twice; the suffix
        // tells musicMixed from musicEmpty.
        const KindCase& c = info.param;
        return std::string(c.name) + (c.items == 0 ? "Empty" : c.allDeleted ? "AllDeleted" : "Mixed");
    });

TEST(Summary, CountsAFullCollection)
{
    constexpr std::size_t L = 2372;
    constexpr int full = 32766;
    ByteVector file = test::headerRecord(full, 5, "1.0.0   ", L);
    // Sized once and filled in place, as adding record by record would copy the growing file for
    // each item. The header takes the first slot, so item i starts at L * i.
    file.resize(L * (full + 1), 0);
    for (int i = 1; i <= full; ++i) {
        std::uint8_t* r = file.data() + L * static_cast<std::size_t>(i);
        if (i % 100 == 0) {
            // The 7 letters and 43 blanks fill the 50-byte artist field.
            std::memcpy(r, "DETELED", 7);
            std::memset(r + 7, ' ', 43);
            continue;
        }
        // Without a letter here, a live item at genre 0 would be all zeros and pass for one never
        // written, with no genre to count.
        r[0] = 'A';
        r[2334] = static_cast<std::uint8_t>(i % 15); // genre
    }
    test::TempDir dir;
    const std::string path = dir.file("Full.MKX");
    test::writeFile(path, file);
    CollectionSummary s;
    ASSERT_TRUE(summarize(music::tableKind, path, {}, 0, s));
    EXPECT_EQ(s.itemCount, full);
    EXPECT_EQ(s.deleted, full / 100);
    int genres = 0;
    for (const CollectionSummary::Entry& e : s.lists[1].entries)
        genres += e.count;
    // 32766 - 327 = 32439: genre 0 is a real entry, so no live item is missing from the sum.
    EXPECT_EQ(genres, full - full / 100);
}

} // namespace
