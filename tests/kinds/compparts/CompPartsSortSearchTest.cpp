// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsDates.h"
#include "kinds/compparts/CompPartsSearch.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "kinds/compparts/Part.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace zov;
using test::Part;

namespace {

constexpr const char* us = "M/d/yy";

struct DateCase
{
    const char* text;
    const char* pattern;
    std::optional<compparts::DateSpan> span; // days since 30 December 1899
};

TEST(CompPartsDates, WhatReadsAsADateAndTheDaysItNames)
{
    const DateCase cases[] = {
        {"3/12/90", us, {{32944, 32944}}},
        {"3/12/90", "dd.MM.yyyy", {{33210, 33210}}},    // 3 December where the day comes first
        {"12/24/1998", "dd.MM.yyyy", {{36153, 36153}}}, // no month 24: the other way round
        {"05.06.1998", "dd.MM.yyyy", {{35951, 35951}}},
        {"05.06.1998", us, {{35921, 35921}}},
        {"1998-12-24", us, {{36153, 36153}}},
        {"  6/1/84  ", us, {{30834, 30834}}},
        {"03/1985", us, {{31107, 31137}}},
        {"Mar 1985", us, {{31107, 31137}}},
        {"1985", us, {{31048, 31412}}},
        {"1/1/1800", us, {{-36522, -36522}}}, // before 30 December 1899 the days count down
        {"12/24", us, std::nullopt},          // no year: it would move with the year it is read in
        {"Jan 15", us, std::nullopt},
        {"10:30", us, std::nullopt},
        {"1/1/80 9:30", us, std::nullopt},
        {"?", us, std::nullopt},
        {"85", us, std::nullopt},
        {"0099", us, std::nullopt},
        {"2/30/1990", us, std::nullopt},
        {"", us, std::nullopt},
        {"          ", us, std::nullopt},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " read by " + c.pattern);
        EXPECT_EQ(compparts::readDateSpan(c.text, c.pattern), c.span);
    }
    // A field never written, and one cut short by a NUL.
    EXPECT_EQ(compparts::readDateSpan(std::string(10, '\0'), us), std::nullopt);
    EXPECT_EQ(compparts::readDateSpan(std::string("1985\0\0\0\0\0\0", 10), us), (compparts::DateSpan{31048, 31412}));
}

// The purchase date key of a part, as the sort compares it.
std::vector<std::uint8_t> dateKey(const Part& part)
{
    const KeyEncoding order = compparts::purchaseDateOrder(us);
    std::vector<std::uint8_t> key(order.width, 0xAA);
    order.encode(part.bytes, key.data());
    return key;
}

TEST(CompPartsSortKeys, PurchaseDatesOrderAsDatesThenOtherTextsThenEmpty)
{
    // Ascending; each group of the inner lists holds equal keys.
    const std::vector<std::vector<std::string>> order = {
        {"1/1/1800"}, {"6/1/84"},     {"1985", "Jan 1985", "1/1/85"}, // a year or a month is ordered by its first day
        {"3/12/90"},  {"12/24/1998"}, {"12/24"},                      // no date: after every date, as texts
        {"?"},        {"abc", "ABC"}, {"unknown"},
        {"", "   "},
    };
    std::vector<std::uint8_t> previous;
    for (const auto& equal : order) {
        const std::vector<std::uint8_t> key = dateKey(Part::written("x").boughtOn(equal.front()));
        for (const std::string& text : equal) {
            SCOPED_TRACE(text);
            EXPECT_EQ(dateKey(Part::written("x").boughtOn(text)), key);
        }
        if (!previous.empty()) {
            EXPECT_LT(std::memcmp(previous.data(), key.data(), key.size()), 0) << equal.front();
        }
        previous = key;
    }
    // A field never written is empty too.
    Part never = Part::written("x");
    std::fill(never.bytes.begin() + 92, never.bytes.begin() + 102, 0);
    EXPECT_EQ(dateKey(never), dateKey(Part::written("x").boughtOn("")));
}

TEST(CompPartsSortKeys, TheJobTicksItsKeysInRankOrder)
{
    const SortJob job = compparts::sortJob("Parts.CKP", {false, true, false, true}, us);
    ASSERT_EQ(job.keys.size(), 2u);
    EXPECT_EQ(job.keys[0].offset, 40u); // part type
    EXPECT_EQ(job.keys[1].offset, 92u); // purchase date, by its encoding
    ASSERT_EQ(job.encodings.size(), 2u);
    EXPECT_FALSE(job.encodings[0].encode);
    EXPECT_TRUE(job.encodings[1].encode);
    EXPECT_EQ(job.recordLength, 20118u);
    // Only a record never written is left out; nothing in this kind deletes.
    EXPECT_TRUE(job.dropped(Part().bytes));
    EXPECT_FALSE(job.dropped(Part::written("DELETED").bytes));
    EXPECT_FALSE(job.dropped(Part::written("").bytes));
}

struct WordsCase
{
    std::string words;
    bool found;
};

TEST(CompPartsSearch, DescriptionWordsAreFoundInAnyCaseOverTheWholeDescription)
{
    // 19 990 characters before the last word, a line break, accented letters.
    std::string description = "Floppy controller, r\xE9vision B.\r\nFor two DRIVES. ";
    description.resize(19990, 'x');
    description += " Ende.";
    const Part part = Part::written("Card").description(description);
    const WordsCase cases[] = {
        {"floppy", true},
        {"FLOPPY drives", true},
        {"drives floppy", true}, // any order
        {"troll", true},         // inside a longer word
        {"R\xC9VISION", true},   // é and É
        {"B. For", true},
        {"ende.", true}, // the very end of the field
        {"ende. x", true},
        {"floppy diskette", false}, // every word must be there
        {"xx ende.x", false},
        {std::string(20001, 'x'), false}, // longer than the field
        {"   ", true},                    // no word: the box does not count
        {"", true},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.words);
        search::CompPartsCriteria criteria;
        criteria.words = c.words;
        EXPECT_EQ(search::compPartsPredicate(criteria, us)(part.bytes), c.found);
    }
    // What follows a NUL is not shown by the window, and not searched either.
    Part cut = part;
    cut.bytes[118 + 10] = 0;
    search::CompPartsCriteria drives;
    drives.words = "drives";
    EXPECT_FALSE(search::compPartsPredicate(drives, us)(cut.bytes));
    drives.words = "flop";
    EXPECT_TRUE(search::compPartsPredicate(drives, us)(cut.bytes));
}

} // namespace
