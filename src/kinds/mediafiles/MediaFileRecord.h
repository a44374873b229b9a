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

// One file on disk of a wave, MIDI, graphic or MP3 collection: 328 bytes,
// records 2 and on of a .WKX, .IKX, .GKX or .MKP file.
struct MediaFileRecord
{
    static constexpr std::size_t length = 328;
    std::array<std::uint8_t, length> bytes{};

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

namespace mediafiles {

inline constexpr std::int16_t revision = 1;
inline constexpr std::string_view deletedMarker = "DELETED";

inline constexpr Field FileName{"FileName", 0, 64, FieldType::Text};
// The folder that holds the file, without a closing "/" except for the root.
inline constexpr Field Path{"File Path", 64, 128, FieldType::Text};
// Bytes, as the Load found it or the window refreshed it; 0 (from Loads
// that stored no size) is not known.
inline constexpr Field FileSize{"File Size", 192, 8, FieldType::Double};
inline constexpr Field Description{"Description", 200, 128, FieldType::Text};

// What tells the four kinds apart: the window's texts and the Load's filter.
struct SubKind
{
    int number;                       // 1 wave, 2 MIDI, 3 graphic, 4 MP3
    std::string_view captionStart;    // "Wave File Collection ("
    std::string_view loadTitle;       // the Load dialog's title
    std::string_view loadFilter;      // description "|" patterns
    std::string_view moreTypes;       // a second pair the Load's dialog offers: newer types too, or none
    std::string_view listTitleSuffix; // " - WAV File Collection"
    std::string_view searchCaption;   // "Wave Collection Manager"
    bool noFileIsError;               // a Load that finds no file at all says "Error!"
};

inline constexpr std::array<SubKind, 4> subKinds = {{
    {1, "Wave File Collection (", "Wave Collection", "Wave Files (*.WAV)|*.WAV",
     "Wave, FLAC and Ogg Files (*.WAV,*.FLAC,*.OGG)|*.WAV;*.FLAC;*.OGG", " - WAV File Collection",
     "Wave Collection Manager", true},
    {2, "MIDI File Collection (", "MIDI Collection", "MIDI Files (*.MID)|*.MID", "", " - MIDI File Collection",
     "MIDI Collection Manager", true},
    {3, "Graphic File Collection (", "Graphics Collection",
     "Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE",
     "Graphics Files and PNG (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE,*.PNG)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE;*.PNG",
     " - Graphic File Collection", "Graphics Collection Manager", false},
    {4, "MP3 File Collection (", "MPEG Layer3(MP3) Audio Collection", "MPEG Files (*.MP3)|*.MP3",
     "MPEG, FLAC and Ogg Files (*.MP3,*.FLAC,*.OGG)|*.MP3;*.FLAC;*.OGG", " - MP3 File Collection",
     "MP3 Collection Manager", false},
}};

// The sub-kind of that number; a number that names none is taken for wave.
const SubKind& subKind(int number);
// The Load dialog's filter: the sub-kind's own pair first, then the one with
// the newer types where it has one.
std::string loadDialogFilter(const SubKind& kind);

// Stepping and the printout: the file name without trailing blanks is the marker.
bool isDeleted(ConstBytes record);
// A slot Write Data reuses: the file name without blanks at either end is the marker.
bool isReusableSlot(ConstBytes record);
// The record Delete writes: the marker, blank-padded, and zero bytes.
MediaFileRecord deletedRecord();
// The item the Load adds for a file: its name, folder and description cut to
// their fields, and its size.
MediaFileRecord loadedRecord(std::string_view name, std::string_view folder, double size = 0,
                             std::string_view description = {});

// Every field of a file as the item list, the tool and an import name and
// show it, in record order.
inline constexpr std::array<ItemField, 4> itemFields = {{
    {FileName},
    {Path},
    {FileSize, 1, Shown::Number},
    {Description},
}};

// The item list's view of the kind.
inline constexpr TableKind tableKind{itemFields, MediaFileRecord::length, isDeleted};

// What an import matches columns by besides the field names.
inline constexpr std::array<imports::FieldNames, 4> importNames = {{
    {FileName, "File Name|Name|File"},
    {Path, "Path|Folder|Directory|Location"},
    {FileSize, "Size|Bytes"},
    {Description, "Notes|Comments|Comment|Title"},
}};
inline constexpr std::array<Field, 2> importMainFields = {FileName, Path};
inline constexpr imports::ImportKind importKind{
    "media file",
    "files",
    MediaFileRecord::length,
    revision,
    deletedMarker,
    itemFields,
    importNames,
    {},
    importMainFields,
    imports::TellicoType::None,
    {},
    {},
};

} // namespace mediafiles
} // namespace zov
