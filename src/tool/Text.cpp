// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Text.h"

#include "collection/Cp1252.h"
#include "collection/StoredText.h"
#include "print/StoredText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zov::tool {

std::string printable(std::string_view stored, TextEncoding encoding)
{
    std::string out;
    for (char ch : zov::stored::toUtf8(stored, encoding)) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {

bool needsEscape(unsigned char u)
{
    return u < 0x20 || u == '"' || u == '\\' || u == 0x7F;
}

// Whether any of eight bytes needs an escape. A byte from 0x80 (UTF-8) never
// does; a borrow can only spread from a byte that does, so the answer is exact.
bool anyNeedsEscape(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto anyZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    // A byte below 0x20 borrows into its high bit: 0x1F - 0x20 gives 0xFF, while 0x20 gives 0. The
    // ~word drops bytes whose high bit was already set. For the single characters, XOR turns a
    // match into zero, which anyZero finds in the same way.
    const std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    return (below | anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\')) | anyZero(word ^ (ones * 0x7F))) != 0;
}

} // namespace

namespace {

char* writeEscape(char* out, unsigned char u)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    *out++ = '\\';
    switch (u) {
    case '"':
    case '\\':
        *out++ = static_cast<char>(u);
        break;
    case '\n':
        *out++ = 'n';
        break;
    case '\r':
        *out++ = 'r';
        break;
    case '\t':
        *out++ = 't';
        break;
    default:
        out = std::copy_n("u00", 3, out);
        *out++ = hex[u >> 4];
        *out++ = hex[u & 15];
    }
    return out;
}

void appendEscape(std::string& out, unsigned char u)
{
    char text[8];
    out.append(text, writeEscape(text, u));
}

// The index of the first byte from `i` on that needs an escape, or, where
// `high` is set, that is from 0x80; the size of the text where none does.
// Found eight bytes at a time: a description is 20 000 characters, and a
// collection's export millions.
std::size_t nextSpecial(std::string_view text, std::size_t i, bool high)
{
    constexpr std::uint64_t highs = 0x8080808080808080ull;
#ifdef __SSE2__
    // Sixteen at a time where every byte from 0x80 stops the scan: as signed
    // bytes, those and the control characters are all below a blank.
    if (high) {
        const __m128i blank = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                      del = _mm_set1_epi8(0x7F);
        for (; i + 16 <= text.size(); i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, quote)),
                                                 _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, del)));
            if (const int mask = _mm_movemask_epi8(special); mask != 0)
                return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (anyNeedsEscape(word) || (high && (word & highs) != 0))
            break;
    }
    for (; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (needsEscape(u) || (high && u >= 0x80))
            return i;
    }
    return i;
}

} // namespace

void appendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = nextSpecial(utf8, 0, false); i < utf8.size(); i = nextSpecial(utf8, i + 1, false)) {
        out.append(utf8, run, i - run);
        run = i + 1;
        appendEscape(out, static_cast<unsigned char>(utf8[i]));
    }
    out.append(utf8, run, utf8.size() - run);
    out += '"';
}

void appendJsonText(std::string& out, std::string_view stored, TextEncoding encoding)
{
    const std::size_t at = out.size();
    out.resize(at + jsonTextRoom(stored.size()));
    out.resize(static_cast<std::size_t>(writeJsonText(out.data() + at, stored, encoding) - out.data()));
}

char* writeJsonText(char* out, std::string_view stored, TextEncoding encoding)
{
    const bool utf8 = encoding == TextEncoding::Utf8;
    const auto put = [&out](const char* from, std::size_t n) {
        std::memcpy(out, from, n);
        out += n;
    };
    // One pass converts and escapes the text up to its NUL; the blanks that
    // end it can only be in the last run, after every character it changed.
    // The padding of a field is passed over first, from its end: a NUL, if
    // the field holds one, is then still in what is left.
    stored = withoutTrailingSpaces(stored);
    *out++ = '"';
    std::size_t run = 0, i = nextSpecial(stored, 0, true);
    for (; i < stored.size() && stored[i] != '\0'; i = nextSpecial(stored, i + 1, true)) {
        const auto u = static_cast<unsigned char>(stored[i]);
        // A character of a UTF-8 field stays in the run as it is.
        if (utf8 && u >= 0x80) {
            // A run of them, as other scripts bring, is passed over at once.
            const std::size_t from = i;
            for (std::size_t whole; i < stored.size() && static_cast<unsigned char>(stored[i]) >= 0x80 &&
                                    (whole = unicode::wholeLength(stored, i)) > 0;)
                i += whole;
            if (i > from) {
                --i; // the scan goes on after the character before it
                continue;
            }
        }
        put(stored.data() + run, i - run);
        run = i + 1;
        if (u >= 0x80) {
            const std::string_view c = cp1252::utf8Of(u);
            put(c.data(), c.size());
        } else {
            out = writeEscape(out, u);
        }
    }
    // Only a NUL leaves blanks before it; the text's own end has none.
    std::string_view last = stored.substr(run, i - run);
    if (i < stored.size())
        last = withoutTrailingSpaces(last);
    put(last.data(), last.size());
    *out++ = '"';
    return out;
}

char* writeJsonDouble(char* out, double value)
{
    if (!std::isfinite(value))
        return std::copy_n("null", 4, out);
    // A whole number of fewer than 16 digits (a file's size) is its digits,
    // unless five or more zeros end it: then the exponent form can be shorter.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        if (const auto whole = static_cast<std::int64_t>(value); whole % 100000 != 0)
            return std::to_chars(out, out + jsonDoubleRoom, whole).ptr;
    }
    return std::to_chars(out, out + jsonDoubleRoom, value).ptr;
}

std::string jsonDouble(double value)
{
    char text[jsonDoubleRoom];
    return std::string(text, writeJsonDouble(text, value));
}

} // namespace zov::tool
