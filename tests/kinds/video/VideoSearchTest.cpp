// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoSearch.h"

#include "kinds/video/Tape.h"

#include <gtest/gtest.h>

using namespace zov;
using search::VideoCriteria;
using test::Tape;

namespace {

// A tape as the video window writes one, with a few fields set.
Tape casablanca()
{
    // The price 129900 stands for 12.99, so "12.99 dollars" has to match and "12.9" must not. The
    // current price of 0 is what a box holding a word is compared with.
    return Tape::written("Casablanca")
        .publisher("Warner")
        .purchase(129900)
        .current(0)
        .media(1)
        .notes("Classic")
        .date(35000.0) // 10/28/95
        .commercial(1);
}

// One row of the table: a name for the test, the boxes as filled in, and whether casablanca()
// should be found with them.
struct Case
{
    const char* name;
    VideoCriteria criteria;
    bool matches;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class VideoCriteriaTable : public ::testing::TestWithParam<Case>
{};

TEST_P(VideoCriteriaTable, AgreesWithTheItem)
{
    // The predicate comes in an optional, which is empty when the criteria cannot be understood.
    // The ASSERT has to come before the dereference.
    const std::optional<search::ItemPredicate> agrees = search::videoPredicate(GetParam().criteria, {});
    ASSERT_TRUE(agrees);
    EXPECT_EQ((*agrees)(casablanca().bytes), GetParam().matches);
}

// Takes a plain function pointer, so the lambdas in the table cannot capture anything. They run
// after the tick is set and change just the boxes their row is about.
VideoCriteria with(void (*set)(VideoCriteria&))
{
    VideoCriteria c;
    c.commercial = true; // the tick always counts; the tape is commercial
    set(c);
    return c;
}

// Boxes left alone do not count: the first row matches although the tape has a publisher, notes
// and media type 1. In LabelCutToFifty, 10 letters and 40 blanks fill the 50 places of the field,
// so "overflow" is cut off and the rest matches.
INSTANTIATE_TEST_SUITE_P(
    Table, VideoCriteriaTable,
    ::testing::Values(
        Case{"NothingButTheTick", with([](VideoCriteria&) {}), true}, Case{"TheTickUnticked", VideoCriteria{}, false},
        Case{"LabelExactly", with([](VideoCriteria& c) { c.labelText = "Casablanca"; }), true},
        Case{"LabelWithTrailingBlanks", with([](VideoCriteria& c) { c.labelText = "Casablanca   "; }), true},
        Case{"LabelInOtherCase", with([](VideoCriteria& c) { c.labelText = "casablanca"; }), false},
        Case{"LabelWithALeadingBlank", with([](VideoCriteria& c) { c.labelText = " Casablanca"; }), false},
        Case{"LabelCutToFifty",
             with([](VideoCriteria& c) { c.labelText = "Casablanca" + std::string(40, ' ') + "overflow"; }), true},
        Case{"OnlyAPublisher", with([](VideoCriteria& c) { c.publisher = "Warner"; }), true},
        Case{"APriceByItsLeadingNumber", with([](VideoCriteria& c) { c.purchasePrice = "12.99 dollars"; }), true},
        Case{"AnotherPrice", with([](VideoCriteria& c) { c.purchasePrice = "12.9"; }), false},
        Case{"APriceBoxWithAWordIsZero", with([](VideoCriteria& c) { c.currentPrice = "none"; }), true},
        Case{"APriceBeyondCurrency", with([](VideoCriteria& c) { c.currentPrice = "1e30"; }), false},
        Case{"TheMediaTypePosition", with([](VideoCriteria& c) { c.mediaType = 1; }), true},
        Case{"AnotherMediaType", with([](VideoCriteria& c) { c.mediaType = 0; }), false},
        Case{"TheDateInAnyForm", with([](VideoCriteria& c) { c.aquireDate = "October 28, 1995"; }), true},
        Case{"TheDateAsShown", with([](VideoCriteria& c) { c.aquireDate = "10/28/95"; }), true},
        Case{"AnotherDate", with([](VideoCriteria& c) { c.aquireDate = "10/29/95"; }), false},
        Case{"NotesAndPublisher", with([](VideoCriteria& c) {
                 // The notes agree but the publisher is Warner, so the answer is false: filled
                 // boxes must agree together, not one or the other.
                 c.notes = "Classic";
                 c.publisher = "Fox";
             }),
             false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoCriteria, ADateBoxThatIsNoDateGivesNoSearch)
{
    VideoCriteria c;
    // The date is read when the predicate is made, not when an item is tested, so a bad one shows
    // up before a search starts.
    c.aquireDate = "someday";
    EXPECT_FALSE(search::videoPredicate(c, {}));
}

TEST(VideoCriteria, ADeletedItemNeverMatches)
{
    VideoCriteria c; // every box empty, the tick unticked: a deleted item would agree with all of them
    const std::optional<search::ItemPredicate> agrees = search::videoPredicate(c, {});
    EXPECT_FALSE((*agrees)(Tape::deleted().bytes));
    // The same criteria accept a written tape with empty fields, so it is the deletion that rules
    // out the other one.
    EXPECT_TRUE((*agrees)(Tape::written("Home movie").bytes));
}

} // namespace
