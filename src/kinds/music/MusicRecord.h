// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/Fields.h"
#include "import/ImportKind.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zov {

// One album of a music collection: 2372 bytes, records 2 and on of a .MKX file.
struct MusicRecord
{
    static constexpr std::size_t length = 2372;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace music {

inline constexpr std::int16_t revision = 5;
inline constexpr std::string_view deletedMarker = "DETELED";
inline constexpr int songCount = 40;

// The field names are the headings of the printed list.
inline constexpr Field Artist{"Artist", 0, 50, FieldType::Text};
inline constexpr Field AlbumTitle{"Album Title", 50, 50, FieldType::Text};
inline constexpr Field RecordCompany{"Record Company", 100, 50, FieldType::Text};
inline constexpr Field SongList{"Song List", 150, 50, FieldType::Text}; // 40 of them: SongList.element(i)
inline constexpr Field AquisitionDate{"Aquisition Date", 2150, 20, FieldType::Text};
inline constexpr Field AquisitionCost{"Aquisition Cost", 2170, 8, FieldType::Currency};
inline constexpr Field CurrentPrice{"Current Price", 2178, 8, FieldType::Currency};
inline constexpr Field HasBooklet{"Has Booklet", 2186, 2, FieldType::Integer};
inline constexpr Field MediaType{"Media Type", 2188, 2, FieldType::Integer};
inline constexpr Field CurrentlyLoaned{"Currently Loaned", 2190, 2, FieldType::Integer};
inline constexpr Field Borrower{"Borrower", 2192, 50, FieldType::Text};
inline constexpr Field LoanedOn{"Loaned On", 2242, 20, FieldType::Text};
inline constexpr Field DueBackOn{"Due Back On", 2262, 20, FieldType::Text};
inline constexpr Field BookLoaned{"Book Loaned", 2282, 2, FieldType::Integer};
inline constexpr Field Notes{"Notes", 2284, 50, FieldType::Text};
inline constexpr Field Genre{"Genre", 2334, 2, FieldType::Integer};
inline constexpr Field BarCode{"Bar Code/ID", 2336, 36, FieldType::Text};

inline constexpr Field song(int i)
{
    return SongList.element(static_cast<std::size_t>(i));
}

// The built-in media types; an INI file replaces "Cart" with its own entries.
inline constexpr std::array<std::string_view, 8> builtInMediaTypes = {
    "Compact Disc", "Cassette Tape", "Digital Audio Tape", "Record Album",
    "8-Track",      "4-Track",       "Reel To Reel Tape",  "Cart",
};

// Kept sorted alphabetically: the stored value is the position in this order.
inline constexpr std::array<std::string_view, 15> genres = {
    "Alternative", "Big Band/Swing", "Cast Recordings", "Classic Rock", "Classical", "Country",
    "Folk",        "Hard Rock",      "Heavy Metal",     "Oldies",       "Parody",    "Popular/Top 40",
    "Rap",         "Rock",           "Soundtrack",
};

// Stepping through items trims trailing blanks from the Artist.
bool isDeleted(ConstBytes record);
// Looking for a slot to reuse trims both ends.
bool isReusableSlot(ConstBytes record);
// A zeroed record that carries the deleted marker.
MusicRecord deletedRecord();

// Every field of an album as the item list, the tool and an import name and
// show it, in record order.
inline constexpr std::array<ItemField, 17> itemFields = {{
    {Artist},
    {AlbumTitle},
    {RecordCompany},
    {SongList, songCount},
    {AquisitionDate},
    {AquisitionCost, 1, Shown::Price},
    {CurrentPrice, 1, Shown::Price},
    {HasBooklet, 1, Shown::Flag},
    {MediaType, 1, Shown::List, builtInMediaTypes, true},
    {CurrentlyLoaned, 1, Shown::Flag},
    {Borrower},
    {LoanedOn},
    {DueBackOn},
    {BookLoaned, 1, Shown::Flag},
    {Notes},
    {Genre, 1, Shown::List, genres},
    {BarCode},
}};

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, MusicRecord::length, isDeleted};

// What an import matches columns by besides the field names, the export's
// "Song" among them.
inline constexpr std::array<imports::FieldNames, 16> importNames = {{
    {Artist, "Artist Name|Band|Performer|Artists"},
    {AlbumTitle, "Title|Album|Album Name"},
    {RecordCompany, "Label|Record Label|Record Co|Recording Company"},
    {SongList, "Song|Songs|Track|Tracks|Song Title"},
    {AquisitionDate, "Date|Acquisition Date|Date Acquired|Purchase Date"},
    {AquisitionCost, "Acquisition Cost|Cost|Purchase Price|Price Paid"},
    {CurrentPrice, "Price|Current Cost|Value|Current Value"},
    {HasBooklet, "Booklet"},
    {MediaType, "Medium|Media|Format"},
    {CurrentlyLoaned, "Loaned|On Loan|Currently On Loan"},
    {Borrower, "Borrowed By|Lent To"},
    {LoanedOn, "Loan Date|Date Borrowed|Date Loaned"},
    {DueBackOn, "Due Date|Due"},
    {BookLoaned, "Booklet Loaned"},
    {Notes, "Note|Comments|Comment"},
    {BarCode, "Barcode|Bar Code|ID|UPC|EAN"},
}};
inline constexpr std::array<imports::EntryNames, 4> importEntryNames = {{
    {MediaType, "Compact Disc", "CD|Audio CD"},
    {MediaType, "Cassette Tape", "Cassette|Tape|MC"},
    {MediaType, "Digital Audio Tape", "DAT"},
    {MediaType, "Record Album", "Vinyl|LP|Record"},
}};
inline constexpr std::array<Field, 2> importMainFields = {Artist, AlbumTitle};
// Tellico's album collections; its loans go to the loan fields. An album
// has no field for its year: the purchase date is when it was acquired.
inline constexpr std::array<imports::TellicoField, 18> tellicoFields = {{
    {"title", AlbumTitle},
    {"artist", Artist},
    {"label", RecordCompany},
    {"pur_date", AquisitionDate},
    {"pur_price", AquisitionCost},
    {"genre", Genre},
    {"medium", MediaType},
    {"comments", Notes},
    {"track", SongList},
    {"loaned", CurrentlyLoaned},
    {"borrower", Borrower},
    {"loan date", LoanedOn},
    {"due date", DueBackOn},
    {"barcode", BarCode},
    {"upc", BarCode},
    {"value", CurrentPrice},
    {"booklet", HasBooklet},
}};
// Clear chooses the first medium; an undated album stays undated, as Write Data leaves it.
inline constexpr std::array<imports::NewItemValue, 1> newItem = {{
    {MediaType, 0, {}, false},
}};
inline constexpr imports::ImportKind importKind{
    "music",       "albums",    MusicRecord::length, revision,         deletedMarker,
    itemFields,    importNames, importEntryNames,    importMainFields, imports::TellicoType::Album,
    tellicoFields, newItem,
};

} // namespace music
} // namespace zov
