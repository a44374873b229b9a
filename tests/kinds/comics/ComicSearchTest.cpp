// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicSearch.h"

#include "kinds/comics/Comic.h"

#include <gtest/gtest.h>

using namespace zov;
using search::ComicCriteria;
using test::Comic;

namespace {

// Checks the comic search without any window: criteria go through comicPredicate() into
// findFirst(), which reads a collection file and reports the number and bytes of the first item
// that agrees. Each row of the table is a Case that runs against the same five items, written to a
// fresh file. The expected hits are positions in collection(), counted from 1, so adding or moving
// an item there changes the table.
std::vector<Comic> collection()
{
    // Neighbouring items differ in one detail each: 1 and 3 in the case of the book title, 4 and 5
    // in the blank before the comic title. Item 2 is deleted.
    return {Comic::written("Watchmen #1")
                .title("Watchmen")
                .artists("Gibbons")
                .heroes("Rorschach")
                .villains("Veidt")
                .first("Comedian")
                .publisher("DC")
                .purchase(15000)
                .current(25000)
                .date("09/1986"),
            Comic::deleted(), Comic::written("watchmen #1").title("Watchmen").date("1/1/80").purchase(15000),
            Comic::written("Saga #1").title(" Saga").date("3/2012").current(-10000),
            Comic::written("Saga #1").title("Saga")};
}

// An empty criterion sets no condition, so a row names just the boxes it is about.
struct Case
{
    const char* name;
    ComicCriteria criteria;
    int hit; // 0: none
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; failures
// then show the name and not raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// One blank in each box is how the search window first appears. A blank is a condition, unlike an
// empty box: no item has a blank book title, so nothing agrees.
ComicCriteria allBlank()
{
    ComicCriteria c;
    for (std::string* box : {&c.bookTitle, &c.comicTitle, &c.artists, &c.heroes, &c.villains, &c.firstAppearance,
                             &c.publisher, &c.purchasePrice, &c.currentPrice, &c.aquireDate})
        *box = " ";
    return c;
}

class ComicSearchCase : public ::testing::TestWithParam<Case>
{};

TEST_P(ComicSearchCase, FindsTheFirstItemThatAgrees)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.CKX");
    test::writeFile(path, test::comicFile(collection()));
    // Neither -1 nor the 0xAA bytes can be a right result, so outputs that were left untouched
    // show up.
    int hit = -1;
    test::ByteVector found(test::comicLength, 0xAA);
    // Finding nothing is still success: the call returns true and sets hit to 0.
    ASSERT_TRUE(
        search::findFirst(path, test::comicLength, 5, search::comicPredicate(GetParam().criteria), {}, hit, found));
    EXPECT_EQ(hit, GetParam().hit);
    if (hit > 0) {
        EXPECT_EQ(found, collection()[static_cast<std::size_t>(hit - 1)].bytes);
    }
}

// "Watchmen #1" has 11 characters, so 39 blanks fill it to 50 and "and more" is not compared.
// "1.50 dollars" is read as 1.5, stored as 15000, which items 1 and 3 both have, and the first
// wins. "abc" counts as zero, and the first item with a zero price is the deleted one.
INSTANTIATE_TEST_SUITE_P(
    Table, ComicSearchCase,
    ::testing::Values(
        Case{"EveryBoxEmptyFindsItemOne", {}, 1}, Case{"EveryBoxAsFirstShownFindsNothing", allBlank(), 0},
        Case{"BookTitleIsCaseSensitive", {.bookTitle = "watchmen #1"}, 3},
        Case{"LeadingBlanksCountTrailingOnesDoNot", {.comicTitle = " Saga  "}, 4},
        Case{"ExactComicTitle", {.comicTitle = "Saga"}, 5},
        Case{"ATextIsComparedByItsFirst50Characters",
             {.bookTitle = "Watchmen #1" + std::string(39, ' ') + "and more"},
             1},
        Case{"EveryOtherTextBox",
             {.artists = "Gibbons",
              .heroes = "Rorschach",
              .villains = "Veidt",
              .firstAppearance = "Comedian",
              .publisher = "DC"},
             1},
        Case{"PurchasePriceByItsLeadingNumber", {.comicTitle = "Watchmen", .purchasePrice = "1.50 dollars"}, 1},
        Case{"CurrentPriceNegative", {.currentPrice = "-1"}, 4},
        Case{"APriceBoxWithoutANumberLooksForZeroAndDeletedItemsAreTested", {.purchasePrice = "abc"}, 2},
        Case{"APriceBeyondCurrencyMatchesNothing", {.purchasePrice = "1e30"}, 0},
        Case{"ADateOfAnEmptyBoxAsWritten", {.aquireDate = "1/1/80"}, 3},
        Case{"ADateStartingWithADigit", {.aquireDate = "3/2012"}, 4},
        // Not starting with 1 to 9: no value, which equals only a date never
        // written (the deleted item), never a comic that the window wrote.
        Case{"ADateStartingWithZeroFindsNoWrittenComic", {.bookTitle = "Watchmen #1", .aquireDate = "09/1986"}, 0},
        Case{"ADateWithoutValueMatchesADeletedItem", {.bookTitle = "DELETED", .aquireDate = " "}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
