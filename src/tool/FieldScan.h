// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zov::tool {

// A stored text of 16 to 128 bytes, nearly every width there is, seen whole
// in a few 16-byte loads: its size without trailing blanks, and whether all
// of that is plain ASCII the export writes as it is. Other widths, and
// machines without SSE2, take the general path (known() false).
struct FieldScan
{
    std::size_t size = 0;
    bool plain = false;
    bool known = false;
};

// What a CSV field must change: a double quote, a NUL, a byte from 0x80.
struct CsvSpecial
{
#ifdef __SSE2__
    static __m128i of(__m128i v)
    {
        return _mm_or_si128(
            v, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_setzero_si128())));
    }
#endif
};

// What a JSON string must change: control characters, '"', '\\', DEL and,
// for the conversion, every byte from 0x80. As signed bytes, those from
// 0x80 and the control characters are all below a blank.
struct JsonSpecial
{
#ifdef __SSE2__
    static __m128i of(__m128i v)
    {
        return _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
    }
#endif
};

template <class Special> FieldScan scanField(const char* text, std::size_t width)
{
    FieldScan scan;
#ifdef __SSE2__
    if (width < 16 || width > 128)
        return scan;
    // Everything after the last byte that is no blank is blanks: a byte to
    // change can only be among the rest, and a test of the whole field tells.
    const __m128i blank = _mm_set1_epi8(' ');
    __m128i special = _mm_setzero_si128();
    const auto take = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const auto written = static_cast<std::uint32_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)) & 0xFFFF);
        special = _mm_or_si128(special, Special::of(v));
        // The loads go forwards: the last one with a byte that is no blank ends the text.
        if (written != 0)
            scan.size = at + 32 - static_cast<std::size_t>(std::countl_zero(written));
    };
    std::size_t at = 0;
    for (; at + 16 <= width; at += 16)
        take(at);
    // The last bytes in a load that ends where the field does.
    if (at < width)
        take(width - 16);
    scan.plain = _mm_movemask_epi8(special) == 0;
    scan.known = true;
#else
    (void)text;
    (void)width;
#endif
    return scan;
}

// The whole of a field that scanField() knew, copied in the same 16-byte
// pieces: no call for a size the compiler cannot see.
inline char* copyField(char* out, const char* text, std::size_t width)
{
#ifdef __SSE2__
    std::size_t at = 0;
    for (; at + 16 <= width; at += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)));
    if (at < width)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + width - 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + width - 16)));
#else
    std::memcpy(out, text, width);
#endif
    return out;
}

} // namespace zov::tool
