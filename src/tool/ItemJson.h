// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/DateFormat.h"
#include "collection/Fields.h"
#include "tool/ToolKinds.h"

#include <cstdint>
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

    // The most an item's line takes, with room to spare for whole-word copies.
    std::size_t itemRoom() const { return itemRoom_; }
    // The item's line written at `out`, which has itemRoom(); returns its end.
    char* write(char* out, ConstBytes record, int item) const;
    void append(std::string& out, ConstBytes record, int item) const;

private:
    // A value of the item and what comes before it: its member's name, or
    // the comma between two elements of an array. The text before it is
    // followed in leads_ by "\"\"", the whole of what an empty text writes.
    struct Step
    {
        std::uint32_t offset;
        std::uint32_t width;
        FieldType type;
        std::uint32_t lead;     // where in leads_
        std::uint32_t leadSize; // without the "\"\"" after it
    };

    const ToolKind& kind_;
    TextEncoding encoding_;
    std::vector<Step> steps_; // every value of an item, in the kind's order, slots of arrays one by one
    std::string leads_;
    std::string tail_; // what ends an item after its last value
    std::size_t itemRoom_ = 0;
    dates::DateFormat dates_;
    mutable std::string scratch_; // a date's text, its room kept from item to item
};

// The dates of the JSON export: "yyyy-MM-dd", with "THH:mm:ss" where there is a time.
dates::DateFormat jsonDates();

// The most a value other than a text takes as the exports write it.
inline constexpr std::size_t numberRoom = 64;

// An Integer, Currency or Double field as the exports give it, written at
// `out` with numberRoom; returns its end. A Double that JSON cannot hold is "null".
char* writeNumber(char* out, ConstBytes record, const Field& field);
// A date field as the exports give it, "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss"
// (by `dates`, from jsonDates()), written at `out` with numberRoom; nullptr
// for a serial that is no date (not a number, infinite).
char* writeDate(char* out, ConstBytes record, const Field& field, const dates::DateFormat& dates, std::string& scratch);

} // namespace zov::tool
