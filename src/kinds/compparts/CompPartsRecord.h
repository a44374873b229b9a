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

// One card, interface, peripheral or memory add-on of a computer parts
// collection: 20 118 bytes, records 2 and on of a .CKP file.
struct CompPartsRecord
{
    static constexpr std::size_t length = 20118;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace compparts {

inline constexpr std::int16_t revision = 1;
// Nothing in this kind deletes, but a file may still carry the marker of the
// other kinds; the printout shows such an item as deleted.
inline constexpr std::string_view deletedMarker = "DELETED";
inline constexpr std::size_t descriptionWidth = 20000;

inline constexpr Field PartName{"Part Name", 0, 40, FieldType::Text};
inline constexpr Field PartType{"Part Type", 40, 2, FieldType::Integer};
inline constexpr Field Manufacturer{"Manufacturer", 42, 40, FieldType::Text};
inline constexpr Field ManufactureDate{"Manufacture Date", 82, 10, FieldType::Text};
inline constexpr Field PurchaseDate{"Purchase Date", 92, 10, FieldType::Text};
inline constexpr Field PurchaseValue{"Purchase Value", 102, 8, FieldType::Currency};
inline constexpr Field CurrentValue{"Current Value", 110, 8, FieldType::Currency};
inline constexpr Field Description{"Description", 118, descriptionWidth, FieldType::Text};

// The stored part type is the position in this list.
inline constexpr std::array<std::string_view, 4> partTypes = {"Card", "Interface", "Peripheral", "RAM Add-On"};

// The makers offered; any other can be typed, since the text itself is stored.
inline constexpr std::array<std::string_view, 11> manufacturers = {
    "Apple Computers",
    "Atari, Inc.",
    "Coleco",
    "Commodore (CBM)",
    "Franklin",
    "IBM",
    "Mattel",
    "Radio Shack (RS)",
    "Tandy",
    "Tandy Radio Shack (TRS)",
    "Texas Instruments (TI)",
};

// The description keeps the line breaks of a multi-line box as CR LF, as the
// files this kind reads were written; the box itself works with LF alone.
std::string storedLineBreaks(std::string_view boxText);
std::string boxLineBreaks(std::string_view stored);

// Every field of a part as the item list, the tool and an import name and
// show it, in record order; side by side, a description shows its first line.
inline constexpr std::array<ItemField, 8> itemFields = {{
    {PartName},
    {PartType, 1, Shown::List, partTypes},
    {Manufacturer},
    {ManufactureDate},
    {PurchaseDate},
    {PurchaseValue, 1, Shown::Price},
    {CurrentValue, 1, Shown::Price},
    {Description, 1, Shown::FirstLine},
}};

// The printout's test of a deleted item: the marker in the first field.
bool isDeleted(ConstBytes record);

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, CompPartsRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 8> importNames = {{
    {PartName, "Name|Part|Title"},
    {PartType, "Type|Kind"},
    {Manufacturer, "Maker|Make|Brand|Vendor"},
    {ManufactureDate, "Made|Date Made|Year"},
    {PurchaseDate, "Bought|Date Bought|Acquisition Date|Aquisition Date"},
    {PurchaseValue, "Purchase Price|Price Paid|Cost"},
    {CurrentValue, "Value|Price|Current Price"},
    {Description, "Notes|Comments|Comment"},
}};
inline constexpr std::array<imports::EntryNames, 1> importEntryNames = {{
    {PartType, "RAM Add-On", "RAM|Memory"},
}};
inline constexpr std::array<Field, 2> importMainFields = {PartName, Manufacturer};
inline constexpr imports::ImportKind importKind{
    "computer parts",
    "parts",
    CompPartsRecord::length,
    revision,
    deletedMarker,
    itemFields,
    importNames,
    importEntryNames,
    importMainFields,
    imports::TellicoType::None,
    {},
    {},
};

} // namespace compparts
} // namespace zov
