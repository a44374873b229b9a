// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicSearch.h"

#include "kinds/comics/ComicRecord.h"
#include "search/Criteria.h"

namespace zov::search {
namespace {

namespace c = comics;

// Turns the ten search texts into one yes-or-no test of a comic record. ComicQuery ties each text
// to its record field when it is constructed, and its call operator then puts a record to the
// criteria. comicPredicate returns such a query as the predicate a scan calls for each item.
class ComicQuery
{
public:
    explicit ComicQuery(const ComicCriteria& q)
        : bookTitle(q.bookTitle, c::BookTitle), comicTitle(q.comicTitle, c::ComicTitle), artists(q.artists, c::Artists),
          heroes(q.heroes, c::Heroes), villains(q.villains, c::Villains),
          firstAppearance(q.firstAppearance, c::FirstAppearance), publisher(q.publisher, c::Publisher),
          purchase(q.purchasePrice, c::PurchasePrice), current(q.currentPrice, c::CurrentPrice),
          date(q.aquireDate, c::AquisitionDate)
    {}

    bool operator()(ConstBytes r) const
    {
        // An item agrees only when all ten hold. The chain stops at the first that fails, so a
        // wrong book title saves the other nine tests.
        return bookTitle.holds(r) && comicTitle.holds(r) && artists.holds(r) && heroes.holds(r) && villains.holds(r) &&
               firstAppearance.holds(r) && publisher.holds(r) && purchase.holds(r) && current.holds(r) && date.holds(r);
    }

private:
    TextCriterion bookTitle;
    TextCriterion comicTitle;
    TextCriterion artists;
    TextCriterion heroes;
    TextCriterion villains;
    TextCriterion firstAppearance;
    TextCriterion publisher;
    NumberCriterion purchase;
    NumberCriterion current;
    DateCriterion date;
};

} // namespace

ItemPredicate comicPredicate(const ComicCriteria& criteria)
{
    return ComicQuery(criteria);
}

} // namespace zov::search
