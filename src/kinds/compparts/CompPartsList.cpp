// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsList.h"

#include "browse/Numbers.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "print/StoredText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unicode/uchar.h>

namespace zov::compparts {
namespace {

using entry::Label;

constexpr Label nameLabel{"Part Name"}, typeLabel{"Part Type"}, manufacturerLabel{"Manufacturer"},
    purchaseDateLabel{"Purchase Date"}, manufactureDateLabel{"Manufacture Date"}, purchaseLabel{"Purchase Price"},
    currentLabel{"Current Value"}, descriptionLabel{"Description"};

// Number text as the core writes it, with the locale's signs in place of "-" and ".".
std::string localised(const std::string& plain, const NumberStyle& style)
{
    std::string out;
    out.reserve(plain.size() + 4);
    for (char c : plain) {
        if (c == '-')
            out += style.minusSign;
        else if (c == '.')
            out += style.decimalPoint;
        else
            out += c;
    }
    return out;
}

void number(std::string& out, const Label& label, const std::string& text)
{
    out = label.field();
    out += withoutTrailingSpaces(text);
}

// The columns a character takes on paper: Chinese, Japanese and Korean
// characters are drawn twice as wide as a letter of the list's face.
std::size_t columns(char32_t cp)
{
    const auto width =
        static_cast<UEastAsianWidth>(u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

// The bytes of a UTF-8 line that fill `width` columns, and of those the
// bytes before the last blank in the `near` last columns (npos for none). A
// byte that starts no character takes the one column of the character it
// shows.
struct Utf8Break
{
    std::size_t end = 0;
    std::size_t blank = std::string_view::npos;
};
Utf8Break utf8Break(std::string_view text, std::size_t width, std::size_t near)
{
    Utf8Break b;
    std::size_t column = 0;
    while (b.end < text.size()) {
        const unicode::Decoded d = unicode::decode(text, b.end);
        const std::size_t taken = d.length == 0 ? 1 : columns(d.cp);
        if (column + taken > width)
            break;
        if (text[b.end] == ' ' && column + near >= width)
            b.blank = b.end;
        column += taken;
        b.end += d.length == 0 ? 1 : d.length;
    }
    // A character wider than the whole line still goes on one.
    if (b.end == 0 && !text.empty()) {
        const std::size_t length = unicode::decode(text, 0).length;
        b.end = length == 0 ? 1 : length;
    }
    return b;
}

// The first CR or LF from `pos`, or the end. Eight bytes at a time: a
// description runs to 20 000 characters, often in one paragraph.
std::size_t lineEnd(std::string_view text, std::size_t pos)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        const std::uint64_t cr = word ^ (ones * '\r'), lf = word ^ (ones * '\n');
        if ((((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs)
            break;
        pos += 8;
    }
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
        ++pos;
    return pos;
}

} // namespace

std::string localeNumberText(std::int64_t scaled, const NumberStyle& style)
{
    return localised(trimmedCurrencyText(scaled), style);
}

std::string localeWholeNumberText(std::int64_t value, const NumberStyle& style)
{
    return localised(trimmedNumberText(value), style);
}

std::size_t descriptionLineWidth(int charactersPerLine)
{
    // Below ten characters a line the printer's own wrapping is the lesser
    // evil; above two thousand a line would no longer fit a spool page.
    constexpr int margin = 5 + static_cast<int>(entry::labelWidth);
    return static_cast<std::size_t>(std::clamp(charactersPerLine - margin, 10, 2000));
}

void descriptionLines(std::string_view text, std::size_t width, const std::function<void(std::string_view)>& line,
                      TextEncoding encoding)
{
    const bool utf8 = encoding == TextEncoding::Utf8;
    width = std::max<std::size_t>(width, 1);
    // A blank this near the end of a full line takes the break, so that words
    // stay whole where they can.
    const std::size_t near = std::max<std::size_t>(width / 4, 1);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t eol = lineEnd(text, pos);
        std::string_view stored = text.substr(pos, eol - pos);
        while (utf8 && stored.size() > width) {
            // A character takes no more columns than it has bytes: a line of
            // `width` bytes or fewer is whole.
            const Utf8Break b = utf8Break(stored, width, near);
            if (b.end >= stored.size())
                break;
            const std::size_t cut = b.blank != std::string_view::npos ? b.blank + 1 : b.end;
            line(stored.substr(0, cut));
            stored.remove_prefix(cut);
        }
        while (!utf8 && stored.size() > width) {
            std::size_t cut = width;
            const std::size_t blank = stored.rfind(' ', width - 1);
            if (blank != std::string_view::npos && blank + near >= width)
                cut = blank + 1;
            line(stored.substr(0, cut));
            stored.remove_prefix(cut);
        }
        line(stored);
        if (eol == text.size())
            return;
        pos = eol + (text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n' ? 2 : 1);
    }
}

int listEntries(ConstBytes record, int item, int count, const NumberStyle& style, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], nameLabel, record, PartName);
    number(lines[3], typeLabel, localeWholeNumberText(getInteger(record, PartType), style));
    entry::text(lines[4], manufacturerLabel, record, Manufacturer);
    entry::text(lines[5], purchaseDateLabel, record, PurchaseDate);
    entry::text(lines[6], manufactureDateLabel, record, ManufactureDate);
    number(lines[7], purchaseLabel, localeNumberText(getCurrency(record, PurchaseValue), style));
    number(lines[8], currentLabel, localeNumberText(getCurrency(record, CurrentValue), style));
    // Every line of the description stands under its first, after the label
    // field, and none is wider than the paper, so the printer never wraps one
    // back to the margin.
    std::size_t next = 9;
    descriptionLines(
        withoutTrailingSpaces(storedText(record, Description)), descriptionLineWidth(lines.charactersPerLine),
        [&](std::string_view text) {
            if (next + 1 >= lines.size())
                lines.resize(lines.size() * 2);
            std::string& out = lines[next];
            out.clear();
            if (next == 9)
                out += descriptionLabel.field();
            else
                out.append(entry::labelWidth, ' ');
            out += text;
            ++next;
        },
        lines.encoding);
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

ListKind listKind(const NumberStyle& style)
{
    auto shared = std::make_shared<const NumberStyle>(style);
    ListKind kind;
    kind.pageHeaderSuffix = " - Computer Collection Printout Page #";
    kind.listTitleSuffix = " - Computer Collection";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = PartName;
    kind.recordLength = CompPartsRecord::length;
    kind.countFromFile = true;
    kind.entries = [shared](ConstBytes record, int item, int count, PrintLines& lines) {
        return listEntries(record, item, count, *shared, lines);
    };
    return kind;
}

} // namespace zov::compparts
