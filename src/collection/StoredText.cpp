// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/StoredText.h"

#include "collection/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <vector>

namespace zov {

// Tells apart the two encodings stored text may have, and converts, checks, cuts, folds and
// upper-cases text in either. Windows-1252 work is handed to the cp1252 tables. For UTF-8 the
// functions take plain ASCII on a short path and step through the rest with decode(), and each
// decides for itself what a byte of no whole character becomes. Matching goes through
// appendFolded(), sorting through appendUpper(). The append functions add to what `out` already
// holds. The only shared state is the fold table, built at its first use and not changed
// afterwards.
std::optional<TextEncoding> encodingOfRevision(std::int16_t kindRevision, std::int16_t revision)
{
    if (revision == kindRevision)
        return TextEncoding::Windows1252;
    if (revision == revisionFor(kindRevision, TextEncoding::Utf8))
        return TextEncoding::Utf8;
    return std::nullopt;
}

TextEncoding encodingOf(std::int16_t kindRevision, std::int16_t revision)
{
    // An unknown revision can't be told from the kind's own in this result; a caller that has to
    // notice the difference needs encodingOfRevision().
    return encodingOfRevision(kindRevision, revision).value_or(TextEncoding::Windows1252);
}

std::string_view encodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? "Unicode (UTF-8)" : "Windows-1252";
}

namespace unicode {

// `at` must lie inside `s`, for the lead byte is read unchecked. With length 0 the code point is
// merely the raw byte, and the caller has to step on by itself or its loop would stand still.
Decoded decode(std::string_view s, std::size_t at)
{
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = b(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t n = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; anything below it was written longer
    // than necessary.
    char32_t least = 0;
    // C0 and C1 could begin only overlong forms of ASCII, and 80 to BF only continue a character,
    // so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return {lead, 0};
    }
    // Checked before the loop, so that a character cut short by the end of the text is refused
    // without reading past it.
    if (at + n > s.size())
        return {lead, 0};
    for (std::size_t k = 1; k < n; ++k) {
        const std::uint8_t c = b(at + k);
        if ((c & 0xC0) != 0x80)
            return {lead, 0};
        // Each continuation byte brings six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (c & 0x3F);
    }
    // The lead byte alone doesn't rule these out: E0 80 AF would give 0x2F, below 0x800; ED A0 80
    // the surrogate 0xD800; F4 90 80 80 would give 0x110000.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {lead, 0};
    return {cp, n};
}

// Does not check `cp`: a surrogate would come out as three bytes that decode() refuses. U+00E9
// becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        // Runs of ASCII pass eight at a time: most texts are nearly all ASCII.
        while (i + 8 <= s.size()) {
            // Copied rather than read through a cast pointer, since the text may start at any
            // address. The mask tests the top bit of all eight bytes, so the byte order makes no
            // difference.
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        // The eight-byte steps may end exactly at the end of the text, where s[i] must not be
        // read.
        if (i >= s.size())
            break;
        if (static_cast<std::uint8_t>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded d = decode(s, i);
        if (d.length == 0)
            return false;
        i += d.length;
    }
    return true;
}

char32_t simpleUpper(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'a' && cp <= 'z' ? cp - 0x20 : cp;
    // A character whose upper case would be several letters stays as it is: "ß" does not become
    // "SS" here.
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

namespace {

// Letters with a stroke or a ligature that no decomposition takes apart,
// folded as a reader of them would.
std::string_view plainSpelling(char32_t cp)
{
    // Only lower-case letters are listed, because foldOne() folds case before it asks: "Ł" arrives
    // as "ł". An empty answer means that the character stands for itself.
    switch (cp) {
    case 0x00E6: // æ
        return "ae";
    case 0x0153: // œ
        return "oe";
    case 0x00F8: // ø
        return "o";
    case 0x00F0: // ð
    case 0x0111: // đ
        return "d";
    case 0x00FE: // þ
        return "th";
    case 0x0142: // ł
        return "l";
    case 0x0127: // ħ
        return "h";
    case 0x0167: // ŧ
        return "t";
    case 0x0131: // ı
        return "i";
    case 0x0192: // ƒ
        return "f";
    default:
        return {};
    }
}

// The fold of one character beyond Windows-1252.
std::string foldOne(char32_t cp)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    icu::UnicodeString parts;
    // getDecomposition() also returns false for a character that has no decomposition, which is
    // then folded as it stands.
    if (U_FAILURE(status) || !nfkd->getDecomposition(static_cast<UChar32>(cp), parts))
        parts = icu::UnicodeString(static_cast<UChar32>(cp));
    std::string out;
    for (int32_t i = 0; i < parts.length();) {
        const UChar32 c = parts.char32At(i);
        i += U16_LENGTH(c);
        const int8_t type = u_charType(c);
        // Marks that take up space of their own, such as many Indic vowel signs, are kept. "ế"
        // decomposes to e and two non-spacing marks and leaves just "e".
        if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK)
            continue;
        // Folding case may give more than one character, hence the inner loop: the capital "ẞ"
        // (U+1E9E) becomes "ss".
        icu::UnicodeString one(c);
        one.foldCase();
        for (int32_t k = 0; k < one.length();) {
            const UChar32 f = one.char32At(k);
            k += U16_LENGTH(f);
            const std::string_view plain = plainSpelling(static_cast<char32_t>(f));
            if (!plain.empty())
                out += plain;
            else
                appendUtf8(out, static_cast<char32_t>(f));
        }
    }
    return out;
}

// Folds of the characters of the first planes below U+3000 (Latin, Greek,
// Cyrillic, the scripts of the Middle East and India, the marks), made once;
// the rest are folded as they come.
class FoldTable
{
public:
    static constexpr char32_t size = 0x3000;

    FoldTable()
    {
        // One entry more than there are characters, so that of() finds the end of the last fold
        // the same way as of any other.
        starts_.resize(size + 1);
        for (char32_t cp = 0; cp < size; ++cp) {
            // Noted before the fold is added: folds of 1 and 2 bytes in a row start at 0 and 1,
            // and the next at 3.
            starts_[cp] = static_cast<std::uint32_t>(text_.size());
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            text_ += fold(cp);
        }
        starts_[size] = static_cast<std::uint32_t>(text_.size());
    }

    // `cp` must be below `size`; nothing here checks it. The view points into the table's own text
    // and is empty for a character that folds to nothing, such as a combining accent.
    std::string_view of(char32_t cp) const
    {
        return std::string_view(text_).substr(starts_[cp], starts_[cp + 1] - starts_[cp]);
    }

    static std::string fold(char32_t cp)
    {
        if (cp1252::holds(cp)) {
            // The Windows-1252 fold, so that both kinds of collection match alike.
            const std::string byte = cp1252::fromUtf8([cp] {
                std::string s;
                appendUtf8(s, cp);
                return s;
            }());
            const std::string_view f = cp1252::foldTable()[static_cast<std::uint8_t>(byte[0])];
            // An empty table entry stands for no change, so the character itself is returned as
            // UTF-8.
            return f.empty() ? cp1252::toUtf8(byte) : std::string(f);
        }
        return foldOne(cp);
    }

private:
    std::string text_;
    std::vector<std::uint32_t> starts_;
};

const FoldTable& foldTable()
{
    // Built by the first caller while other threads wait for it. The constructor must not come
    // back to this function, since entering the initialization again is undefined; fold() uses the
    // table of cp1252, a different one.
    static const FoldTable table;
    return table;
}

} // namespace

void appendFolded(std::string& out, std::string_view utf8)
{
    const FoldTable& table = foldTable();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<std::uint8_t>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
            ++i;
            continue;
        }
        const Decoded d = decode(utf8, i);
        if (d.length == 0) {
            out += utf8[i]; // not UTF-8: matched as it is
            ++i;
            continue;
        }
        i += d.length;
        // The table ends at `size`, so this test is what keeps of() within its bounds.
        if (d.cp < FoldTable::size)
            out += table.of(d.cp);
        else
            out += FoldTable::fold(d.cp);
    }
}

std::string folded(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    appendFolded(out, utf8);
    return out;
}

} // namespace unicode

namespace stored {

void appendUtf8(std::string& out, std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252) {
        for (char c : bytes)
            out += cp1252::utf8Of(static_cast<std::uint8_t>(c));
        return;
    }
    std::size_t plain = 0; // start of the run of whole characters not yet copied
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const unicode::Decoded d = unicode::decode(bytes, i);
        if (d.length > 0) {
            i += d.length;
            continue;
        }
        // Copies the good run before the stray byte, then the byte's own character. For 61 E9 62,
        // "a" is copied, E9 is added as "é", and the next run starts at the "b".
        out.append(bytes.substr(plain, i - plain));
        out += cp1252::utf8Of(static_cast<std::uint8_t>(bytes[i]));
        plain = ++i;
    }
    // Well-formed text gets here with `plain` still 0 and is copied in one piece.
    out.append(bytes.substr(plain));
}

std::string toUtf8(std::string_view bytes, TextEncoding encoding)
{
    std::string out;
    out.reserve(bytes.size());
    appendUtf8(out, bytes, encoding);
    return out;
}

std::string fromUtf8(std::string_view utf8, TextEncoding encoding, std::size_t& unheld)
{
    if (encoding == TextEncoding::Windows1252)
        return cp1252::fromUtf8(utf8, unheld);
    // Set anew for each call, so a caller that adds up several texts must keep its own sum.
    unheld = 0;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<std::uint8_t>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const unicode::Decoded d = unicode::decode(utf8, i);
        if (d.length == 0) {
            out += '?';
            ++unheld;
            ++i;
            continue;
        }
        out.append(utf8.substr(i, d.length));
        i += d.length;
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, TextEncoding encoding)
{
    std::size_t unheld = 0;
    return fromUtf8(utf8, encoding, unheld);
}

bool holds(char32_t cp, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    return cp1252::holds(cp);
}

std::size_t fittingLength(std::string_view bytes, std::size_t width, TextEncoding encoding)
{
    if (bytes.size() <= width)
        return bytes.size();
    if (encoding == TextEncoding::Windows1252)
        return width;
    // A cut inside a character ends the text before that character; a byte
    // that belongs to no character is cut where the width says.
    const auto continues = [&](std::size_t i) { return (static_cast<std::uint8_t>(bytes[i]) & 0xC0) == 0x80; };
    // Starts at the first byte left out, which exists because the text is longer than `width`. If
    // that byte continues no character, the cut already falls between two.
    std::size_t lead = width;
    // A character has at most three continuation bytes, so its lead byte can't be further back.
    for (int back = 0; back < 3 && lead > 0 && continues(lead); ++back)
        --lead;
    if (lead == width)
        return width;
    const unicode::Decoded d = unicode::decode(bytes, lead);
    // "a€" is 61 E2 82 AC. With width 3 the search stops at E2, index 1; 1 + 3 is more than 3, so
    // only "a" is kept. Where no whole character crosses the cut, the full width is used.
    return d.length > 0 && lead + d.length > width ? lead : width;
}

std::string fixedWidth(std::string_view bytes, std::size_t width, TextEncoding encoding)
{
    std::string out(bytes.substr(0, fittingLength(bytes, width, encoding)));
    // Only ever lengthens, as fittingLength() gives no more than `width`: "a€" at width 3 is
    // stored as "a" and two blanks.
    out.resize(width, ' ');
    return out;
}

void appendUpper(std::string& out, std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252) {
        const auto& table = cp1252::upperTable();
        for (char c : bytes)
            out += static_cast<char>(table[static_cast<std::uint8_t>(c)]);
        return;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
            ++i;
            continue;
        }
        const unicode::Decoded d = unicode::decode(bytes, i);
        if (d.length == 0) {
            out += bytes[i++]; // not UTF-8: compared as the byte it is
            continue;
        }
        // Encoded anew because the length may change: "ı" takes two bytes, its upper case "I" one.
        // The position moves on by the length read, not the length written.
        unicode::appendUtf8(out, unicode::simpleUpper(d.cp));
        i += d.length;
    }
}

} // namespace stored

} // namespace zov
