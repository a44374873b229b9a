// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFields.h"
#include "browse/ItemTable.h"
#include "collection/CollectionFile.h"
#include "collection/Fields.h"
#include "collection/StoredText.h"
#include "import/ImportKind.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// One package of a software collection (a disk or a set of discs): 662
// bytes, records 2 and on of a .SKX file.
struct SoftwareRecord
{
    static constexpr std::size_t length = 662;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace software {

inline constexpr std::int16_t revision = 1;
inline constexpr std::string_view deletedMarker = "DELETED";
inline constexpr int programCount = 10;

// The order in the file is not the order on the screen: the notes come
// before the publisher and the CD-required flag is last. Prices are whole
// units in 16-bit integers.
inline constexpr Field DiskLabel{"Disk Label", 0, 50, FieldType::Text};
inline constexpr Field Commercial{"Commercial", 50, 2, FieldType::Integer};
inline constexpr Field Shareware{"Shareware", 52, 2, FieldType::Integer};
inline constexpr Field MediaType{"Media Type", 54, 2, FieldType::Integer};
inline constexpr Field PurchasePrice{"Purchase Price", 56, 2, FieldType::Integer};
inline constexpr Field CurrentPrice{"Current Price", 58, 2, FieldType::Integer};
inline constexpr Field ProgramTitle{"Program", 60, 50, FieldType::Text}; // 10 of them: program(i)
inline constexpr Field Notes{"Notes", 560, 50, FieldType::Text};
inline constexpr Field Publisher{"Publisher", 610, 50, FieldType::Text};
inline constexpr Field CDRequired{"CD Required", 660, 2, FieldType::Integer};

inline constexpr Field program(int i)
{
    return ProgramTitle.element(static_cast<std::size_t>(i));
}

// The stored number is the position in this list. The two floppy entries
// carry an inch mark, printed with them.
inline constexpr std::array<std::string_view, 5> mediaTypes = {
    "3.5\" Floppy Disk", "5.25\" Floppy Disk", "CD-ROM", "ZIP Disk", "WORM Disk",
};

// A deleted item as the printout and the sort see it: the disk label
// without trailing blanks is the marker.
bool isDeleted(ConstBytes record);
// A slot that Write Data may reuse for a new item: the disk label without
// blanks at either end is the marker.
bool isFreeSlot(ConstBytes record);
// The record Delete writes: the marker, blank-padded, and zero bytes.
SoftwareRecord deletedRecord();

// The header every write of this kind carries: the count, revision 1 (2 for
// Unicode text) and the program's version stamp.
Header headerToWrite(std::int16_t count, const std::string& versionStamp,
                     TextEncoding encoding = TextEncoding::Windows1252);

// Write Data of a new item: the item count is read again from the file (0
// when there is no file yet), then the item takes the first free slot or is
// appended, raising the count in the header. `header` is the header as read
// or, after an append, as written; `item` the item number taken and
// `appended` whether it was added at the end, and `replaced` as items::addItem
// gives it. The header keeps the encoding of the file, `encoding` when there
// is no file yet. On a failure nothing is written.
Status addItem(const std::string& path, ConstBytes record, const std::string& versionStamp, Header& header, int& item,
               bool& appended, std::vector<std::uint8_t>* replaced = nullptr,
               TextEncoding encoding = TextEncoding::Windows1252);

// Every field of an item as the item list, the tool and an import name and
// show it, in record order.
inline constexpr std::array<ItemField, 10> itemFields = {{
    {DiskLabel},
    {Commercial, 1, Shown::Flag},
    {Shareware, 1, Shown::Flag},
    {MediaType, 1, Shown::List, mediaTypes},
    {.field = PurchasePrice, .shown = Shown::Price, .tally = Tally::Paid},
    {.field = CurrentPrice, .shown = Shown::Price, .tally = Tally::Worth},
    {ProgramTitle, programCount},
    {Notes},
    {.field = Publisher, .tally = Tally::Frequent},
    {CDRequired, 1, Shown::Flag},
}};

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, SoftwareRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 8> importNames = {{
    {DiskLabel, "Label|Title|Name|Disk|Disc Label"},
    {MediaType, "Medium|Media|Format"},
    {PurchasePrice, "Price Paid|Cost"},
    {CurrentPrice, "Price|Value|Current Value"},
    {ProgramTitle, "Programs|Program Title|Application|Applications"},
    {Notes, "Note|Comments|Comment"},
    {Publisher, "Developer|Vendor|Manufacturer"},
    {CDRequired, "Needs CD"},
}};
inline constexpr std::array<imports::EntryNames, 5> importEntryNames = {{
    {MediaType, "3.5\" Floppy Disk", "3.5 Floppy|3.5 Disk|3.5 Inch Floppy"},
    {MediaType, "5.25\" Floppy Disk", "5.25 Floppy|5.25 Disk|5.25 Inch Floppy"},
    {MediaType, "CD-ROM", "CD|CD ROM"},
    {MediaType, "ZIP Disk", "Zip"},
    {MediaType, "WORM Disk", "WORM"},
}};
inline constexpr std::array<Field, 1> importMainFields = {DiskLabel};
// Clear chooses the first medium.
inline constexpr std::array<imports::NewItemValue, 1> newItem = {{{MediaType, 0, {}, false}}};
inline constexpr imports::ImportKind importKind{
    "software",       "items",          SoftwareRecord::length,     revision, deletedMarker, itemFields, importNames,
    importEntryNames, importMainFields, imports::TellicoType::None, {},       newItem,
};

} // namespace software
} // namespace zov
