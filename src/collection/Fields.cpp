// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Fields.h"

#include "collection/StoredText.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace zov {
namespace {

// Moves values in and out of fixed-layout records: a Field gives the offset, at() turns it into a
// pointer, and the typed getters and setters pass little-endian bytes through readLe and writeLe,
// whatever the machine's own byte order. Text is copied as fixed-width bytes padded with blanks,
// and the trim helpers take such padding off again. The caller must pass a record that reaches to
// the end of the field, which at() asserts.
std::uint64_t readLe(const std::uint8_t* p, std::size_t n)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

void writeLe(std::uint8_t* p, std::uint64_t v, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The width is the number of bytes the caller will touch, which the numeric accessors give as 2 or
// 8 rather than field.width. Only the assert reads it, hence the attribute for builds without
// asserts.
const std::uint8_t* at(ConstBytes record, const Field& field, [[maybe_unused]] std::size_t width)
{
    assert(field.offset + width <= record.size());
    return record.data() + field.offset;
}

std::uint8_t* at(Bytes record, const Field& field, [[maybe_unused]] std::size_t width)
{
    assert(field.offset + width <= record.size());
    return record.data() + field.offset;
}

} // namespace

std::string getText(ConstBytes record, const Field& field)
{
    const auto* p = at(record, field, field.width);
    return std::string(reinterpret_cast<const char*>(p), field.width);
}

void setText(Bytes record, const Field& field, std::string_view text)
{
    auto* p = at(record, field, field.width);
    const std::size_t n = std::min(text.size(), field.width);
    if (n > 0) // an empty view may have no bytes at all to copy from
        std::memcpy(p, text.data(), n);
    // Every byte of the field is overwritten, so nothing of a longer earlier text stays behind:
    // "AB" in a width of 5 copies 2 bytes and pads 3.
    std::memset(p + n, ' ', field.width - n);
}

void setText(Bytes record, const Field& field, std::string_view text, TextEncoding encoding)
{
    setText(record, field, text.substr(0, stored::fittingLength(text, field.width, encoding)));
}

std::int16_t readInt16(const std::uint8_t* p)
{
    // The step through uint16_t drops the upper bytes before the sign is taken: FF FF reads as
    // 0xFFFF and becomes -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(readLe(p, 2)));
}

void writeInt16(std::uint8_t* p, std::int16_t value)
{
    writeLe(p, static_cast<std::uint16_t>(value), 2);
}

std::int16_t getInteger(ConstBytes record, const Field& field)
{
    return readInt16(at(record, field, 2));
}

void setInteger(Bytes record, const Field& field, std::int16_t value)
{
    writeInt16(at(record, field, 2), value);
}

std::int64_t getCurrency(ConstBytes record, const Field& field)
{
    return static_cast<std::int64_t>(readLe(at(record, field, 8), 8));
}

void setCurrency(Bytes record, const Field& field, std::int64_t value)
{
    writeLe(at(record, field, 8), static_cast<std::uint64_t>(value), 8);
}

double getDouble(ConstBytes record, const Field& field)
{
    // The eight bytes are the double's bit pattern; a static_cast would convert the integer's
    // value instead.
    return std::bit_cast<double>(readLe(at(record, field, 8), 8));
}

void setDouble(Bytes record, const Field& field, double value)
{
    writeLe(at(record, field, 8), std::bit_cast<std::uint64_t>(value), 8);
}

std::string_view trimRight(std::string_view s)
{
    const auto end = s.find_last_not_of(' ');
    // Empty or all-blank text finds nothing and gives an empty view. The result points into the
    // caller's text, which must outlive it.
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view trimLeft(std::string_view s)
{
    const auto begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view() : s.substr(begin);
}

std::string_view trim(std::string_view s)
{
    return trimLeft(trimRight(s));
}

std::string fixedWidth(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

} // namespace zov
