// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareSearch.h"

#include "kinds/software/Package.h"

#include <gtest/gtest.h>

using namespace zov;
using search::SoftwareCriteria;
using test::Package;

namespace {

// Checks search criteria against single stored items, without a window. found() builds a predicate
// from the criteria and applies it to the item's raw bytes. The table gives each case a name,
// criteria, an item and the expected answer, and the parameterized test compares that answer with
// the predicate's.
bool found(const SoftwareCriteria& c, const Package& p)
{
    return search::softwarePredicate(c)(p.bytes);
}

struct Case
{
    const char* name;
    SoftwareCriteria criteria;
    Package item;
    bool matches;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the
// object's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SoftwareSearchCriteria : public ::testing::TestWithParam<Case>
{};

TEST_P(SoftwareSearchCriteria, AgreeWithTheStoredItem)
{
    EXPECT_EQ(found(GetParam().criteria, GetParam().item), GetParam().matches);
}

// The cases that need another flag change a copy, Package(doom), so this base stays the same for
// the whole table.
const Package doom = Package::written("Doom").publisher("id").notes("boxed").purchase(20).current(-3).media(2);

// Criteria not named in a case keep their defaults: empty texts and an unset media type restrict
// nothing, but an unticked box demands an unticked item. Prices are rounded half to even before
// the comparison, so 19.5 and 20.5 both become 20. 32767.5 becomes 32768, which no 16-bit price
// can hold, so it matches nothing instead of being cut to 32767.
INSTANTIATE_TEST_SUITE_P(
    Table, SoftwareSearchCriteria,
    ::testing::Values(
        Case{"NothingFilledFindsAnyUntickedItem", {}, doom, true},
        Case{"NothingFilledFindsADeletedItem", {}, Package::deleted(), true},
        Case{"AnUntickedBoxFindsOnlyUntickedItems", {}, Package(doom).commercial(1), false},
        Case{"ATickFindsATickedItem", {.commercial = true}, Package(doom).commercial(1), true},
        Case{"ATickWantsExactlyOne", {.cdRequired = true}, Package(doom).cdRequired(2), false},
        Case{"SharewareTick", {.shareware = true}, doom, false},
        Case{"LabelWithoutTrailingBlanks", {.diskLabel = "Doom"}, doom, true},
        Case{"LabelCaseMatters", {.diskLabel = "doom"}, doom, false},
        Case{"LeadingBlanksCount", {.diskLabel = " Doom"}, doom, false},
        Case{"TypedTrailingBlanksDoNot", {.diskLabel = "Doom   "}, doom, true},
        Case{"ABlankBoxFindsABlankField", {.diskLabel = "Blank", .notes = " "}, Package::written("Blank"), true},
        Case{"ABlankBoxIsNoFieldNeverWritten", {.notes = " "}, Package::deleted(), false},
        Case{"OnlyTheFirstFiftyCharacters",
             {.diskLabel = std::string(50, 'L') + "more"},
             Package::written(std::string(50, 'L')),
             true},
        Case{"PublisherAndNotes", {.publisher = "id", .notes = "boxed"}, doom, true},
        Case{"OtherPublisher", {.publisher = "Apogee"}, doom, false},
        Case{"PriceRoundedToAWholeNumber", {.purchasePrice = "19.99"}, doom, true},
        Case{"PriceHalfToEven", {.purchasePrice = "20.5"}, doom, true},
        Case{"PriceHalfToEvenUp", {.purchasePrice = "19.5"}, doom, true},
        Case{"NegativePrice", {.currentPrice = "-3 dollars"}, doom, true},
        Case{"AWordIsPriceZero", {.purchasePrice = "abc"}, Package::written("Free"), true},
        Case{"APriceBeyondSixteenBitsFindsNothing",
             {.purchasePrice = "32767.5"},
             Package::written("Dear").purchase(32767),
             false},
        Case{"ANegativeOneBeyondFindsNothing",
             {.currentPrice = "-40000"},
             Package::written("Cheap").current(-32768),
             false},
        Case{"MediaPosition", {.mediaType = 2}, doom, true}, Case{"OtherMediaPosition", {.mediaType = 0}, doom, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
