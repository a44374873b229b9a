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

    // A value of the item and what comes before it: its member's name, or
    // the comma between two elements of an array.
    struct Step
    {
        std::string lead;
        Field field;
        std::size_t runEnd; // one past the last step of its array; the next step for a single value
    };

    const ToolKind& kind_;
    TextEncoding encoding_;
    std::vector<Step> steps_; // every value of an item, in the kind's order, slots of arrays one by one
    std::string tail_;        // what ends an item after its last value
    std::string emptySlots_;  // ,"" for each slot but one of the longest array
    dates::DateFormat dates_;
};

// The dates of the JSON export: "yyyy-MM-dd", with "THH:mm:ss" where there is a time.
dates::DateFormat jsonDates();

// One field's value as the JSON export gives it, unquoted: a text as stored
// up to a NUL and without trailing blanks, seen in the record itself; a
// number or a date (by `dates`, from jsonDates()) made in `scratch`.
std::string_view plainValue(ConstBytes record, const Field& field, const dates::DateFormat& dates,
                            std::string& scratch);

} // namespace zov::tool
