// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ItemJson.h"

#include "browse/DateText.h"
#include "browse/Numbers.h"
#include "tool/Text.h"

#include <charconv>
#include <cmath>

namespace zov::tool {
namespace {

void appendNumber(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace

ItemJson::ItemJson(const ToolKind& kind, TextEncoding encoding)
    : kind_(kind), encoding_(encoding), dates_("yyyy-MM-dd", "HH:mm:ss")
{
    names_.reserve(kind.fields.size());
    for (const ItemField& f : kind.fields) {
        std::string name = ",";
        appendJsonString(name, f.field.name);
        name += ':';
        names_.push_back(std::move(name));
    }
}

void ItemJson::appendValue(std::string& out, ConstBytes record, const Field& field) const
{
    switch (field.type) {
    case FieldType::Text:
        appendJsonText(out, textView(record, field), encoding_);
        return;
    case FieldType::Integer:
        appendNumber(out, getInteger(record, field));
        return;
    case FieldType::Currency:
        // "1234", "-12.5", "0.0001": no blank in front, no thousands separator.
        appendTrimmedCurrencyText(out, getCurrency(record, field));
        return;
    case FieldType::Double:
        out += jsonDouble(getDouble(record, field));
        return;
    case FieldType::Date: {
        const double serial = getDouble(record, field);
        if (!std::isfinite(serial)) {
            out += "null";
            return;
        }
        // Digits, "-" and ":" only, with a "T" for the blank before the
        // time: nothing in it needs an escape.
        out += '"';
        const std::size_t start = out.size();
        dates_.append(out, serial);
        if (const auto blank = out.find(' ', start); blank != std::string::npos)
            out[blank] = 'T';
        out += '"';
        return;
    }
    }
}

void ItemJson::append(std::string& out, ConstBytes record, int item) const
{
    out += "{\"item\":";
    appendNumber(out, item);
    if (isDeleted(kind_, record)) {
        out += ",\"deleted\":true}\n";
        return;
    }
    out += ",\"deleted\":false";
    for (std::size_t k = 0; k < kind_.fields.size(); ++k) {
        const ItemField& f = kind_.fields[k];
        out += names_[k];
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

std::string plainValue(ConstBytes record, const Field& field)
{
    switch (field.type) {
    case FieldType::Text: {
        std::string_view text = textView(record, field);
        text = text.substr(0, text.find('\0'));
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return std::string(text);
    }
    case FieldType::Integer:
        return std::to_string(getInteger(record, field));
    case FieldType::Currency:
        return trimmedCurrencyText(getCurrency(record, field));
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

} // namespace zov::tool
