// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Json.h"

#include "browse/DateText.h"
#include "tool/Text.h"

#include <cmath>

namespace zov::tool {
namespace {

// Turns one record into a line of JSON. appendItemJson walks the kind's fields and calls
// appendValue once for a single field, or once per element inside brackets for an array; both
// append to the caller's string and leave what it already holds.
void appendValue(std::string& out, ConstBytes record, const Field& field)
{
    switch (field.type) {
    case FieldType::Text:
        appendJsonText(out, textView(record, field));
        return;
    case FieldType::Integer:
        out += std::to_string(getInteger(record, field));
        return;
    case FieldType::Currency:
        out += currencyNumber(getCurrency(record, field));
        return;
    case FieldType::Double:
        out += jsonDouble(getDouble(record, field));
        return;
    case FieldType::Date: {
        const double serial = getDouble(record, field);
        // JSON has no form for NaN or infinity, so such a date becomes null.
        if (!std::isfinite(serial)) {
            out += "null";
            return;
        }
        std::string text = dates::dateText(serial, "yyyy-MM-dd", "HH:mm:ss");
        // A date with a time has a blank between the two, which becomes the "T"; a date alone has
        // none and stays as it is.
        if (const auto blank = text.find(' '); blank != std::string::npos)
            text[blank] = 'T';
        appendJsonString(out, text);
        return;
    }
    }
}

} // namespace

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
        // Each field can begin with a comma because "item" and "deleted" are always written before
        // it.
        out += ',';
        appendJsonString(out, f.field.name);
        out += ':';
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
