// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Utf8.h"

#include <cstdint>
#include <cstring>

namespace zov::imports::utf8 {
namespace {

// The code point at `i` and the bytes it takes; 0 bytes when none starts there.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n = 0;
    char32_t least = 0;
    // C0 and C1 are left out because they could only start overlong forms; a continuation byte
    // starts nothing either.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (s.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // `least` catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

bool valid(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII pass eight at a time: most files are nearly all ASCII.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // Any byte with its high bit set ends the run; one character is then decoded and the
            // fast loop tried again.
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        // The run may end exactly at the end, where decode() would have no byte to read.
        if (i >= bytes.size())
            break;
        char32_t cp = 0;
        const std::size_t n = decode(bytes, i, cp);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Needs `i` below the size. A bad sequence costs one byte, so a loop always advances: E2 82 41
// gives U+FFFD twice, then 'A'.
char32_t next(std::string_view text, std::size_t& i)
{
    char32_t cp = 0;
    const std::size_t n = decode(text, i, cp);
    if (n == 0) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

// The value picks the shortest form: 0xE9 becomes C3 A9.
void append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace zov::imports::utf8
