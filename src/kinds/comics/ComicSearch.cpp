// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicSearch.h"

#include "kinds/comics/ComicRecord.h"
#include "search/Criteria.h"

namespace zov::search {
namespace {

namespace c = comics;

// Turns the texts of the search window into a test that runs on one raw record at a time. The
// constructor pairs each text with the record field it is compared with, and the call operator
// then only asks the finished criteria, so a scan over many records does not go back to the
// window's texts.
class ComicQuery
{
public:
    explicit ComicQuery(const ComicCriteria& q)
        : bookTitle(q.bookTitle, c::BookTitle, q.encoding), comicTitle(q.comicTitle, c::ComicTitle, q.encoding),
          artists(q.artists, c::Artists, q.encoding), heroes(q.heroes, c::Heroes, q.encoding),
          villains(q.villains, c::Villains, q.encoding),
          firstAppearance(q.firstAppearance, c::FirstAppearance, q.encoding),
          publisher(q.publisher, c::Publisher, q.encoding), purchase(q.purchasePrice, c::PurchasePrice),
          current(q.currentPrice, c::CurrentPrice), date(q.aquireDate, c::AquisitionDate, q.encoding)
    {}

    bool operator()(ConstBytes r) const
    {
        // An empty box is not skipped here, so its criterion has to hold for every record by
        // itself. The chain stops at the first criterion that fails.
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
    // Prices are built without the encoding, since their fields are 8-byte Currency values and not
    // text.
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
