// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, CountsTheCharactersThatBecameAQuestionMark)
{
    const struct
    {
        const char* utf8;
        const char* stored;
        std::size_t unheld;
    } cases[] = {
        {"plain", "plain", 0},
        {"What?", "What?", 0},                           // a question mark of its own is no loss
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80", 0}, // é and € are held
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "?\xF3"
         "d?",
         2},                        // Łódź
        {"\xE6\x97\xA5?", "??", 1}, // 日 and a question mark
        {"x\x81y", "x?y", 1},       // a byte that is no UTF-8
    };
    for (const auto& c : cases) {
        std::size_t unheld = 99;
        EXPECT_EQ(zov::cp1252::fromUtf8(c.utf8, unheld), c.stored) << c.utf8;
        EXPECT_EQ(unheld, c.unheld) << c.utf8;
    }
    EXPECT_TRUE(zov::cp1252::holds(U'\u20AC'));
    EXPECT_FALSE(zov::cp1252::holds(U'\u0141'));
}

} // namespace
