// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemFields.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

using namespace zov;

namespace {

// Checks how prices become text, first by handing scaled amounts straight to moneyText, then by
// reading them out of record bytes through shownText. money() supplies the style for both, with
// moneyForm set and the three separators replaceable; a default ShowStyle gives plain number text
// instead.
ShowStyle money(std::string point = ".", std::string group = ",", std::string minus = "-")
{
    ShowStyle s;
    s.moneyForm = true;
    s.decimalPoint = std::move(point);
    s.groupSeparator = std::move(group);
    s.minusSign = std::move(minus);
    return s;
}

TEST(MoneyText, TwoDecimalsGroupedDigitsAndHalvesToEven)
{
    const struct
    {
        // One cent is 100 of these units, so 1250 is 12.5 cents and rounds to 12, while 1350 is
        // 13.5 and rounds to 14.
        std::int64_t scaled; // amount x 10 000
        const char* shown;
    } cases[] = {
        {0, "0.00"},
        {125000, "12.50"},
        {1000000, "100.00"},
        {12500, "1.25"},
        {12345000, "1,234.50"},
        {9999999990000, "999,999,999.00"},
        {10000000000000, "1,000,000,000.00"},
        {1250, "0.12"}, // a half rounds to the even cent
        {1350, "0.14"},
        {1251, "0.13"},
        {-12345, "-1.23"},
        {-4, "0.00"}, // no minus before nothing
        {-50, "0.00"},
        {-51, "-0.01"},
        {INT64_MIN, "-922,337,203,685,477.58"},
        {INT64_MAX, "922,337,203,685,477.58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moneyText(c.scaled, money()), c.shown) << c.scaled;
    EXPECT_EQ(moneyText(-12345000, money(",", ".")), "-1.234,50");
    EXPECT_EQ(moneyText(12345000, money(".", "")), "1234.50");
    // The literal is split because a hex escape takes in each hex digit that follows: "\x961"
    // would be read as one escape.
    EXPECT_EQ(moneyText(-12345000, money(",", "\xa0", "\x96")), "\x96"
                                                                "1\xa0"
                                                                "234,50");
}

TEST(MoneyText, OnlyTheWindowsTablesShowIt)
{
    // A Currency amount at 0 and whole units (the software kind) at 8, little-endian.
    std::array<std::uint8_t, 10> record{0x48, 0xE8, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19, 0x00}; // 125000; 25
    const ItemField currency{Field{"Price", 0, 8, FieldType::Currency}, 1, Shown::Price};
    // A whole number has no scale of its own, so the stored 25 must still come out as 25.00.
    const ItemField whole{Field{"Price", 8, 2, FieldType::Integer}, 1, Shown::Price};
    EXPECT_EQ(shownText(currency, record, money()), "12.50");
    EXPECT_EQ(shownText(whole, record, money()), "25.00");
    // Everything else keeps number text: the tool, the imports' previews.
    EXPECT_EQ(shownText(currency, record, {}), "12.5");
    EXPECT_EQ(shownText(whole, record, {}), "25");
    // Ordering uses the scaled integer, whatever the style shows.
    EXPECT_EQ(orderNumber(currency, record), 125000);
}

} // namespace
