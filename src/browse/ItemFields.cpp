// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemFields.h"

#include "browse/DateText.h"
#include "browse/Numbers.h"
#include "collection/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zov {
namespace {

// Turns one field of a stored record into shown text, into a number to order by, or into folded
// text for matching. appendShown picks the form by the field's `shown` and appends to the caller's
// string, so one buffer can gather a whole row; storedText, priceText and moneyText do the parts
// of it. Amounts stay whole numbers scaled by 10 000 until they become text. The folding functions
// take any text and choose their table by its encoding.
std::string_view storedText(ConstBytes record, const Field& field)
{
    const std::string_view s = textView(record, field);
    // Without a NUL, find gives npos and substr keeps the whole text.
    return trimRight(s.substr(0, s.find('\0')));
}

// Rebuilds the number text sign by sign, because the style's decimal point and minus may be longer
// than one byte. Only a minus at the very start is replaced.
std::string priceText(std::int64_t scaled, const ShowStyle& style)
{
    std::string text = trimmedCurrencyText(scaled);
    std::string out;
    for (char c : text) {
        if (c == '.')
            out += style.decimalPoint;
        else if (c == '-' && out.empty())
            out += style.minusSign;
        else
            out += c;
    }
    return out;
}

} // namespace

std::size_t listSize(const ItemField& field, const ShowStyle& style)
{
    // An empty style list falls back to the field's own entries. appendShown chooses its list by
    // the same test, so a position below this size is a valid index there.
    return field.styleEntries && !style.entries.empty() ? style.entries.size() : field.entries.size();
}

void appendShown(std::string& out, const ItemField& f, ConstBytes record, const ShowStyle& style)
{
    const Field& field = f.field;
    switch (f.shown) {
    case Shown::Text:
        out += storedText(record, field);
        return;
    case Shown::Flag:
        out += getInteger(record, field) != 0 ? "Yes" : "No";
        return;
    case Shown::Number:
        out += field.type == FieldType::Double ? trimmedNumberText(getDouble(record, field))
                                               : trimmedNumberText(std::int64_t{getInteger(record, field)});
        return;
    case Shown::Price:
        // Whole units are brought to the scale moneyText expects: 12 becomes 120000 and reads
        // "12.00". They are widened to 64 bits before the multiplication, so that it cannot
        // overflow an int.
        if (style.moneyForm)
            out += moneyText(field.type == FieldType::Currency ? getCurrency(record, field)
                                                               : std::int64_t{getInteger(record, field)} * 10000,
                             style);
        else
            out += field.type == FieldType::Currency ? priceText(getCurrency(record, field), style)
                                                     : trimmedNumberText(std::int64_t{getInteger(record, field)});
        return;
    case Shown::List: {
        const int position = getInteger(record, field);
        // Positions count from 0. One outside the list adds nothing, so the cell reads as empty.
        if (position < 0 || static_cast<std::size_t>(position) >= listSize(f, style))
            return;
        const auto i = static_cast<std::size_t>(position);
        // A list entry may carry a tab of its own (the video LaserDisc one):
        // it belongs to printouts, not to one line of text.
        out += trimRight(f.styleEntries && !style.entries.empty() ? std::string_view(style.entries[i]) : f.entries[i]);
        if (!out.empty() && out.back() == '\t')
            out.pop_back();
        return;
    }
    case Shown::Date:
        out += dates::dateText(getDouble(record, field), style.datePattern, style.timePattern);
        return;
    case Shown::FirstLine: {
        std::string_view s = textView(record, field);
        // A mark that is not found gives npos, the largest value, so the minimum is the first mark
        // present, or the whole text when there is none. Trimming comes after the cut to width, so
        // blanks left at the cut go too.
        s = s.substr(0, std::min({s.find('\r'), s.find('\n'), s.find('\0')}));
        s = s.substr(0, stored::fittingLength(s, firstLineWidth, style.encoding));
        out += trimRight(s);
        return;
    }
    }
}

std::string shownText(const ItemField& field, ConstBytes record, const ShowStyle& style)
{
    std::string out;
    appendShown(out, field, record, style);
    return out;
}

std::string moneyText(std::int64_t scaled, const ShowStyle& style)
{
    // In magnitude and unsigned: the most negative amount has no positive twin.
    const bool negative = scaled < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t cents = magnitude / 100;
    const std::uint64_t rest = magnitude % 100;
    // Halves go to the even cent: 10050 is 100 cents and rest 50 and stays "1.00", while 10150 is
    // 101 cents and rest 50 and becomes "1.02".
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;
    const std::string whole = std::to_string(cents / 100);
    // The sign is decided after rounding, so an amount that rounds to zero cents gets no minus.
    std::string out = negative && cents != 0 ? style.minusSign : std::string();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: in "1234" before
        // the 2, with three left.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += style.groupSeparator;
        out += whole[i];
    }
    const auto fraction = static_cast<int>(cents % 100);
    out += style.decimalPoint;
    out += static_cast<char>('0' + fraction / 10);
    out += static_cast<char>('0' + fraction % 10);
    return out;
}

bool alignsRight(const ItemField& field)
{
    return field.shown == Shown::Number || field.shown == Shown::Price;
}

bool ordersByNumber(const ItemField& field)
{
    // A List is not among these: it orders by its entry's text, not by the stored position.
    switch (field.shown) {
    case Shown::Flag:
    case Shown::Number:
    case Shown::Price:
    case Shown::Date:
        return true;
    default:
        return false;
    }
}

double orderNumber(const ItemField& f, ConstBytes record)
{
    // Goes by how the field is stored, not by how it is shown. A Currency keeps its scale of 10
    // 000, which does not matter as long as only values of one field are compared.
    switch (f.field.type) {
    case FieldType::Integer:
        return getInteger(record, f.field);
    case FieldType::Currency:
        return static_cast<double>(getCurrency(record, f.field));
    case FieldType::Double:
    case FieldType::Date: {
        const double v = getDouble(record, f.field);
        // NaN compares false with everything and would break a sort's ordering; as minus infinity
        // it comes first when ascending.
        return std::isnan(v) ? -HUGE_VAL : v;
    }
    case FieldType::Text:
        break;
    }
    return 0;
}

// `text` must not point into `out`, whose buffer may move when it is resized.
void appendFolded(std::string& out, std::string_view text)
{
    // Most characters fold to one: a byte table for those, the table of
    // texts only for the few that fold to two.
    static const std::array<char, 256> single = [] {
        std::array<char, 256> t{};
        const auto& texts = cp1252::foldTable();
        // An empty entry in the fold table means the byte stays as it is. '\0' marks one that
        // folds to several characters.
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = texts[c].empty() ? static_cast<char>(c) : texts[c].size() == 1 ? texts[c][0] : '\0';
        return t;
    }();
    const auto& texts = cp1252::foldTable();
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char f = single[c];
        // A NUL in the text folds to itself, so it must be told apart from the '\0' mark.
        if (f != '\0' || c == 0) {
            *to++ = f;
            continue;
        }
        // A ligature: the rest goes the slow way.
        out.resize(static_cast<std::size_t>(to - out.data()));
        for (char rest : text.substr(i)) {
            const std::string_view t = texts[static_cast<unsigned char>(rest)];
            if (t.empty())
                out += rest;
            else
                out += t;
        }
        return;
    }
}

std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendFolded(out, text);
    return out;
}

void appendFolded(std::string& out, std::string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        unicode::appendFolded(out, text);
    else
        appendFolded(out, text);
}

std::string folded(std::string_view text, TextEncoding encoding)
{
    std::string out;
    out.reserve(text.size());
    appendFolded(out, text, encoding);
    return out;
}

} // namespace zov
