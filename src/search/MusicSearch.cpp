#include "search/MusicSearch.h"

#include "managers/Numbers.h"
#include "managers/music/MusicRecord.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string_view>

namespace zov::search {
namespace {

namespace m = music;

std::string_view textAt(ConstBytes record, const Field& field)
{
    return {reinterpret_cast<const char*>(record.data() + field.offset), field.width};
}

std::string_view cut(std::string_view box, std::size_t width)
{
    return box.substr(0, std::min(box.size(), width));
}

// A box compared with a text field: cut or blank-filled to the width, then
// both without trailing blanks, exactly; case and leading blanks count.
struct TextCriterion
{
    TextCriterion(std::string_view box, const Field& field)
        : field(field), applies(!box.empty()), value(trimRight(cut(box, field.width)))
    {}

    bool holds(ConstBytes record) const { return !applies || trimRight(textAt(record, field)) == value; }

    Field field;
    bool applies;
    std::string value;
};

// A date box is a text only when it starts with a digit 1 to 9. Any other
// box leaves the value unset, and an unset value equals only a field that
// was never written.
struct DateCriterion
{
    DateCriterion(std::string_view box, const Field& field) : field(field), applies(!box.empty())
    {
        if (!box.empty() && box[0] >= '1' && box[0] <= '9')
            value = trimRight(cut(box, field.width));
    }

    bool holds(ConstBytes record) const
    {
        if (!applies)
            return true;
        const std::string_view stored = textAt(record, field);
        if (!value)
            return stored.find_first_not_of('\0') == std::string_view::npos;
        return trimRight(stored) == *value;
    }

    Field field;
    bool applies;
    std::optional<std::string> value;
};

// A cost box is read as the manager window reads it and compared exactly.
struct NumberCriterion
{
    NumberCriterion(std::string_view box, const Field& field)
        : field(field), applies(!box.empty()), value(leadingCurrency(box))
    {}

    bool holds(ConstBytes record) const { return !applies || (value && *value == getCurrency(record, field)); }

    Field field;
    bool applies;
    std::optional<std::int64_t> value; // none: beyond Currency, so equal to nothing stored
};

struct ListCriterion
{
    bool holds(ConstBytes record) const { return position < 0 || getInteger(record, field) == position; }

    Field field;
    int position;
};

// The criteria as read from the window once, tested against each item.
class MusicQuery
{
public:
    explicit MusicQuery(const MusicCriteria& c)
        : artist(c.artist, m::Artist), recordCo(c.recordCo, m::RecordCompany),
          aquireDate(c.aquireDate, m::AquisitionDate),
          aquireCost(c.aquireCost, m::AquisitionCost), mediaType{m::MediaType, c.mediaType},
          album(c.album, m::AlbumTitle), currCost(c.currCost, m::CurrentPrice), notes(c.notes, m::Notes),
          hasBook(c.hasBook), currLoaned(c.currLoaned), bookLoaned(c.bookLoaned ? 1 : 0),
          dateLoaned(c.dateLoaned, m::LoanedOn), dueDate(c.dueDate, m::DueBackOn),
          barCode(c.barCode, m::BarCode), genre{m::Genre, c.genre}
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
