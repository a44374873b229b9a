// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"
#include "tool/Text.h"

#include <charconv>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One byte at a time, as the JSON export must read it: plain ASCII as it is,
// an escape for a quote, a backslash and a control character, a byte from
// 0x80 as its Windows-1252 character; the text ends at a NUL.
std::string expected(const std::string& plain)
{
    std::string out = "\"";
    for (const char ch : plain) {
        const auto u = static_cast<unsigned char>(ch);
        if (u == 0)
            break;
        if (u == '"' || u == '\\') {
            out += '\\';
            out += ch;
        } else if (u == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", u);
            out += buf;
        } else if (u >= 0x80) {
            out += zov::cp1252::utf8Of(u);
        } else {
            out += ch;
        }
    }
    while (out.size() > 1 && out.back() == ' ')
        out.pop_back();
    return out + "\"";
}

// A byte that needs something, at every place of a text longer than the
// scan's widest step, with blanks after it: each is found where it is.
TEST(JsonText, EachSpecialByteAtEveryPlaceOfALongText)
{
    for (const char special : {'"', '\\', '\n', '\x01', '\x1F', '\x7F', '\x80', '\xE9', '\xFF', '\0'}) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(40, 'a');
            text[at] = special;
            text += std::string(at % 20, ' ');
            if (special == '\0')
                text.replace(at > 0 ? at - 1 : 0, at > 0 ? 1 : 0, " "); // blanks before the NUL go too
            std::string out;
            zov::tool::appendJsonText(out, text, zov::TextEncoding::Windows1252);
            EXPECT_EQ(out, expected(text)) << "byte " << int(static_cast<unsigned char>(special)) << " at " << at;
        }
    }
}

// UTF-8 characters are copied whole at any place; a byte that starts none
// is its Windows-1252 character.
TEST(JsonText, Utf8CharactersWholeAndStrayBytesAtEveryPlace)
{
    for (std::size_t at = 0; at < 36; ++at) {
        std::string text(at, 'b');
        text += "\xC5\x81\xE5\x9D\x82\xF0\x9F\x98\x80\xFF";
        text += std::string(20, 'c') + "   ";
        std::string out;
        zov::tool::appendJsonText(out, text, zov::TextEncoding::Utf8);
        EXPECT_EQ(out, "\"" + std::string(at, 'b') + "\xC5\x81\xE5\x9D\x82\xF0\x9F\x98\x80\xC3\xBF" +
                           std::string(20, 'c') + "\"")
            << at;
    }
}

// Whole numbers take a quicker way to the same shortest text: every count of
// digits and of zeros that end them, either sign, and the first values past it.
TEST(JsonText, WholeNumbersAreTheShortestText)
{
    std::vector<double> values = {0.0, -0.0, 1e15, -1e15, 1e15 - 1, 1e15 + 1, 9007199254740991.0, 0.5, -2.5};
    for (double digits = 1; digits < 1e15; digits = digits * 10 + 7)
        for (double tail = 1; digits * tail < 2e15; tail *= 10)
            values.insert(values.end(), {digits * tail, -digits * tail, digits * tail + 1});
    for (double v : values) {
        char expected[zov::tool::jsonDoubleRoom], written[zov::tool::jsonDoubleRoom];
        const std::string want(expected, std::to_chars(expected, expected + sizeof expected, v).ptr);
        EXPECT_EQ(std::string(written, zov::tool::writeJsonDouble(written, v)), want) << want;
    }
}

} // namespace
