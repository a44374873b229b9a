// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zov {

enum class TextEncoding : std::uint8_t;

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

enum class FieldType
{
    Text,
    Integer,  // 16-bit signed
    Currency, // 64-bit signed, amount x 10 000
    Double,
    Date, // Double: days since 30 December 1899
};

// One named field of a record layout. Each kind declares its layout once as a
// table of these and every reader and writer goes through it.
struct Field
{
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldType type;

    // Element i of an array of equal fields that starts with this one.
    constexpr Field element(std::size_t i) const { return {name, offset + i * width, width, type}; }
};

// Text: exactly width bytes of Windows-1252; stored left-justified, cut to the
// width or padded with blanks. Reading gives every byte as stored.
std::string getText(ConstBytes record, const Field& field);
// The same bytes without a copy, for the tests run on every item of a scan.
inline std::string_view textView(ConstBytes record, const Field& field)
{
    return {reinterpret_cast<const char*>(record.data() + field.offset), field.width};
}
void setText(Bytes record, const Field& field, std::string_view text);
// The same in a collection's encoding: cut to whole characters (UTF-8 never
// loses half a character), then blank-padded.
void setText(Bytes record, const Field& field, std::string_view text, TextEncoding encoding);

std::int16_t getInteger(ConstBytes record, const Field& field);
void setInteger(Bytes record, const Field& field, std::int16_t value);

std::int64_t getCurrency(ConstBytes record, const Field& field);
void setCurrency(Bytes record, const Field& field, std::int64_t value);

double getDouble(ConstBytes record, const Field& field);
void setDouble(Bytes record, const Field& field, double value);

// The raw little-endian helpers the header record uses as well.
std::int16_t readInt16(const std::uint8_t* p);
void writeInt16(std::uint8_t* p, std::int16_t value);

// Text helpers used wherever a stored value is shown or compared.
std::string_view trimRight(std::string_view s);
std::string_view trimLeft(std::string_view s);
std::string_view trim(std::string_view s);
// Cut or blank-pad to exactly width characters.
std::string fixedWidth(std::string_view text, std::size_t width);

} // namespace zov
