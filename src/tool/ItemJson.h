// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/DateFormat.h"
#include "collection/Fields.h"
#include "tool/ToolKinds.h"

#include <string>
#include <vector>

namespace zov::tool {

// Items of one kind as lines of JSON: {"item":3,"deleted":false,...} with a
// member for each field the item shows, named as the field. Texts without
// trailing blanks, up to a NUL, in UTF-8; an array of equal fields as an
// array; Integer fields as their stored numbers (list positions, check
// boxes), Currency as a decimal number, the video acquisition date as
// "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss". A deleted item is only its number
// and "deleted":true. The member names are written out once, for a whole
// collection of items.
class ItemJson
{
public:
    ItemJson(const ToolKind& kind, TextEncoding encoding);

    void append(std::string& out, ConstBytes record, int item) const;

private:
    void appendValue(std::string& out, ConstBytes record, const Field& field) const;

    const ToolKind& kind_;
    TextEncoding encoding_;
    std::vector<std::string> names_; // ,"Name": for each field, in the kind's order
    dates::DateFormat dates_;
};

// One field's value as the JSON export gives it, unquoted: a text as
// stored up to a NUL and without trailing blanks, a number, a date.
std::string plainValue(ConstBytes record, const Field& field);

} // namespace zov::tool
