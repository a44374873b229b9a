// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/StoredText.h"

#include "collection/Cp1252.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

namespace {

using zov::TextEncoding;
namespace stored = zov::stored;
namespace unicode = zov::unicode;

TEST(StoredText, RevisionsNameTheEncodingOfEachKind)
{
    EXPECT_EQ(zov::encodingOfRevision(5, 5), TextEncoding::Windows1252);
    EXPECT_EQ(zov::encodingOfRevision(5, 6), TextEncoding::Utf8);
    EXPECT_EQ(zov::encodingOfRevision(1, 2), TextEncoding::Utf8);
    EXPECT_EQ(zov::encodingOfRevision(5, 4), std::nullopt);
    EXPECT_EQ(zov::encodingOfRevision(1, 3), std::nullopt);
    EXPECT_EQ(zov::encodingOf(1, 0), TextEncoding::Windows1252);
    EXPECT_EQ(zov::revisionFor(5, TextEncoding::Utf8), 6);
    EXPECT_EQ(zov::revisionFor(1, TextEncoding::Windows1252), 1);
}

TEST(StoredText, AFieldHoldsWholeCharactersOnly)
{
    // "ab" then a character of 2, 3 or 4 bytes, in fields of every width
    // around its end: the character is stored whole or not at all.
    const struct
    {
        const char* text;
        std::size_t width;
        std::size_t kept;
    } cases[] = {
        {"ab\xC5\x81", 2, 2},          {"ab\xC5\x81", 3, 2},         {"ab\xC5\x81", 4, 4},
        {"ab\xE5\x9D\x82", 3, 2},      {"ab\xE5\x9D\x82", 4, 2},     {"ab\xE5\x9D\x82", 5, 5},
        {"ab\xF0\x9F\x8E\xB5", 3, 2},  {"ab\xF0\x9F\x8E\xB5", 5, 2}, {"ab\xF0\x9F\x8E\xB5", 6, 6},
        {"ab\xF0\x9F\x8E\xB5x", 6, 6}, {"ab\x80\x80\x80\x80", 4, 4}, // stray bytes belong to no character: cut where
                                                                     // asked
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stored::fittingLength(c.text, c.width, TextEncoding::Utf8), c.kept) << c.text << " " << c.width;
        const std::string field = stored::fixedWidth(c.text, c.width, TextEncoding::Utf8);
        EXPECT_EQ(field.size(), c.width);
        EXPECT_EQ(field.substr(c.kept), std::string(c.width - c.kept, ' '));
    }
    EXPECT_EQ(stored::fittingLength("ab\xC5\x81", 3, TextEncoding::Windows1252), 3u);
}

TEST(StoredText, UnicodeTextGoesInAndComesOutAsItIs)
{
    const std::string text = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA \xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80 \xD0\xA8 \xC3\xA9\xE2\x82\xAC";
    std::size_t unheld = 9;
    EXPECT_EQ(stored::fromUtf8(text, TextEncoding::Utf8, unheld), text);
    EXPECT_EQ(unheld, 0u);
    EXPECT_EQ(stored::toUtf8(text, TextEncoding::Utf8), text);
    // Windows-1252 keeps what it can; the rest becomes '?'.
    EXPECT_EQ(stored::fromUtf8("\xC5\x81\xC3\xB3", TextEncoding::Windows1252, unheld), "?\xF3");
    EXPECT_EQ(unheld, 1u);
    // Bytes of no character: a stand-in on the way in, their Windows-1252
    // reading on the way out (another program's byte is not lost).
    EXPECT_EQ(stored::fromUtf8("a\xFF"
                               "b\xC3",
                               TextEncoding::Utf8, unheld),
              "a?b?");
    EXPECT_EQ(unheld, 2u);
    EXPECT_EQ(stored::toUtf8("a\xE9"
                             "b",
                             TextEncoding::Utf8),
              "a\xC3\xA9"
              "b");
    EXPECT_EQ(stored::toUtf8("\xED\xA0\x80", TextEncoding::Utf8), "\xC3\xAD\xC2\xA0\xE2\x82\xAC"); // a surrogate
    EXPECT_FALSE(unicode::isUtf8("\xC0\x80"));                                                     // overlong
}

TEST(StoredText, UpperCaseIsUnicodesSimpleMappingOfEveryCharacter)
{
    // Against Qt's tables, character by character over every plane in use.
    // Qt leaves a character alone whose full upper case is several (ᾀ gives
    // ἈΙ); its simple mapping is the one character Unicode names beside it.
    int special = 0;
    for (char32_t cp = 0; cp < 0x20000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const QString one = QString::fromUcs4(&cp, 1);
        if (QChar::toUpper(cp) == cp && one.toUpper() != one && one.toUpper().size() > one.size()) {
            ++special;
            continue;
        }
        ASSERT_EQ(unicode::simpleUpper(cp), QChar::toUpper(cp)) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_LT(special, 120);
    EXPECT_EQ(unicode::simpleUpper(0x1F80), 0x1F88u);
    EXPECT_EQ(unicode::simpleUpper(0xDF), 0xDFu);
    std::string out;
    stored::appendUpper(out,
                        "\xC5\x82\xC3\xB3"
                        "d\xC5\xBA \xC3\x9F \xD1\x88 x",
                        TextEncoding::Utf8);
    EXPECT_EQ(out, "\xC5\x81\xC3\x93"
                   "D\xC5\xB9 \xC3\x9F \xD0\xA8 X"); // ß has no one-character capital
    out.clear();
    stored::appendUpper(out,
                        "\xE9\x9A"
                        "a",
                        TextEncoding::Windows1252);
    EXPECT_EQ(out, "\xC9\x8A"
                   "A");
}

TEST(StoredText, FoldingDropsCaseAndAccentsOfAnyScript)
{
    const struct
    {
        const char* text;
        const char* fold;
    } cases[] = {
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "lodz"},                           // Łódź
        {"Dvo\xC5\x99\xC3\xA1k", "dvorak"}, // Dvořák
        {"\xCE\x95\xCE\xBB\xCE\xB5\xCF\x85\xCE\xB8\xCE\xB5\xCF\x81\xCE\xAF\xCE\xB1",
         "\xCE\xB5\xCE\xBB\xCE\xB5\xCF\x85\xCE\xB8\xCE\xB5\xCF\x81\xCE\xB9\xCE\xB1"}, // Ελευθερία
        {"\xD0\xA8\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87",
         "\xD1\x88\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87"}, // Шостакович
        {"\xE5\x9D\x82\xE6\x9C\xAC", "\xE5\x9D\x82\xE6\x9C\xAC"}, // 坂本: no case, no accents
        {"Stra\xC3\x9F"
         "e \xC3\x86on \xC3\x98re",
         "strasse aeon ore"},
        {"\xEF\xBC\xA1\xEF\xBC\xA2", "ab"}, // full-width letters
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicode::folded(c.text), c.fold) << c.text;
    // A Windows-1252 text folds as its UTF-8 does, letter for letter.
    for (int b = 0x41; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string cp1252Fold;
        const std::string_view f = zov::cp1252::foldTable()[static_cast<std::size_t>(b)];
        cp1252Fold = f.empty() ? zov::cp1252::toUtf8(byte) : std::string(f);
        EXPECT_EQ(unicode::folded(zov::cp1252::toUtf8(byte)), cp1252Fold) << b;
    }
}

// The writers that pass whole characters on take their length from
// wholeLength(): it must agree with decode() on every lead and second byte,
// with continuations, non-continuations and texts cut short after them.
TEST(StoredText, WholeLengthAgreesWithDecode)
{
    struct Case
    {
        std::string_view text;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", 1},
        {"\xC3\xA9", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xC3", 0},             // cut short
        {"\xC1\xBF", 0},         // overlong
        {"\xE0\x9F\xBF", 0},     // overlong
        {"\xED\xA0\x80", 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xBF", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicode::wholeLength(c.text, 0), c.length) << c.text;
        EXPECT_EQ(unicode::decode(c.text, 0).length, c.length) << c.text;
    }
    const unsigned char others[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    std::string text(4, '\0');
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int second = 0; second <= 0xFF; ++second) {
            for (const unsigned char third : others) {
                for (const unsigned char fourth : others) {
                    text = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                            static_cast<char>(fourth)};
                    for (std::size_t cut = 1; cut <= text.size(); ++cut) {
                        const std::string_view part = std::string_view(text).substr(0, cut);
                        ASSERT_EQ(unicode::wholeLength(part, 0), unicode::decode(part, 0).length)
                            << lead << " " << second << " " << int(third) << " " << int(fourth) << " cut " << cut;
                    }
                }
            }
        }
    }
}

} // namespace
