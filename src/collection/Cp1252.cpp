// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"

#include "collection/StoredText.h"

#include <algorithm>
#include <array>

namespace zov::cp1252 {
namespace {

// Code points of bytes 0x80..0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 control of the same value, so they survive a round
// trip through the windows unchanged.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80..0x9F need the table; elsewhere a Windows-1252 byte equals its code point, so 0xE9
// gives U+00E9 while 0x80 gives high[0], U+20AC.
char32_t codePoint(std::uint8_t b)
{
    if (b >= 0x80 && b < 0xA0)
        return high[b - 0x80];
    return b;
}

// The reverse of codePoint(). '?' is both a real result and the sign of failure, so a caller that
// must tell them apart has to look at `cp` as well.
char toByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // U+20AC is found at index 0 and becomes 0x80. A C1 control is found only where the table maps
    // a byte to itself: U+0081 gives 0x81, but U+0085 gives '?', as byte 0x85 stands for U+2026.
    for (std::size_t i = 0; i < high.size(); ++i) {
        if (high[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

bool holds(char32_t cp)
{
    return cp == '?' || toByte(cp) != '?';
}

std::string fromUtf8(std::string_view utf8)
{
    std::size_t unheld = 0;
    return fromUtf8(utf8, unheld);
}

// Replaces what it cannot convert with '?' and goes on. `unheld` starts again from zero at each
// call and counts those replacements, not question marks that were in the text.
std::string fromUtf8(std::string_view utf8, std::size_t& unheld)
{
    unheld = 0;
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out += '?';
            ++unheld;
            ++i;
            continue;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 through 0x82 to 0x20AC,
        // which is stored as 0x80.
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<std::uint8_t>(utf8[j]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
        }
        const char byte = valid ? toByte(cp) : '?';
        unheld += !valid || (byte == '?' && cp != '?') ? 1 : 0;
        out += byte;
        i = valid ? j : i + 1;
    }
    return out;
}

// The view points into a table built on the first call and kept until the program ends, so it may
// be held on to. It is not null-terminated; its size tells where the character ends within its
// four-byte slot.
std::string_view utf8Of(std::uint8_t byte)
{
    struct Table
    {
        std::array<char, 256 * 4> bytes{};
        std::array<std::uint8_t, 256> sizes{};
    };
    static const Table table = [] {
        Table t;
        for (int c = 0; c < 256; ++c) {
            std::string one;
            unicode::appendUtf8(one, codePoint(static_cast<std::uint8_t>(c)));
            std::copy(one.begin(), one.end(), t.bytes.begin() + c * 4);
            t.sizes[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(one.size());
        }
        return t;
    }();
    return {table.bytes.data() + byte * 4, table.sizes[byte]};
}

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        unicode::appendUtf8(out, codePoint(static_cast<std::uint8_t>(c)));
    return out;
}

std::uint8_t upper(std::uint8_t c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint8_t>(c - 0x20);
    // 0xF7 is the division sign; subtracting 0x20 would turn it into the multiplication sign,
    // 0xD7. 0xFF is handled below because the same step would give 0xDF, the sharp s.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<std::uint8_t>(c - 0x20);
    switch (c) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

// Bytes that pass as UTF-8 are returned unchanged, even if they were meant as Windows-1252: C3 A9
// stays one é. A lone E9 is not UTF-8 and is converted to C3 A9.
std::string guessedToUtf8(std::string_view bytes)
{
    return unicode::isUtf8(bytes) ? std::string(bytes) : toUtf8(bytes);
}

const std::array<std::uint8_t, 256>& upperTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = upper(static_cast<std::uint8_t>(c));
        return t;
    }();
    return table;
}

// An empty entry means the table has no replacement for that byte, as with digits and the letters
// a to z. A replacement can be two characters, so folded text may be longer than its source.
const std::array<std::string_view, 256>& foldTable()
{
    static const std::array<std::string_view, 256> table = [] {
        std::array<std::string_view, 256> t{};
        static constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
        for (int c = 'A'; c <= 'Z'; ++c)
            t[static_cast<std::size_t>(c)] = lower.substr(static_cast<std::size_t>(c - 'A'), 1);
        auto set = [&t](int from, int to, std::string_view s) {
            for (int c = from; c <= to; ++c)
                t[static_cast<std::size_t>(c)] = s;
        };
        set(0x83, 0x83, "f");
        set(0x8A, 0x8A, "s");
        set(0x8C, 0x8C, "oe");
        set(0x8E, 0x8E, "z");
        set(0x9A, 0x9A, "s");
        set(0x9C, 0x9C, "oe");
        set(0x9E, 0x9E, "z");
        set(0x9F, 0x9F, "y");
        // Capitals and small letters lie 0x20 apart, so one list serves both: 0xC9 and 0xE9 both
        // fold to "e". Offset 0x17 is left out because it holds the multiplication and division
        // signs, and 0x1F is set separately because 0xDF and 0xFF are different letters.
        for (int base : {0xC0, 0xE0}) {
            set(base + 0x00, base + 0x05, "a");
            set(base + 0x06, base + 0x06, "ae");
            set(base + 0x07, base + 0x07, "c");
            set(base + 0x08, base + 0x0B, "e");
            set(base + 0x0C, base + 0x0F, "i");
            set(base + 0x10, base + 0x10, "d");
            set(base + 0x11, base + 0x11, "n");
            set(base + 0x12, base + 0x16, "o");
            set(base + 0x18, base + 0x18, "o");
            set(base + 0x19, base + 0x1C, "u");
            set(base + 0x1D, base + 0x1D, "y");
            set(base + 0x1E, base + 0x1E, "th");
        }
        set(0xDF, 0xDF, "ss");
        set(0xFF, 0xFF, "y");
        return t;
    }();
    return table;
}

} // namespace zov::cp1252
