// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Json.h"

#include "browse/DateText.h"
#include "tool/Text.h"

#include <cmath>

namespace zov::tool {
namespace {

// Builds an item's JSON line by appending to a string, and gives single fields as unquoted text.
// appendItemJson walks the kind's fields and hands each value, array elements one by one, to
// appendValue. That sends texts straight to appendJsonText and takes the other types from
// plainValue, quoting only dates, since numbers stand bare in JSON.
void appendValue(std::string& out, ConstBytes record, const Field& field)
{
    if (field.type == FieldType::Text) {
        appendJsonText(out, textView(record, field));
        return;
    }
    // plainValue gives an empty string for such a serial, which would come out as a quoted empty
    // text; the test has to come first to make it null.
    if (field.type == FieldType::Date && !std::isfinite(getDouble(record, field))) {
        out += "null";
        return;
    }
    const std::string value = plainValue(record, field);
    if (field.type == FieldType::Date)
        appendJsonString(out, value);
    else
        out += value;
}

} // namespace

std::string plainValue(ConstBytes record, const Field& field)
{
    switch (field.type) {
    case FieldType::Text: {
        std::string_view text = textView(record, field);
        // Without a NUL, find gives npos and the whole width is kept. The cut comes before the
        // trim, so blanks in front of the NUL go too: "Abba", two blanks, NUL, "x" gives "Abba".
        text = text.substr(0, text.find('\0'));
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return std::string(text);
    }
    case FieldType::Integer:
        return std::to_string(getInteger(record, field));
    case FieldType::Currency:
        return currencyNumber(getCurrency(record, field));
    case FieldType::Double:
        return jsonDouble(getDouble(record, field));
    case FieldType::Date: {
        const double serial = getDouble(record, field);
        if (!std::isfinite(serial))
            return {};
        std::string text = dates::dateText(serial, "yyyy-MM-dd", "HH:mm:ss");
        if (const auto blank = text.find(' '); blank != std::string::npos)
            text[blank] = 'T';
        return text;
    }
    }
    return {};
}

void appendItemJson(std::string& out, const ToolKind& kind, ConstBytes record, int item)
{
    out += "{\"item\":";
    out += std::to_string(item);
    if (isDeleted(kind, record)) {
        out += ",\"deleted\":true}\n";
        return;
    }
    out += ",\"deleted\":false";
    for (const ItemField& f : kind.fields) {
        out += ',';
        appendJsonString(out, f.field.name);
        out += ':';
        // Only a count of 1 gives a bare value; a count of 0 skips the loop below and gives [].
        if (f.count == 1) {
            appendValue(out, record, f.field);
            continue;
        }
        out += '[';
        for (int i = 0; i < f.count; ++i) {
            if (i > 0)
                out += ',';
            appendValue(out, record, f.field.element(static_cast<std::size_t>(i)));
        }
        out += ']';
    }
    out += "}\n";
}

} // namespace zov::tool
