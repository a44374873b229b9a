// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// Stored text as the printouts and the export read it, without copies.
namespace zov {

// The stored bytes of a text field.
inline std::string_view storedText(ConstBytes record, const Field& field)
{
    return std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width);
}

inline constexpr std::array<char, 1024> blankBlock = [] {
    std::array<char, 1024> block{};
    block.fill(' ');
    return block;
}();

// The length of a long text without the whole blocks of blanks that end it,
// by the library's widest compare: a description field holds up to 20 000
// blanks. Kept apart so that trimming a short field stays inline.
[[gnu::noinline]] inline std::size_t withoutBlankBlocks(std::string_view text)
{
    std::size_t end = text.size();
    while (end >= blankBlock.size() &&
           std::memcmp(text.data() + end - blankBlock.size(), blankBlock.data(), blankBlock.size()) == 0)
        end -= blankBlock.size();
    return end;
}

// A text without its trailing spaces. Stored fields and spool pages are
// mostly the blanks that pad them, so these are skipped eight at a time.
[[gnu::always_inline]] inline std::string_view withoutTrailingSpaces(std::string_view text)
{
    constexpr std::uint64_t blanks = 0x2020202020202020ull;
    std::size_t end = text.size() >= blankBlock.size() ? withoutBlankBlocks(text) : text.size();
    // A spool page ends in thousands of them: 32 at a time next.
    while (end >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, text.data() + end - 32, 32);
        if (((w[0] ^ blanks) | (w[1] ^ blanks) | (w[2] ^ blanks) | (w[3] ^ blanks)) != 0)
            break;
        end -= 32;
    }
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + end - 8, 8);
        const std::uint64_t differs = word ^ blanks;
        if (differs != 0 && std::endian::native == std::endian::little) {
            // The word's last character is its highest byte: the blanks that
            // end it are the zero bytes at the top of `differs`.
            return text.substr(0, end - static_cast<std::size_t>(std::countl_zero(differs)) / 8);
        }
        if (differs != 0)
            break;
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

} // namespace zov
