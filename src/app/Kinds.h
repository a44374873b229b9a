// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zov {

enum class Kind
{
    Music,
    Comics,
    Video,
    Software,
    Books,
    Wave,
    Midi,
    Graphic,
    Mp3,
    CompParts,
};

// The ten kinds by their file endings.
struct KindInfo
{
    Kind kind;
    std::string_view ending; // three letters, capitals
    std::size_t recordLength;
    std::int16_t revision; // format revision written into the header
    int subKind;           // for the file-collection window; -1 where none
};

inline constexpr std::array<KindInfo, 10> kinds = {{
    {Kind::Music, "MKX", 2372, 5, -1},
    {Kind::Comics, "CKX", 640, 1, -1},
    {Kind::Video, "VKX", 678, 1, -1},
    {Kind::Software, "SKX", 662, 1, -1},
    {Kind::Books, "BKX", 224, 1, -1},
    {Kind::Wave, "WKX", 328, 1, 1},
    {Kind::Midi, "IKX", 328, 1, 2},
    {Kind::Graphic, "GKX", 328, 1, 3},
    {Kind::Mp3, "MKP", 328, 1, 4},
    {Kind::CompParts, "CKP", 20118, 1, 0},
}};

const KindInfo& kindInfo(Kind kind);

// The kind named by the last three characters of a path, compared in
// capitals; nullptr when they name none.
const KindInfo* kindForPath(std::string_view path);

} // namespace zov
