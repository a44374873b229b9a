// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Numbers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zov;

namespace {

// Checks both directions between numbers and text: writing plain numbers and currency amounts
// scaled by 10 000, and reading numbers from typed text. The leading-number readers take what they
// can from the start of a text, whereas goToAnswer needs the whole text to be a number within a
// count. Halves round to even in the currency, sixteen-bit and go-to cases.
TEST(NumberText, BlankBeforeWhatIsNotNegative)
{
    EXPECT_EQ(numberText(std::int64_t{5}), " 5");
    EXPECT_EQ(numberText(std::int64_t{-3}), "-3");
    EXPECT_EQ(numberText(std::int64_t{0}), " 0");
    EXPECT_EQ(currencyText(125000), " 12.5");
    EXPECT_EQ(currencyText(-5000), "-0.5");
    EXPECT_EQ(currencyText(10000), " 1");
    EXPECT_EQ(currencyText(1), " 0.0001");
    EXPECT_EQ(trimmedCurrencyText(125000), "12.5");
    EXPECT_EQ(trimmedCurrencyText(INT64_MIN), "-922337203685477.5808");
    EXPECT_EQ(numberText(1234567.0), " 1234567");
    EXPECT_EQ(trimmedNumberText(2.5), "2.5");
}

// The export's quick writing of an amount is the same text as the general one:
// every fraction, the edges of the narrower division and of the type.
TEST(NumberText, WrittenCurrencyIsTheTrimmedText)
{
    // UINT32_MAX * 10000 has the largest whole part that fits 32 bits, 4294967295; the two values
    // built from UINT32_MAX + 1 need a wider one. INT64_MIN stands apart because its magnitude
    // does not fit the signed type.
    std::vector<std::int64_t> values = {0,
                                        INT64_MIN,
                                        INT64_MAX,
                                        INT64_MIN + 1,
                                        std::int64_t{UINT32_MAX} * 10000,
                                        std::int64_t{UINT32_MAX} * 10000 + 9999,
                                        (std::int64_t{UINT32_MAX} + 1) * 10000,
                                        -(std::int64_t{UINT32_MAX} + 1) * 10000 - 1};
    // Both signs of each fraction are tried. With a whole part of 0, as in -5000 for "-0.5", the
    // minus cannot come from the whole part.
    for (std::int64_t f = 0; f < 10000; ++f)
        for (std::int64_t whole : {std::int64_t{0}, std::int64_t{7}, std::int64_t{123456789012}})
            values.insert(values.end(), {whole * 10000 + f, -(whole * 10000 + f)});
    for (std::int64_t v : values) {
        // The longest text, that of INT64_MIN, takes 21 characters. The result of the writer marks
        // where the text ends, so the comparison needs no terminator.
        char text[48];
        ASSERT_EQ(std::string(text, writeTrimmedCurrencyText(text, v)), trimmedCurrencyText(v)) << v;
    }
}

TEST(LeadingNumber, ReadsWhatTheTextBeginsWith)
{
    // Blanks are skipped even between digits, so " 1 2" reads as 12, but a comma ends the number.
    // Currency is rounded to a ten-thousandth: 0.00005 is half a unit and gives 0, 0.00015 is one
    // and a half and gives 2.
    struct
    {
        const char* text;
        double value;
        std::int64_t currency;
    } cases[] = {
        {"12,50", 12, 120000},   {"abc", 0, 0},           {"", 0, 0},
        {"12.5", 12.5, 125000},  {" 1 2", 12, 120000},    {"-3.25x", -3.25, -32500},
        {".5", 0.5, 5000},       {"1e2", 100, 1000000},   {"12.5.6", 12.5, 125000},
        {"0.00005", 0.00005, 0}, {"0.00015", 0.00015, 2}, {"0.000151", 0.000151, 2},
        {"+7", 7, 70000},        {"1e", 1, 10000},        {"$5", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
        EXPECT_EQ(leadingCurrency(c.text), c.currency) << c.text;
    }
    EXPECT_EQ(leadingCurrency("922337203685477.5807"), INT64_MAX);
    EXPECT_EQ(leadingCurrency("-922337203685477.5808"), INT64_MIN);
    // One unit above INT64_MAX is refused, not clamped.
    EXPECT_EQ(leadingCurrency("922337203685477.5808"), std::nullopt);
    EXPECT_EQ(leadingCurrency("1e300"), std::nullopt);
}

TEST(LeadingNumber, AWholeSixteenBitNumberRoundsHalvesToEvenAndRefusesWhatDoesNotFit)
{
    // An empty value means out of range, not unreadable: "abc" gives 0. The range is checked after
    // rounding, so "32767.5" becomes 32768 and is refused, while "-32768.5" goes to the even
    // -32768 and fits.
    struct
    {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"19.99", 20},
        {"18.5", 18},
        {"19.5", 20},
        {"18.500001", 19},
        {"-2.5", -2},
        {"-0.4", 0},
        {"abc", 0},
        {"", 0},
        {"12 dollars", 12},
        {"1e3", 1000},
        {"25e-1", 2},
        {"32767.4", 32767},
        {"32767.5", {}},
        {"-32768.5", -32768},
        {"-32768.6", {}},
        {"32768", {}},
        {"1e30", {}},
        {"99999999999999999999999", {}},
        {"0.00000000000000000000001", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingWholeNumber(c.text), c.value) << c.text;
}

TEST(GoToAnswer, RoundedHalvesToEvenWithinTheCount)
{
    // Rounding comes before the check against 1 to 5: "0.5" becomes 0 and is refused, "1.5"
    // becomes 2. Blanks around the number are allowed, other trailing text is not.
    struct
    {
        const char* text;
        std::optional<int> item;
    } cases[] = {
        {"1", 1},
        {"5", 5},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"2x", std::nullopt},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", std::nullopt},
        {"1.5", 2},
        {" 3 ", 3},
        {"-1", std::nullopt},
        {"1e0", 1},
        {"4.49", 4},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goToAnswer(c.text, 5), c.item) << '"' << c.text << '"';
}

TEST(Labels, DateAndRecordLabel)
{
    // The arguments run year, month, day, though the text starts with the month.
    EXPECT_EQ(monthDayYear(1999, 3, 5), "03-05-1999");
    EXPECT_EQ(recordLabel(3, 10), "Record #: 3 Of 10");
    EXPECT_EQ(recordLabel(3, 12, LabelForm::Plain), "Record # 3 of 12");
    EXPECT_EQ(recordLabel(3, 12, LabelForm::Colon), "Record #: 3 of 12");
}

} // namespace
