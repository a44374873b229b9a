// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

// How a collection stores its text. Files of the old platform are
// Windows-1252, one byte a character; a Unicode collection keeps the same
// layout and widths and stores UTF-8, a field of n bytes holding as many whole
// characters as fit. The header's format revision tells them apart: a kind's
// own revision is Windows-1252 and the one after it UTF-8 (music 5 and 6,
// every other kind 1 and 2).
enum class TextEncoding : std::uint8_t
{
    Windows1252,
    Utf8,
};

constexpr std::int16_t revisionFor(std::int16_t kindRevision, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? static_cast<std::int16_t>(kindRevision + 1) : kindRevision;
}
// The encoding a header's revision names for a kind; none when the revision
// is neither of the kind's two.
std::optional<TextEncoding> encodingOfRevision(std::int16_t kindRevision, std::int16_t revision);
// The same, Windows-1252 for any revision that names no encoding: what the
// readers take for an older or damaged header, as they always have.
TextEncoding encodingOf(std::int16_t kindRevision, std::int16_t revision);
// "Windows-1252" or "Unicode (UTF-8)", for the windows and the tool.
std::string_view encodingName(TextEncoding encoding);

namespace stored {

// Stored bytes as UTF-8. A byte of a UTF-8 field that is no part of a whole
// character (another program's Windows-1252 byte) reads as that byte's
// Windows-1252 character, so that nothing stored is lost to a stand-in.
std::string toUtf8(std::string_view bytes, TextEncoding encoding);
void appendUtf8(std::string& out, std::string_view bytes, TextEncoding encoding);
// UTF-8 as stored bytes: characters the encoding cannot hold (and bytes of
// the input that are no UTF-8) become '?', counted in `unheld`.
std::string fromUtf8(std::string_view utf8, TextEncoding encoding, std::size_t& unheld);
std::string fromUtf8(std::string_view utf8, TextEncoding encoding);

// Whether the encoding holds the character.
bool holds(char32_t cp, TextEncoding encoding);
// The length of the longest start of `bytes` (stored text) that fits in
// `width` bytes without cutting a character in two.
std::size_t fittingLength(std::string_view bytes, std::size_t width, TextEncoding encoding);
// Cut to fit `width` bytes whole characters at a time, then blank-padded to
// exactly `width` bytes: how a text field is stored.
std::string fixedWidth(std::string_view bytes, std::size_t width, TextEncoding encoding);

// Upper case as the sort compares stored text: Windows-1252 by the system's
// ANSI rule (cp1252::upper); UTF-8 by Unicode's simple case mapping, one
// character to one. Either way byte order then is code point order. A UTF-8
// upper case may take more or fewer bytes than the original.
void appendUpper(std::string& out, std::string_view bytes, TextEncoding encoding);

} // namespace stored

namespace unicode {

// One character of UTF-8 at `at`: its code point and length. A byte that
// starts no well-formed character (overlong, surrogate, beyond U+10FFFF, cut
// short) gives length 0.
struct Decoded
{
    char32_t cp;
    std::size_t length;
};
Decoded decode(std::string_view s, std::size_t at);
// The length decode() gives, without the code point, for the writers that
// pass whole characters on as they are.
inline std::size_t wholeLength(std::string_view s, std::size_t at)
{
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = b(at);
    if (lead < 0x80)
        return 1;
    const std::size_t left = s.size() - at;
    const auto tail = [&](std::size_t i) { return (b(at + i) & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !tail(1) || !tail(2))
            return 0;
        // Neither overlong nor a surrogate.
        const std::uint8_t second = b(at + 1);
        return (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !tail(1) || !tail(2) || !tail(3))
            return 0;
        // Neither overlong nor beyond U+10FFFF.
        const std::uint8_t second = b(at + 1);
        return (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90) ? 0 : 4;
    }
    return 0;
}
void appendUtf8(std::string& out, char32_t cp);
bool isUtf8(std::string_view s);

// Unicode's simple upper-case mapping (one code point to one).
char32_t simpleUpper(char32_t cp);
// UTF-8 folded for matching, in any script: lower case (full case folding,
// "ß" gives "ss"), accents and other combining marks dropped after
// compatibility decomposition, the letters Unicode does not decompose but
// people read as a plain letter ("ł", "ø", "đ", "æ", "œ", "þ") spelled as
// the Windows-1252 fold spells them. The fold of a Windows-1252 text's UTF-8
// equals the UTF-8 of its Windows-1252 fold where that is plain letters.
void appendFolded(std::string& out, std::string_view utf8);
std::string folded(std::string_view utf8);

} // namespace unicode

} // namespace zov
