// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ItemJson.h"

#include "browse/Calendar.h"
#include "browse/Numbers.h"
#include "tool/FieldScan.h"
#include "tool/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zov::tool {
namespace {

// Leads are copied a whole word at a time; leads_ has that much behind each.
constexpr std::size_t leadWord = 32;

// Serials of 1 January 1000 and 31 December 9999.
constexpr double firstFourDigitYear = -328716, lastFourDigitYear = 2958465;

char* put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

} // namespace

ItemJson::ItemJson(const ToolKind& kind, TextEncoding encoding) : kind_(kind), encoding_(encoding), dates_(jsonDates())
{
    // The names, brackets and commas are the same for every item: each goes
    // with the value it comes before, so that an item is its values, each
    // after a piece of text made here once.
    std::string pending;
    itemRoom_ = leadWord + 64;
    const auto step = [&](std::string lead, const Field& f) {
        steps_.push_back({static_cast<std::uint32_t>(f.offset), static_cast<std::uint32_t>(f.width), f.type,
                          static_cast<std::uint32_t>(leads_.size()), static_cast<std::uint32_t>(lead.size())});
        itemRoom_ +=
            std::max(lead.size() + 2, leadWord) + (f.type == FieldType::Text ? jsonTextRoom(f.width) : numberRoom + 2);
        leads_ += lead + "\"\"";
    };
    for (const ItemField& f : kind.fields) {
        std::string name = pending + ",";
        appendJsonString(name, f.field.name);
        name += ':';
        pending.clear();
        if (f.count == 1) {
            step(std::move(name), f.field);
            continue;
        }
        if (f.count <= 0) {
            pending = name + "[]";
            continue;
        }
        step(name + "[", f.field.element(0));
        for (int i = 1; i < f.count; ++i)
            step(",", f.field.element(static_cast<std::size_t>(i)));
        pending.assign(1, ']');
    }
    leads_.append(leadWord, '\0');
    tail_ = pending + "}\n";
    itemRoom_ += tail_.size();
}

char* ItemJson::write(char* out, ConstBytes record, int item) const
{
    out = put(out, "{\"item\":");
    out = std::to_chars(out, out + 16, item).ptr;
    if (isDeleted(kind_, record))
        return put(out, ",\"deleted\":true}\n");
    out = put(out, ",\"deleted\":false");
    const std::uint8_t* bytes = record.data();
    const char* leads = leads_.data();
    for (const Step& step : steps_) {
        const char* lead = leads + step.lead;
        // Short leads, which nearly all are, go as one copy of a fixed size.
        const auto putLead = [&out, lead](std::size_t n) {
            if (n <= leadWord)
                std::memcpy(out, lead, leadWord);
            else
                std::memcpy(out, lead, n);
            out += n;
        };
        const Field field{{}, step.offset, step.width, step.type};
        switch (step.type) {
        case FieldType::Text: {
            // A text that starts with a NUL is empty; most slots of a list were never written.
            if (step.width == 0 || bytes[step.offset] == 0) {
                putLead(step.leadSize + 2);
                break;
            }
            const std::string_view text = textView(record, field);
            putLead(step.leadSize);
            if (const FieldScan scan = scanField<JsonSpecial>(text.data(), text.size()); scan.known && scan.plain) {
                *out++ = '"';
                copyField(out, text.data(), text.size()); // the whole width, blanks and all
                out += scan.size;
                *out++ = '"';
            } else {
                out = writeJsonText(out, scan.known ? text.substr(0, scan.size) : text, encoding_);
            }
            break;
        }
        case FieldType::Date:
            // Digits, "-", ":" and "T" only: nothing in it needs an escape.
            putLead(step.leadSize);
            if (char* end = writeDate(out + 1, record, field, dates_, scratch_)) {
                *out = '"';
                out = end;
                *out++ = '"';
            } else {
                out = put(out, "null");
            }
            break;
        default:
            putLead(step.leadSize);
            out = writeNumber(out, record, field);
        }
    }
    return put(out, tail_);
}

void ItemJson::append(std::string& out, ConstBytes record, int item) const
{
    const std::size_t at = out.size();
    out.resize(at + itemRoom_);
    out.resize(static_cast<std::size_t>(write(out.data() + at, record, item) - out.data()));
}

dates::DateFormat jsonDates()
{
    return dates::DateFormat("yyyy-MM-dd", "HH:mm:ss");
}

char* writeNumber(char* out, ConstBytes record, const Field& field)
{
    switch (field.type) {
    case FieldType::Integer:
        return std::to_chars(out, out + numberRoom, getInteger(record, field)).ptr;
    case FieldType::Currency:
        // "1234", "-12.5", "0.0001": no blank in front, no thousands separator.
        return writeTrimmedCurrencyText(out, getCurrency(record, field));
    case FieldType::Double:
        return writeJsonDouble(out, getDouble(record, field));
    case FieldType::Text:
    case FieldType::Date:
        break;
    }
    return out;
}

char* writeDate(char* out, ConstBytes record, const Field& field, const dates::DateFormat& dates, std::string& scratch)
{
    const double serial = getDouble(record, field);
    if (!std::isfinite(serial))
        return nullptr;
    // A whole day of the years 1000 to 9999, which nearly every stored date
    // is, needs none of the pattern's rules: four digits, two and two.
    if (serial == std::trunc(serial) && serial >= firstFourDigitYear && serial <= lastFourDigitYear) {
        const dates::CivilDate civil =
            dates::calendar::civilFromDaysInRange(static_cast<long long>(serial) + dates::calendar::epochOffset);
        const auto two = [&out](int n) {
            *out++ = static_cast<char>('0' + n / 10);
            *out++ = static_cast<char>('0' + n % 10);
        };
        two(civil.year / 100);
        two(civil.year % 100);
        *out++ = '-';
        two(civil.month);
        *out++ = '-';
        two(civil.day);
        return out;
    }
    // A serial is held to a billion days: its year has no more than seven digits.
    scratch.clear();
    dates.append(scratch, serial);
    if (const auto blank = scratch.find(' '); blank != std::string::npos)
        scratch[blank] = 'T';
    return put(out, scratch);
}

} // namespace zov::tool
