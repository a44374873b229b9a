// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicSearch.h"

#include "support/Files.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zov;
using search::MusicCriteria;
using test::ByteVector;

namespace {

// Checks which music records a filled-in search form finds. Records are zeroed byte blocks with
// fields written at literal offsets; written(), onLoan() and deletedAlbum() give the usual
// starting points, and the cases change single fields from there. found() runs a record through
// both search::matches and the predicate from search::musicPredicate. Two kinds of emptiness
// matter throughout: a text field of zero bytes was never written, one of blanks was written
// empty, and the search does not treat them as equal.
constexpr std::size_t L = 2372;

// A music record built from literal offsets, so that a wrong field table
// shows up here instead of agreeing with itself.
struct Album
{
    // The last field starts at 2336 and is 36 wide, which gives the 2372 bytes. Zero bytes stand
    // for fields never written.
    ByteVector bytes = ByteVector(L, 0);

    // Writes the whole field: short text is padded with blanks and longer text is cut at width. An
    // empty string therefore leaves blanks, not zeros.
    Album& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        for (std::size_t i = 0; i < width; ++i)
            bytes[offset + i] = i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ';
        return *this;
    }
    Album& int16(std::size_t offset, int v)
    {
        const ByteVector b = test::le16(v);
        std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    // scaled is the amount times 10000, so 12.5 is passed as 125000.
    Album& money(std::size_t offset, std::int64_t scaled)
    {
        const ByteVector b = test::le64(scaled);
        std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }

    // The setters return a reference to the object itself, so calls chain even on a temporary. The
    // result has to be copied before the full expression ends, as the returns by value and the
    // case tables do.
    Album& artist(const std::string& s) { return text(0, 50, s); }
    Album& albumTitle(const std::string& s) { return text(50, 50, s); }
    Album& recordCo(const std::string& s) { return text(100, 50, s); }
    Album& aquireDate(const std::string& s) { return text(2150, 20, s); }
    Album& aquireCost(std::int64_t scaled) { return money(2170, scaled); }
    Album& currCost(std::int64_t scaled) { return money(2178, scaled); }
    Album& hasBook(int v) { return int16(2186, v); }
    Album& mediaType(int v) { return int16(2188, v); }
    Album& currLoaned(int v) { return int16(2190, v); }
    Album& borrower(const std::string& s) { return text(2192, 50, s); }
    Album& dateLoaned(const std::string& s) { return text(2242, 20, s); }
    Album& dueDate(const std::string& s) { return text(2262, 20, s); }
    Album& bookLoaned(int v) { return int16(2282, v); }
    Album& notes(const std::string& s) { return text(2284, 50, s); }
    Album& genre(int v) { return int16(2334, v); }
    Album& barCode(const std::string& s) { return text(2336, 36, s); }
};

// What the music window writes for an item typed with only an artist: every
// text field blank-filled, the date of the day, list and check defaults.
Album written(const std::string& artistName = "Someone")
{
    // Costs, check fields and songs stay zero. Genre -1 is no list entry while media type 0 is the
    // first one, so the two lists start out differently.
    Album a;
    a.artist(artistName).albumTitle("").recordCo("").aquireDate("03-05-1999").mediaType(0);
    a.borrower("").dateLoaned("").dueDate("").notes("").genre(-1).barCode("");
    return a;
}

Album onLoan()
{
    return written().currLoaned(1).borrower("Ann").dateLoaned("1-2-1999").dueDate("2-2-1999");
}

Album deletedAlbum()
{
    return Album().artist("DETELED");
}

// Both ways into the search must accept the record, so an expected hit fails as soon as one of
// them disagrees.
bool found(const MusicCriteria& c, const Album& a)
{
    return search::matches(c, a.bytes) && search::musicPredicate(c)(a.bytes);
}

// A default criteria object excludes nothing, not even a deleted or wholly zeroed record.
TEST(MusicSearch, NothingFilledInMatchesEveryItem)
{
    const MusicCriteria none;
    EXPECT_TRUE(found(none, written()));
    EXPECT_TRUE(found(none, deletedAlbum()));
    EXPECT_TRUE(found(none, Album()));
    EXPECT_TRUE(found(none, onLoan().hasBook(1).bookLoaned(1).genre(14).mediaType(7).aquireCost(-5)));
}

struct TextCase
{
    std::string box;
    Album stored;
    bool hit;
};

TEST(MusicSearch, TextRuleIsExactAfterTrailingBlanks)
{
    const std::string fifty(50, 'x');
    // Trailing blanks do not count, but leading ones and letter case do. The 54 characters of the
    // cut case shrink to the field's 50 before they are compared.
    const TextCase cases[] = {
        {"Beatles", written("Beatles"), true},
        {"Beatles", written("beatles"), false},
        {"Beatles", written("The Beatles"), false},
        {"Beatles", written("Beatles Anthology"), false},
        {"beatles", written("Beatles"), false},
        {"Beatles   ", written("Beatles"), true},
        {" Beatles", written("Beatles"), false},
        {"Beatles", written(" Beatles"), false},
        // cut to the field's width before comparing
        {fifty + "yyyy", written(fifty), true},
        // a box of blanks is a criterion: it finds a blank field, not a zeroed one
        {"   ", written(""), true},
        {" ", written("Beatles"), false},
        {" ", Album(), false},
        {"DETELED", deletedAlbum(), true},
    };
    for (const TextCase& c : cases) {
        MusicCriteria criteria;
        criteria.artist = c.box;
        EXPECT_EQ(found(criteria, c.stored), c.hit) << '"' << c.box << '"';
    }
}

TEST(MusicSearch, BarCodeIsComparedOverThirtySixCharacters)
{
    MusicCriteria c;
    // 37 characters cut to 36 leave only sevens, which is a hit; below, 36 characters ending in 8
    // keep that 8 and miss.
    c.barCode = std::string(36, '7') + "8";
    EXPECT_TRUE(found(c, written().barCode(std::string(36, '7'))));
    c.barCode = std::string(35, '7') + "8";
    EXPECT_FALSE(found(c, written().barCode(std::string(36, '7'))));
}

struct DateCase
{
    std::string box;
    Album stored;
    bool hit;
};

TEST(MusicSearch, DateBoxCountsOnlyWhenItStartsWithOneToNine)
{
    // A filled box that does not start with 1 to 9 is still a criterion: its value stays unset,
    // and that equals only a date field of zeros. So "01-05-1999" misses a record that stores the
    // very same text and finds one that was never given a date.
    const DateCase cases[] = {
        {"12-24-1998", written().aquireDate("12-24-1998"), true},
        {"12-24-1998", written().aquireDate("12-25-1998"), false},
        {"12-24-1998  ", written().aquireDate("12-24-1998"), true},
        {"9", written().aquireDate("9"), true},
        // not a digit 1 to 9 first: the value stays unset
        {"01-05-1999", written().aquireDate("01-05-1999"), false},
        {" 12-24-1998", written().aquireDate(" 12-24-1998"), false},
        {"abc", written().aquireDate("abc"), false},
        {" ", written().aquireDate(""), false},
        // an unset value equals only a date that was never written
        {"01-05-1999", Album().artist("x"), true},
        {" ", Album(), true},
        {"12-24-1998", Album(), false},
    };
    for (const DateCase& c : cases) {
        MusicCriteria criteria;
        criteria.aquireDate = c.box;
        EXPECT_EQ(found(criteria, c.stored), c.hit) << '"' << c.box << '"';
    }
}

TEST(MusicSearch, CostBoxesAreReadAsTheManagerReadsThem)
{
    // Reading stops at the first character that does not fit a number: "12,50" gives 12, stored as
    // 120000, and "abc" gives 0. The box "0.00005" is half of the smallest step and ends as 0.
    struct
    {
        std::string box;
        // INT64_MAX stands for 922337203685477.5807, the largest amount the field can hold. One
        // step more is not clamped to it, and "1e30" is not taken as 0 either.
        std::int64_t stored;
        bool hit;
    } cases[] = {
        {"12.5", 125000, true},
        {"12.50", 125000, true},
        {"12.5", 125001, false},
        {" 12.5", 125000, true},
        {"12,50", 120000, true},
        {"abc", 0, true},
        {"abc", 125000, false},
        {"-3", -30000, true},
        {"0.00005", 0, true},
        {"1e30", 0, false},
        {"922337203685477.5807", INT64_MAX, true},
        {"922337203685477.5808", INT64_MAX, false},
    };
    for (const auto& c : cases) {
        // Each case runs against both cost fields, with only that one box filled and the other
        // cost left at 0.
        MusicCriteria aquire;
        aquire.aquireCost = c.box;
        EXPECT_EQ(found(aquire, written().aquireCost(c.stored)), c.hit) << c.box;
        MusicCriteria current;
        current.currCost = c.box;
        EXPECT_EQ(found(current, written().currCost(c.stored)), c.hit) << c.box;
    }
}

// Each criterion reads its own field: one record that holds the value where
// the criterion looks, one that holds it somewhere else.
struct Wiring
{
    const char* name;
    std::function<void(MusicCriteria&)> fill;
    Album hit;
    // Holds the same value in another field, or a different value in the right one, so a criterion
    // wired to the wrong place shows up as an unexpected hit.
    Album miss;
};

TEST(MusicSearch, EachCriterionReadsItsOwnField)
{
    // 0 is a real choice for genre and media type: genre0 misses a record with -1, so a criterion
    // of 0 is not mistaken for an empty one. A booklet flag of 2 does not count as ticked.
    const Wiring cases[] = {
        {"album", [](MusicCriteria& c) { c.album = "Abbey Road"; }, written().albumTitle("Abbey Road"),
         written().recordCo("Abbey Road")},
        {"recordCo", [](MusicCriteria& c) { c.recordCo = "Apple"; }, written().recordCo("Apple"),
         written().albumTitle("Apple")},
        {"notes", [](MusicCriteria& c) { c.notes = "Mint"; }, written().notes("Mint"), written().borrower("Mint")},
        {"barCode", [](MusicCriteria& c) { c.barCode = "0777"; }, written().barCode("0777"), written().notes("0777")},
        {"aquireCost", [](MusicCriteria& c) { c.aquireCost = "7"; }, written().aquireCost(70000),
         written().currCost(70000)},
        {"currCost", [](MusicCriteria& c) { c.currCost = "7"; }, written().currCost(70000),
         written().aquireCost(70000)},
        {"mediaType", [](MusicCriteria& c) { c.mediaType = 3; }, written().mediaType(3), written().genre(3)},
        {"genre", [](MusicCriteria& c) { c.genre = 3; }, written().genre(3), written().mediaType(3)},
        {"genre0", [](MusicCriteria& c) { c.genre = 0; }, written().genre(0), written().genre(-1)},
        {"mediaType0", [](MusicCriteria& c) { c.mediaType = 0; }, written().mediaType(0), written().mediaType(7)},
        {"hasBook", [](MusicCriteria& c) { c.hasBook = true; }, written().hasBook(1), written().bookLoaned(1)},
        {"hasBookNotTwo", [](MusicCriteria& c) { c.hasBook = true; }, written().hasBook(1), written().hasBook(2)},
        {"aquireDate", [](MusicCriteria& c) { c.aquireDate = "5-5-1995"; }, written().aquireDate("5-5-1995"),
         written().dateLoaned("5-5-1995")},
    };
    for (const Wiring& w : cases) {
        MusicCriteria c;
        w.fill(c);
        EXPECT_TRUE(found(c, w.hit)) << w.name;
        EXPECT_FALSE(found(c, w.miss)) << w.name;
    }
}

TEST(MusicSearch, UncheckedBoxesAndListsWithoutEntryNeverExclude)
{
    MusicCriteria c;     // Has Booklet and Currently On Loan unchecked, no list entry
    c.bookLoaned = true; // only compared under Currently On Loan
    c.borrower = "Ann";
    c.dateLoaned = "1-1-1111";
    c.dueDate = " ";
    // None of these records holds the date 1-1-1111, so each hit shows that the loan boxes are
    // passed over while currLoaned is false.
    for (const Album& a : {written().hasBook(0), written().hasBook(1), written().genre(-1), written().mediaType(7),
                           onLoan().bookLoaned(0), Album()})
        EXPECT_TRUE(found(c, a));
}

struct LoanCase
{
    const char* name;
    std::function<void(MusicCriteria&)> fill;
    Album stored;
    bool hit;
};

TEST(MusicSearch, CurrentlyOnLoanBringsInTheLoanFields)
{
    // Ticks only the loan box. The date boxes stay empty and are not compared, which leaves the
    // on-loan flag and Book Loaned to decide.
    auto loaned = [](MusicCriteria& c) { c.currLoaned = true; };
    // onLoan() stores 0 for Book Loaned, which is why the unticked box agrees with it. The date
    // boxes follow the rule for unset dates: a single blank or a leading 0 equals only a field of
    // zeros, so even a blank-filled due date misses.
    const LoanCase cases[] = {
        {"onLoan", loaned, onLoan(), true},
        {"notOnLoan", loaned, written(), false},
        {"loanedTwoIsNotOnLoan", loaned, onLoan().currLoaned(2), false},
        // the Due Date box as the window first shows it: one blank
        {"initialDueDate", [](MusicCriteria& c) { c.currLoaned = true, c.dueDate = " "; }, onLoan(), false},
        {"initialDueDateBlankField", [](MusicCriteria& c) { c.currLoaned = true, c.dueDate = " "; },
         onLoan().dueDate(""), false},
        {"dueDate", [](MusicCriteria& c) { c.currLoaned = true, c.dueDate = "2-2-1999"; }, onLoan(), true},
        {"otherDueDate", [](MusicCriteria& c) { c.currLoaned = true, c.dueDate = "2-3-1999"; }, onLoan(), false},
        {"dateLoaned", [](MusicCriteria& c) { c.currLoaned = true, c.dateLoaned = "1-2-1999"; }, onLoan(), true},
        {"otherDateLoaned", [](MusicCriteria& c) { c.currLoaned = true, c.dateLoaned = "1-3-1999"; }, onLoan(), false},
        {"dateLoanedZeroLead", [](MusicCriteria& c) { c.currLoaned = true, c.dateLoaned = "01-02-1999"; },
         onLoan().dateLoaned("01-02-1999"), false},
        // Book Loaned is compared with the box, checked or not
        {"bookNotLoaned", loaned, onLoan().bookLoaned(0), true},
        {"bookLoanedButBoxUnchecked", loaned, onLoan().bookLoaned(1), false},
        {"bookLoaned", [](MusicCriteria& c) { c.currLoaned = true, c.bookLoaned = true; }, onLoan().bookLoaned(1),
         true},
        {"bookLoanedBoxButNotStored", [](MusicCriteria& c) { c.currLoaned = true, c.bookLoaned = true; },
         onLoan().bookLoaned(0), false},
        // the Borrower box is never compared
        {"borrower", [](MusicCriteria& c) { c.currLoaned = true, c.borrower = "Bob"; }, onLoan().borrower("Ann"), true},
    };
    for (const LoanCase& c : cases) {
        MusicCriteria criteria;
        c.fill(criteria);
        EXPECT_EQ(found(criteria, c.stored), c.hit) << c.name;
    }
}

TEST(MusicSearch, EveryFilledCriterionMustHold)
{
    MusicCriteria c;
    c.artist = "Beatles";
    c.genre = 13;
    c.aquireCost = "9.99";
    // 9.99 in the box is 99900 in the record. Each miss below copies this record and breaks one
    // criterion while the other two still hold.
    const Album right = written("Beatles").genre(13).aquireCost(99900);
    EXPECT_TRUE(found(c, right));
    EXPECT_FALSE(found(c, Album(right).genre(12)));
    EXPECT_FALSE(found(c, Album(right).aquireCost(99800)));
    EXPECT_FALSE(found(c, Album(right).artist("Beatle")));
}

} // namespace
