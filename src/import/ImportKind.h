// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFields.h"
#include "collection/Fields.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What one kind brings to an import. Each kind declares these tables beside
// its item fields; the import itself knows no kind.
namespace zov::imports {

// Other names a file may give a field's column, "|" between them. Column
// names are matched without regard to case, blanks or punctuation.
struct FieldNames
{
    Field field;
    std::string_view names;
};

// Other texts a file may give a list entry ("VHS" for "VideoCassette").
struct EntryNames
{
    Field field;
    std::string_view entry;
    std::string_view names;
};

// A field of a Tellico collection and ours it goes to. A field may be named
// twice: the first that a file's entries hold takes it.
struct TellicoField
{
    std::string_view name;
    Field field;
    int element = -1; // one slot of an array; -1 the whole of it
};

// A field that a new item of the window holds other than blank: a list's
// entry that Clear chooses, or the text that Write Data puts into an empty
// box. An import stores these where the file gives nothing.
struct NewItemValue
{
    Field field;
    int position = -1;     // a list's entry
    std::string_view text; // a text's
    bool today = false;    // the text is today's date, as the window writes it
};

// Tellico's numbers for its collection types.
enum class TellicoType
{
    None = 0,
    Book = 2,
    Video = 3,
    Album = 4,
    ComicBook = 6,
};

struct ImportKind
{
    std::string_view name;   // "music": "a music collection"
    std::string_view plural; // "albums"
    std::size_t recordLength = 0;
    std::int16_t revision = 1;
    // The marker of a deleted item in its first field; empty for a kind that
    // deletes nothing.
    std::string_view deletedMarker;
    std::span<const ItemField> fields;
    std::span<const FieldNames> names;
    std::span<const EntryNames> entryNames;
    // The fields that tell one item from another: a row whose artist and
    // title cannot be stored is left out, and an item already held is found
    // by them before the other fields are compared.
    std::span<const Field> mainFields;
    TellicoType tellicoType = TellicoType::None;
    // Tellico's loans come as the columns "borrower", "loan date", "due date"
    // and "loan note".
    std::span<const TellicoField> tellicoFields;
    std::span<const NewItemValue> newItem;
};

} // namespace zov::imports
