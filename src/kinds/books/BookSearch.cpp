// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookSearch.h"

#include "search/Criteria.h"

namespace zov::search {
namespace {

namespace b = books;

// A search list entry against the stored position in the book window's list.
template <std::size_t N> struct EntryCriterion
{
    bool holds(ConstBytes record) const
    {
        // A list with nothing chosen lets any record pass. Otherwise the stored number is turned
        // into text first, since the two windows order their lists differently: choosing
        // "Reference", position 0 in the search list, matches a record that stores 3, its position
        // in the book window's list.
        return !applies || b::entryAt(windowList, getInteger(record, field)) == text;
    }

    Field field;
    // Held by reference, so the list must outlive the predicate; the arrays passed in below are
    // constants at namespace scope and do.
    const std::array<std::string_view, N>& windowList;
    bool applies;
    std::string_view text;
};

template <std::size_t N, std::size_t M>
EntryCriterion<N> entryCriterion(const Field& field, const std::array<std::string_view, N>& windowList,
                                 const std::array<std::string_view, M>& searchList, int chosen)
{
    const std::string_view text = b::entryAt(searchList, chosen);
    // Position -1 gives an empty text, which turns the criterion off. An out-of-range stored
    // number also gives empty text and so cannot equal a chosen entry.
    return {field, windowList, !text.empty(), text};
}

class BookQuery
{
public:
    explicit BookQuery(const BookCriteria& c)
        : author(c.author, b::Author, c.encoding), title(c.title, b::Title, c.encoding),
          publisher(c.publisher, b::Publisher, c.encoding),
          genre(entryCriterion(b::Genre, b::genres, b::searchGenres, c.genre)),
          media(entryCriterion(b::MediaType, b::mediaTypes, b::searchMediaTypes, c.mediaType)),
          notes(c.notes, b::Notes, c.encoding)
    {}

    bool operator()(ConstBytes r) const
    {
        return author.holds(r) && title.holds(r) && publisher.holds(r) && genre.holds(r) && media.holds(r) &&
               notes.holds(r);
    }

private:
    TextCriterion author;
    TextCriterion title;
    TextCriterion publisher;
    EntryCriterion<b::genres.size()> genre;
    EntryCriterion<b::mediaTypes.size()> media;
    TextCriterion notes;
};

} // namespace

ItemPredicate bookPredicate(const BookCriteria& criteria)
{
    return ItemPredicate(BookQuery(criteria));
}

} // namespace zov::search
