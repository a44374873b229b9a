// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/Fields.h"
#include "import/ImportKind.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zov {

// One comic book of a comic collection: 640 bytes, records 2 and on of a
// .CKX file.
struct ComicRecord
{
    static constexpr std::size_t length = 640;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace comics {

inline constexpr std::int16_t revision = 1;
inline constexpr std::string_view deletedMarker = "DELETED";
inline constexpr int noteCount = 5;

// The file order is not the screen order: the notes follow the comic title,
// the storage flags sit between artists and heroes, the publisher is last.
inline constexpr Field BookTitle{"Book Title", 0, 50, FieldType::Text};
inline constexpr Field ComicTitle{"Comic Title", 50, 50, FieldType::Text};
inline constexpr Field Note{"Note", 100, 50, FieldType::Text}; // 5 of them: Note.element(i)
inline constexpr Field Artists{"Artists", 350, 50, FieldType::Text};
inline constexpr Field Bagged{"Bagged", 400, 2, FieldType::Integer};
inline constexpr Field Boarded{"Boarded", 402, 2, FieldType::Integer};
inline constexpr Field Heroes{"Hero(es)", 404, 50, FieldType::Text};
inline constexpr Field Villains{"Villain(s)", 454, 50, FieldType::Text};
inline constexpr Field FirstAppearance{"First Appearance", 504, 50, FieldType::Text};
inline constexpr Field PurchasePrice{"Purchase Price", 554, 8, FieldType::Currency};
inline constexpr Field CurrentPrice{"Current Price", 562, 8, FieldType::Currency};
inline constexpr Field AquisitionDate{"Aquisition Date", 570, 20, FieldType::Text}; // as typed
inline constexpr Field Publisher{"Publisher", 590, 50, FieldType::Text};

inline constexpr Field note(int i)
{
    return Note.element(static_cast<std::size_t>(i));
}

// The fields behind the ten boxes txtCmic(0) to txtCmic(9) of the comic
// window and of its search window, in box order.
inline constexpr std::array<Field, 10> boxFields = {BookTitle,    ComicTitle,      Artists,   Heroes,
                                                    Villains,     FirstAppearance, Publisher, PurchasePrice,
                                                    CurrentPrice, AquisitionDate};

// A deleted item: its book title without trailing blanks is the marker.
bool isDeleted(ConstBytes record);
// The record Delete Data writes: the marker, blank-padded, and zero bytes.
ComicRecord deletedRecord();

// Every field of a comic as the item list, the tool and an import name and
// show it, in record order.
inline constexpr std::array<ItemField, 13> itemFields = {{
    {BookTitle},
    {ComicTitle},
    {Note, noteCount},
    {Artists},
    {Bagged, 1, Shown::Flag},
    {Boarded, 1, Shown::Flag},
    {Heroes},
    {Villains},
    {FirstAppearance},
    {PurchasePrice, 1, Shown::Price},
    {CurrentPrice, 1, Shown::Price},
    {AquisitionDate},
    {Publisher},
}};

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, ComicRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 12> importNames = {{
    {BookTitle, "Comic Name|Name|Series|Comic"},
    {ComicTitle, "Title|Issue Title|Story"},
    {Note, "Notes|Comments|Comment"},
    {Artists, "Artist|Creators"},
    {Bagged, "Bag"},
    {Boarded, "Board"},
    {Heroes, "Heroes|Hero"},
    {Villains, "Villains|Villain|Villans"},
    {FirstAppearance, "First Appearance Of"},
    {PurchasePrice, "Price Paid|Cost"},
    {CurrentPrice, "Price|Value|Current Value"},
    {AquisitionDate, "Date|Acquisition Date|Purchase Date"},
}};
inline constexpr std::array<Field, 2> importMainFields = {BookTitle, ComicTitle};
// Tellico's comic collections: the series names the comic, the title its issue.
inline constexpr std::array<imports::TellicoField, 7> tellicoFields = {{
    {"series", BookTitle},
    {"title", ComicTitle},
    {"comments", Note, 0},
    {"artist", Artists},
    {"publisher", Publisher},
    {"pur_date", AquisitionDate},
    {"pur_price", PurchasePrice},
}};
// An undated comic stays undated, as Write Data leaves it.
inline constexpr std::span<const imports::NewItemValue> newItem = {};
inline constexpr imports::ImportKind importKind{
    "comic",
    "comics",
    ComicRecord::length,
    revision,
    deletedMarker,
    itemFields,
    importNames,
    {},
    importMainFields,
    imports::TellicoType::ComicBook,
    tellicoFields,
    newItem,
};

} // namespace comics
} // namespace zov
