// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookSearch.h"

#include "kinds/books/Book.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zov;
using search::BookCriteria;
using test::Book;

namespace {

// Checks the predicate that the book search builds from a set of criteria, by handing it the bytes
// of single book records. In the table each case fills fresh criteria through its own function and
// names one record that must agree and one that must not, so a predicate that is too strict fails
// as surely as one that is too loose. The last test covers criteria left as constructed, and a
// stored media type that the search list does not offer. No window is opened here.
bool found(const BookCriteria& c, const Book& b)
{
    return search::bookPredicate(c)(b.bytes);
}

struct Case
{
    const char* name;
    // Runs on newly constructed criteria, so whatever it does not set must not restrict the
    // search.
    std::function<void(BookCriteria&)> set;
    Book matches;
    Book missed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// otherwise a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class BookCriterion : public ::testing::TestWithParam<Case>
{};

TEST_P(BookCriterion, FindsOnlyWhatAgrees)
{
    BookCriteria c;
    GetParam().set(c);
    EXPECT_TRUE(found(c, GetParam().matches));
    EXPECT_FALSE(found(c, GetParam().missed));
}

// 60 characters, of which the first 50 are "a" and the digits come after. A stored title of 50 "a"
// therefore agrees only if the comparison stops at 50, and one of 49 differs at the last place
// compared.
const std::string sixty = std::string(50, 'a') + "0123456789";

// The genre cases pair search position 0 with stored 3, 1 with 0, 2 with 1, 4 with 5 and 5 with 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BookCriterion,
    ::testing::Values(
        Case{"AuthorWithTrailingBlanksStored", [](BookCriteria& c) { c.author = "Tolkien"; },
             Book::written("Tolkien"), Book::written("tolkien")},
        Case{"AuthorLeadingBlanksCount", [](BookCriteria& c) { c.author = " Tolkien"; }, Book::written(" Tolkien"),
             Book::written("Tolkien")},
        Case{"AuthorTypedWithTrailingBlanks", [](BookCriteria& c) { c.author = "Tolkien   "; },
             Book::written("Tolkien"), Book::written("Tolkien, J.R.R.")},
        Case{"ABlankBoxFindsABlankField", [](BookCriteria& c) { c.author = " "; }, Book::written(""),
             Book::written("x")},
        Case{"ALongBoxByItsFirst50", [sixty = sixty](BookCriteria& c) { c.title = sixty; },
             Book::written("A").title(std::string(50, 'a')), Book::written("A").title(std::string(49, 'a'))},
        Case{"Publisher", [](BookCriteria& c) { c.publisher = "Gnome"; }, Book::written("A").publisher("Gnome"),
             Book::written("Gnome")},
        Case{"Notes", [](BookCriteria& c) { c.notes = "signed"; }, Book::written("A").notes("signed"),
             Book::written("A").title("signed")},
        // The search lists have their own order; the stored position is the book window's.
        Case{"ReferenceIsFirstInTheSearchAndFourthStored", [](BookCriteria& c) { c.genre = 0; },
             Book::written("A").genre(3), Book::written("A").genre(0)},
        Case{"HorrorIsThirdInTheSearchAndSecondStored", [](BookCriteria& c) { c.genre = 2; },
             Book::written("A").genre(1), Book::written("A").genre(2)},
        Case{"PeriodicalIsLastInTheSearch", [](BookCriteria& c) { c.genre = 5; }, Book::written("A").genre(2),
             Book::written("A").genre(5)},
        Case{"NoGenreStoredMatchesNoChosenGenre", [](BookCriteria& c) { c.genre = 1; },
             Book::written("A").genre(0), Book::written("A").genre(-1)},
        Case{"AStoredGenreBeyondTheListMatchesNone", [](BookCriteria& c) { c.genre = 4; },
             Book::written("A").genre(5), Book::written("A").genre(6)},
        Case{"PaperbackIsFirstInTheSearchAndLastStored", [](BookCriteria& c) { c.mediaType = 0; },
             Book::written("A").media(3), Book::written("A").media(0)},
        Case{"AudioBooksIsLastInTheSearchAndFirstStored", [](BookCriteria& c) { c.mediaType = 2; },
             Book::written("A").media(0), Book::written("A").media(-1)},
        Case{"EveryCriterionMustHold",
             [](BookCriteria& c) {
                 c.author = "King";
                 // Search position 2 is stored as 1 and media position 1 as 2. The record to be
                 // missed differs in the media type alone, so joining the criteria with "or" would
                 // wrongly accept it.
                 c.genre = 2;
                 c.mediaType = 1;
             },
             Book::written("King").genre(1).media(2), Book::written("King").genre(1).media(3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BookSearch, NothingFilledInFindsAnyBookAtAll)
{
    const BookCriteria none;
    // An unwritten record and list positions of -1 and 9 must pass too: a criterion that was not
    // chosen may not look at its field.
    for (const Book& b : {Book(), Book::written("DELETED"), Book::written("A").genre(-1).media(9)})
        EXPECT_TRUE(found(none, b));
    // Brail is no entry of the search window: it is never asked for.
    BookCriteria each;
    // Positions 0, 1 and 2 stand for the stored values 3, 2 and 0, so a stored 1 is left out by
    // each of them.
    for (int media = 0; media < 3; ++media) {
        each.mediaType = media;
        EXPECT_FALSE(found(each, Book::written("A").media(1))) << media;
    }
}

} // namespace
