// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/Fields.h"
#include "import/ImportKind.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zov {

// One book of a book collection: 224 bytes, records 2 and on of a .BKX file.
struct BookRecord
{
    static constexpr std::size_t length = 224;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace books {

inline constexpr std::int16_t revision = 1;
// Nothing in this kind deletes; the printout still tells an item that another
// program marked so.
inline constexpr std::string_view deletedMarker = "DELETED";

inline constexpr Field Author{"Author", 0, 50, FieldType::Text};
inline constexpr Field Title{"Title", 50, 50, FieldType::Text};
inline constexpr Field Publisher{"Publisher", 100, 50, FieldType::Text};
inline constexpr Field Genre{"Genre", 150, 2, FieldType::Integer};
inline constexpr Field MediaType{"Media Type", 152, 2, FieldType::Integer};
inline constexpr Field Notes{"Notes", 154, 50, FieldType::Text};
// No window sets it: every record written holds zero bytes there.
inline constexpr Field Reserved{"Reserved", 204, 20, FieldType::Text};

// The book window's lists, alphabetical; the stored number is the position
// in these lists, whichever window chose it.
inline constexpr std::array<std::string_view, 6> genres = {
    "Fantasy", "Horror", "Periodical", "Reference", "Romance", "Science Fiction",
};
inline constexpr std::array<std::string_view, 4> mediaTypes = {
    "Audio Books",
    "Brail",
    "Hardcover",
    "Paperback",
};

// The book search window's lists, in an order of their own and without
// "Brail". They are matched to the lists above by entry text.
inline constexpr std::array<std::string_view, 6> searchGenres = {
    "Reference", "Fantasy", "Horror", "Romance", "Science Fiction", "Periodical",
};
inline constexpr std::array<std::string_view, 3> searchMediaTypes = {
    "Paperback",
    "Hardcover",
    "Audio Books",
};

// The entry of a list at a stored position; empty for a position that names
// no entry (-1 for none chosen).
template <std::size_t N> constexpr std::string_view entryAt(const std::array<std::string_view, N>& list, int position)
{
    return position >= 0 && static_cast<std::size_t>(position) < N ? list[static_cast<std::size_t>(position)]
                                                                   : std::string_view();
}

// The record as the book window stores a screen: the four texts cut or
// blank-padded to 50 characters, the two list positions (-1 for none), and
// zero bytes everywhere else.
BookRecord record(std::string_view author, std::string_view title, std::string_view publisher, int genre, int media,
                  std::string_view notes);

// Every field of a book as the item list, the tool and an import name and
// show it, in record order. The reserved field is left out: no window shows
// or sets it.
inline constexpr std::array<ItemField, 6> itemFields = {{
    {Author},
    {Title},
    {Publisher},
    {Genre, 1, Shown::List, genres},
    {MediaType, 1, Shown::List, mediaTypes},
    {Notes},
}};

// The printout's test of a deleted item: the marker in the first field.
bool isDeleted(ConstBytes record);

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, BookRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 6> importNames = {{
    {Author, "Writer|Authors|By"},
    {Title, "Book Title|Name"},
    {Publisher, "Publishing House|Imprint"},
    {Genre, "Category|Subject"},
    {MediaType, "Medium|Media|Format|Binding"},
    {Notes, "Note|Comments|Comment"},
}};
inline constexpr std::array<imports::EntryNames, 7> importEntryNames = {{
    {MediaType, "Hardcover", "Hardback|Hard Cover|Hardbound"},
    {MediaType, "Paperback", "Trade Paperback|Mass Market Paperback|Softcover|Soft Cover"},
    {MediaType, "Audio Books", "Audiobook|Audio Book|Audio"},
    {MediaType, "Brail", "Braille"},
    {Genre, "Science Fiction", "SF|Sci-Fi|SciFi"},
    {Genre, "Periodical", "Magazine|Periodicals"},
    {Genre, "Romance", "Romantic"},
}};
inline constexpr std::array<Field, 2> importMainFields = {Author, Title};
// Tellico's book collections; the binding is our media type.
inline constexpr std::array<imports::TellicoField, 6> tellicoFields = {{
    {"title", Title},
    {"author", Author},
    {"publisher", Publisher},
    {"genre", Genre},
    {"binding", MediaType},
    {"comments", Notes},
}};
inline constexpr imports::ImportKind importKind{
    "book",        "books",     BookRecord::length, revision,         deletedMarker,
    itemFields,    importNames, importEntryNames,   importMainFields, imports::TellicoType::Book,
    tellicoFields, {},
};

} // namespace books
} // namespace zov
