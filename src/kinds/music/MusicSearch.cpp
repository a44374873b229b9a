// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicSearch.h"

#include "kinds/music/MusicRecord.h"
#include "search/Criteria.h"

#include <algorithm>
#include <cassert>

namespace zov::search {
namespace {

namespace m = music;

// The criteria as read from the window once, tested against each item.
class MusicQuery
{
public:
    explicit MusicQuery(const MusicCriteria& c)
        : artist(c.artist, m::Artist, c.encoding), recordCo(c.recordCo, m::RecordCompany, c.encoding),
          aquireDate(c.aquireDate, m::AquisitionDate, c.encoding),
          aquireCost(c.aquireCost, m::AquisitionCost), mediaType{m::MediaType, c.mediaType},
          album(c.album, m::AlbumTitle, c.encoding), currCost(c.currCost, m::CurrentPrice),
          notes(c.notes, m::Notes, c.encoding), hasBook(c.hasBook), currLoaned(c.currLoaned),
          bookLoaned(c.bookLoaned ? 1 : 0), dateLoaned(c.dateLoaned, m::LoanedOn, c.encoding),
          dueDate(c.dueDate, m::DueBackOn, c.encoding),
          barCode(c.barCode, m::BarCode, c.encoding), genre{m::Genre, c.genre}
    {}

    bool operator()(ConstBytes r) const
    {
        assert(r.size() >= MusicRecord::length);
        const bool onLoan = getInteger(r, m::CurrentlyLoaned) == 1;
        // All fifteen flags, in the window's order; the item is a hit when every one holds.
        const bool flags[] = {
            artist.holds(r),
            recordCo.holds(r),
            aquireDate.holds(r),
            aquireCost.holds(r),
            mediaType.holds(r),
            album.holds(r),
            currCost.holds(r),
            notes.holds(r),
            !hasBook || getInteger(r, m::HasBooklet) == 1,
            // Currently On Loan brings in four flags (Book Loaned, Loaned On, Due Back On,
            // Borrower), each requiring the item to be on loan. The Borrower box is not compared.
            !currLoaned || (onLoan && getInteger(r, m::BookLoaned) == bookLoaned),
            !currLoaned || (onLoan && dateLoaned.holds(r)),
            !currLoaned || (onLoan && dueDate.holds(r)),
            !currLoaned || onLoan,
            barCode.holds(r),
            genre.holds(r),
        };
        return std::all_of(std::begin(flags), std::end(flags), [](bool f) { return f; });
    }

private:
    TextCriterion artist;
    TextCriterion recordCo;
    DateCriterion aquireDate;
    NumberCriterion aquireCost;
    ListCriterion mediaType;
    TextCriterion album;
    NumberCriterion currCost;
    TextCriterion notes;
    bool hasBook;
    bool currLoaned;
    int bookLoaned;
    DateCriterion dateLoaned;
    DateCriterion dueDate;
    TextCriterion barCode;
    ListCriterion genre;
};

} // namespace

bool matches(const MusicCriteria& criteria, ConstBytes record)
{
    return MusicQuery(criteria)(record);
}

ItemPredicate musicPredicate(const MusicCriteria& criteria)
{
    return MusicQuery(criteria);
}

} // namespace zov::search
