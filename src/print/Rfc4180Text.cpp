// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Rfc4180Text.h"

#include "collection/Cp1252.h"
#include "print/StoredText.h"

#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zov {
namespace {

// Whether any of eight bytes is a double quote or from 0x80, or with
// `nul` a NUL. Without a byte from 0x80 the zero-byte tests are exact.
bool anySpecial(std::uint64_t word, bool nul)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const std::uint64_t quotes = word ^ (ones * '"');
    const std::uint64_t zeros = nul ? (word - ones) & ~word : 0;
    return ((((quotes - ones) & ~quotes) | zeros | word) & highs) != 0;
}

// The first byte from `i` on that is a double quote, from 0x80 or (with
// `nul`) a NUL; the size of the text where none is. Runs of plain ASCII are
// what a collection brings by the megabyte.
std::size_t nextSpecial(std::string_view text, std::size_t i, bool nul)
{
    const std::size_t n = text.size();
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), zero = _mm_set1_epi8(nul ? 0 : '"');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(v, _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, zero))));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (anySpecial(word, nul))
            break;
    }
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == '"' || (nul && c == 0))
            return i;
    }
    return n;
}

} // namespace

char* writeRfc4180Text(char* out, std::string_view text, TextEncoding encoding, bool untilNul)
{
    const bool utf8 = encoding == TextEncoding::Utf8;
    const auto put = [&out](const char* from, std::size_t n) {
        std::memcpy(out, from, n);
        out += n;
    };
    const std::size_t n = text.size();
    std::size_t run = 0, i = nextSpecial(text, 0, untilNul);
    for (; i < n; i = nextSpecial(text, i, untilNul)) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) {
            // Blanks before the NUL can only be in the last run: every
            // character changed before it is no blank.
            const std::string_view last = withoutTrailingSpaces(text.substr(run, i - run));
            put(last.data(), last.size());
            return out;
        }
        // A character of a UTF-8 field stays in the run as it is: UTF-8
        // never holds a '"' inside one.
        if (utf8 && c >= 0x80) {
            // A run of them, as other scripts bring, is passed over at once.
            const std::size_t from = i;
            for (std::size_t whole;
                 i < n && static_cast<unsigned char>(text[i]) >= 0x80 && (whole = unicode::wholeLength(text, i)) > 0;)
                i += whole;
            if (i > from)
                continue;
        }
        put(text.data() + run, i - run);
        if (c == '"') {
            *out++ = '"';
            *out++ = '"';
        } else {
            const std::string_view u = cp1252::utf8Of(c); // never holds a '"'
            put(u.data(), u.size());
        }
        run = ++i;
    }
    put(text.data() + run, n - run);
    return out;
}

} // namespace zov
