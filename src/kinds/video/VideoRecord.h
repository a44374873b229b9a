// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/Fields.h"
#include "import/ImportKind.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// One tape, disc, reel or file of a video collection: 678 bytes, records 2
// and on of a .VKX file.
struct VideoRecord
{
    static constexpr std::size_t length = 678;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace video {

inline constexpr std::int16_t revision = 1;
inline constexpr std::string_view deletedMarker = "DELETED";
inline constexpr int movieCount = 10;

inline constexpr Field LabelText{"Label Text", 0, 50, FieldType::Text};
inline constexpr Field Commercial{"Commercial", 50, 2, FieldType::Integer};
inline constexpr Field MovieTitle{"Movie", 52, 50, FieldType::Text}; // 10 of them: MovieTitle.element(i)
inline constexpr Field Publisher{"Publisher", 552, 50, FieldType::Text};
inline constexpr Field MediaType{"Media Type", 602, 2, FieldType::Integer};
inline constexpr Field PurchasePrice{"Purchase Price", 604, 8, FieldType::Currency};
inline constexpr Field CurrentPrice{"Current Price", 612, 8, FieldType::Currency};
inline constexpr Field AquisitionDate{"Aquisition Date", 620, 8, FieldType::Date};
inline constexpr Field Notes{"Notes", 628, 50, FieldType::Text};

inline constexpr Field movie(int i)
{
    return MovieTitle.element(static_cast<std::size_t>(i));
}

// The stored number is the position in this list. The tab belongs to the
// LaserDisc entry: it is printed and exported with it.
inline constexpr std::array<std::string_view, 8> mediaTypes = {
    "VideoCassette",
    "LaserDisc\t",
    "32MM Film",
    "16MM Film",
    "Super 8MM Film",
    "8MM Film",
    "Video For Windows (AVI File)",
    "QuickTime (MOV Files)",
};

// How the acquisition date is read and shown: the system's short date and
// time patterns, and the year that a date typed without one falls in.
struct DateStyle
{
    std::string datePattern = "M/d/yy";
    std::string timePattern = "h:mm AP";
    int currentYear = 2000;
};

// The acquisition date in its displayed form.
std::string dateText(ConstBytes record, const DateStyle& style);

// A deleted item: its label text without trailing blanks is the marker.
bool isDeleted(ConstBytes record);
// The record Delete writes: the marker, blank-padded, and zero bytes.
VideoRecord deletedRecord();

// Every field of an item as the item list, the tool and an import name and
// show it, in record order.
inline constexpr std::array<ItemField, 9> itemFields = {{
    {LabelText},
    {Commercial, 1, Shown::Flag},
    {MovieTitle, movieCount},
    {Publisher},
    {MediaType, 1, Shown::List, mediaTypes},
    {PurchasePrice, 1, Shown::Price},
    {CurrentPrice, 1, Shown::Price},
    {AquisitionDate, 1, Shown::Date},
    {Notes},
}};

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, VideoRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 9> importNames = {{
    {LabelText, "Label|Title|Name|Tape Label"},
    {Commercial, "Commercially Recorded"},
    {MovieTitle, "Movies|Movie Title|Film|Films"},
    {Publisher, "Studio|Distributor"},
    {MediaType, "Medium|Media|Format"},
    {PurchasePrice, "Price Paid|Cost"},
    {CurrentPrice, "Price|Value|Current Value"},
    {AquisitionDate, "Date|Acquisition Date|Purchase Date|Date Acquired"},
    {Notes, "Note|Comments|Comment"},
}};
inline constexpr std::array<imports::EntryNames, 2> importEntryNames = {{
    {MediaType, "VideoCassette", "VHS|Video Cassette|Videotape"},
    {MediaType, "LaserDisc\t", "Laser Disc|LD"},
}};
inline constexpr std::array<Field, 1> importMainFields = {LabelText};
// Tellico's video collections: one entry a film, its title the label text.
inline constexpr std::array<imports::TellicoField, 6> tellicoFields = {{
    {"title", LabelText},
    {"medium", MediaType},
    {"studio", Publisher},
    {"pur_date", AquisitionDate},
    {"pur_price", PurchasePrice},
    {"comments", Notes},
}};
// A new collection's window shows the first medium; Write Data dates an
// undated item 1/1/80, as an empty date is stored anyway.
inline constexpr std::array<imports::NewItemValue, 1> newItem = {{{MediaType, 0, {}, false}}};
inline constexpr imports::ImportKind importKind{
    "video",       "items",     VideoRecord::length, revision,         deletedMarker,
    itemFields,    importNames, importEntryNames,    importMainFields, imports::TellicoType::Video,
    tellicoFields, newItem,
};

} // namespace video
} // namespace zov
