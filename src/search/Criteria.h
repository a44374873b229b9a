// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/Numbers.h"
#include "collection/Fields.h"
#include "collection/StoredText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The criteria that the search windows share: each is read from its box
// once and then tested against every item of a scan. A criterion that does
// not apply holds for every item.
namespace zov::search {

// A box longer than its field, cut as Write Data would store it: whole
// characters within the width.
inline std::string_view cut(std::string_view box, std::size_t width, TextEncoding encoding)
{
    return box.substr(0, stored::fittingLength(box, width, encoding));
}

// A box compared with a text field: cut or blank-filled to the width, then
// both without trailing blanks, exactly; case and leading blanks count.
struct TextCriterion
{
    TextCriterion(std::string_view box, const Field& field, TextEncoding encoding = TextEncoding::Windows1252)
        : field(field), applies(!box.empty()), value(trimRight(cut(box, field.width, encoding)))
    {}

    bool holds(ConstBytes record) const
    {
        if (!applies)
            return true;
        // Equal to the trimmed field: the value, then blanks only. Most items
        // differ early, before the blanks that pad the field.
        const std::string_view stored = textView(record, field);
        return stored.compare(0, value.size(), value) == 0 && trimRight(stored.substr(value.size())).empty();
    }

    Field field;
    bool applies;
    std::string value;
};

// A date box is a text only when it starts with a digit 1 to 9. Any other
// box leaves the value unset, and an unset value equals only a field that
// was never written.
struct DateCriterion
{
    DateCriterion(std::string_view box, const Field& field, TextEncoding encoding = TextEncoding::Windows1252)
        : field(field), applies(!box.empty())
    {
        if (!box.empty() && box[0] >= '1' && box[0] <= '9')
            value = trimRight(cut(box, field.width, encoding));
    }

    bool holds(ConstBytes record) const
    {
        if (!applies)
            return true;
        const std::string_view stored = textView(record, field);
        if (!value)
            return stored.find_first_not_of('\0') == std::string_view::npos;
        return trimRight(stored) == *value;
    }

    Field field;
    bool applies;
    std::optional<std::string> value;
};

// A cost box is read as the manager window reads it and compared exactly.
struct NumberCriterion
{
    NumberCriterion(std::string_view box, const Field& field)
        : field(field), applies(!box.empty()), value(leadingCurrency(box))
    {}

    bool holds(ConstBytes record) const { return !applies || (value && *value == getCurrency(record, field)); }

    Field field;
    bool applies;
    std::optional<std::int64_t> value; // none: beyond Currency, so equal to nothing stored
};

struct ListCriterion
{
    bool holds(ConstBytes record) const { return position < 0 || getInteger(record, field) == position; }

    Field field;
    int position;
};

} // namespace zov::search
