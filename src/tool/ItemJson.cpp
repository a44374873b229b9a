// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ItemJson.h"

#include "browse/Numbers.h"
#include "print/StoredText.h"
#include "tool/Text.h"

#include <charconv>
#include <cmath>

namespace zov::tool {
namespace {

// A text that starts with a NUL is empty; most slots of a list were never written.
bool emptyText(ConstBytes record, const Field& field)
{
    return field.type == FieldType::Text && (field.width == 0 || record[field.offset] == 0);
}

void appendNumber(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace

ItemJson::ItemJson(const ToolKind& kind, TextEncoding encoding) : kind_(kind), encoding_(encoding), dates_(jsonDates())
{
    // The names, brackets and commas are the same for every item: each goes
    // with the value it comes before, so that an item is its values, each
    // after a piece of text made here once.
    std::string pending;
    for (const ItemField& f : kind.fields) {
        std::string name = pending + ",";
        appendJsonString(name, f.field.name);
        name += ':';
        pending.clear();
        if (f.count == 1) {
            steps_.push_back({std::move(name), f.field, steps_.size() + 1});
            continue;
        }
        if (f.count <= 0) {
            pending = name + "[]";
            continue;
        }
        const std::size_t end = steps_.size() + static_cast<std::size_t>(f.count);
        steps_.push_back({name + "[", f.field.element(0), end});
        for (int i = 1; i < f.count; ++i)
            steps_.push_back({",", f.field.element(static_cast<std::size_t>(i)), end});
        while (emptySlots_.size() < 3 * static_cast<std::size_t>(f.count - 1))
            emptySlots_ += ",\"\"";
        pending = "]";
    }
    tail_ = pending + "}\n";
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
    for (std::size_t i = 0; i < steps_.size();) {
        const Step& step = steps_[i];
        out += step.lead;
        if (!emptyText(record, step.field)) {
            appendValue(out, record, step.field);
            ++i;
            continue;
        }
        // Slots never written mostly run to the end of their list: one
        // piece of text for all of them.
        std::size_t next = i + 1;
        while (next < step.runEnd && emptyText(record, steps_[next].field))
            ++next;
        out += "\"\"";
        out.append(emptySlots_, 0, 3 * (next - i - 1));
        i = next;
    }
    out += tail_;
}

dates::DateFormat jsonDates()
{
    return dates::DateFormat("yyyy-MM-dd", "HH:mm:ss");
}

std::string_view plainValue(ConstBytes record, const Field& field, const dates::DateFormat& dates, std::string& scratch)
{
    if (field.type == FieldType::Text) {
        if (emptyText(record, field))
            return {};
        // The padding goes first, from the end and eight bytes at a time:
        // the NUL, if any, is still in what is left, and far less is searched.
        const std::string_view text = withoutTrailingSpaces(textView(record, field));
        const std::size_t nul = text.find('\0');
        return nul == std::string_view::npos ? text : withoutTrailingSpaces(text.substr(0, nul));
    }
    scratch.clear();
    switch (field.type) {
    case FieldType::Text:
        break;
    case FieldType::Integer:
        appendNumber(scratch, getInteger(record, field));
        break;
    case FieldType::Currency:
        appendTrimmedCurrencyText(scratch, getCurrency(record, field));
        break;
    case FieldType::Double:
        scratch = jsonDouble(getDouble(record, field));
        break;
    case FieldType::Date: {
        const double serial = getDouble(record, field);
        if (!std::isfinite(serial))
            break;
        dates.append(scratch, serial);
        if (const auto blank = scratch.find(' '); blank != std::string::npos)
            scratch[blank] = 'T';
        break;
    }
    }
    return scratch;
}

} // namespace zov::tool
