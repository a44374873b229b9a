// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Fields.h"

#include "collection/Cp1252.h"
#include "support/Files.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;

namespace {

// Checks how typed fields are stored at fixed offsets within a record, and how text is turned into
// code page 1252 and back. Each field gives an offset, a length and a type, and the setters and
// getters work on the record bytes through it. Tests set a value, compare the raw bytes, then read
// it back.
constexpr Field text50{"Text", 4, 50, FieldType::Text};
constexpr Field integer{"Integer", 0, 2, FieldType::Integer};
constexpr Field currency{"Currency", 2, 8, FieldType::Currency};
// A date is stored as a double, so this field serves the double accessors.
constexpr Field dbl{"Double", 10, 8, FieldType::Date};

TEST(Fields, TextIsCutOrBlankPaddedAndReadWhole)
{
    // The text field covers bytes 4 to 53, which leaves bytes 3 and 54 as neighbours that must
    // stay zero.
    ByteVector rec(60, 0);
    setText(rec, text50, "Beatles");
    EXPECT_EQ(test::slice(rec, 4, 50), test::bytesOf("Beatles" + std::string(43, ' ')));
    EXPECT_EQ(getText(rec, text50), "Beatles" + std::string(43, ' '));
    EXPECT_EQ(rec[3], 0); // neighbours untouched
    EXPECT_EQ(rec[54], 0);

    // Ten characters too many: the first 50 fill the field and the rest must not spill into byte
    // 54.
    const std::string sixty = std::string(50, 'a') + "bcdefghijk";
    setText(rec, text50, sixty);
    EXPECT_EQ(getText(rec, text50), std::string(50, 'a'));
    EXPECT_EQ(rec[54], 0);
}

TEST(Fields, NumbersAreLittleEndian)
{
    ByteVector rec(20, 0);
    setInteger(rec, integer, -1);
    setCurrency(rec, currency, 125000); // 12.5
    setDouble(rec, dbl, 29221.0);       // 1 January 1980
    EXPECT_EQ(test::slice(rec, 0, 2), (ByteVector{0xFF, 0xFF}));
    EXPECT_EQ(test::slice(rec, 2, 8), (ByteVector{0x48, 0xE8, 0x01, 0, 0, 0, 0, 0}));
    EXPECT_EQ(test::slice(rec, 10, 8), (ByteVector{0, 0, 0, 0, 0x40, 0x89, 0xDC, 0x40}));
    EXPECT_EQ(getInteger(rec, integer), -1);
    EXPECT_EQ(getCurrency(rec, currency), 125000);
    EXPECT_EQ(getDouble(rec, dbl), 29221.0);

    // Two different bytes show the order, which the two equal bytes of -1 could not.
    setInteger(rec, integer, 0x1234);
    setCurrency(rec, currency, -10000);
    EXPECT_EQ(test::slice(rec, 0, 2), (ByteVector{0x34, 0x12}));
    // The sign fills all eight bytes: -10000 ends in D8F0, preceded by FF bytes.
    EXPECT_EQ(test::slice(rec, 2, 8), (ByteVector{0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Fields, ArraysAreConsecutiveFields)
{
    constexpr Field songs{"Song", 10, 5, FieldType::Text};
    ByteVector rec(30, 0);
    // Elements count from 0: 10 + 2 * 5 = 20.
    setText(rec, songs.element(2), "xy");
    EXPECT_EQ(test::slice(rec, 20, 5), test::bytesOf("xy   "));
}

TEST(Cp1252, RoundTripsEveryByteAndReplacesTheRest)
{
    std::string all;
    // Starts at 1, leaving out the zero byte. The bytes to which the code page assigns no
    // character must survive the round trip too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x82\xAC caf\xC3\xA9"), "\x80 caf\xE9"); // € café
    EXPECT_EQ(cp1252::fromUtf8("\xE4\xB8\xAD!"), "?!");                      // a CJK character
    EXPECT_EQ(cp1252::fromUtf8("\xC3"), "?");                                // cut short
}

TEST(Cp1252, UpperCase)
{
    EXPECT_EQ(cp1252::upper('a'), 'A');
    EXPECT_EQ(cp1252::upper('Z'), 'Z');
    EXPECT_EQ(cp1252::upper(0xE9), 0xC9); // é
    EXPECT_EQ(cp1252::upper(0xF7), 0xF7); // division sign
    EXPECT_EQ(cp1252::upper(0xDF), 0xDF); // sharp s has no capital of its own
    // Capitals usually lie 0x20 lower, as 0xE9 to 0xC9, but here that would give 0xDF, the sharp
    // s.
    EXPECT_EQ(cp1252::upper(0xFF), 0x9F); // ÿ
    EXPECT_EQ(cp1252::upper('1'), '1');
}

} // namespace
