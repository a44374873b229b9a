// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"
#include "print/PrintLines.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// What one kind of collection brings to the list printout: its texts, its
// deleted marker and the lines of one item. The printout itself is the same
// for every kind.
struct ListKind
{
    std::string_view pageHeaderSuffix; // " - Music Collection Printout Page #"
    std::string_view listTitleSuffix;  // " - Music Collection"
    std::string_view deletedMarker;
    Field deletedField; // the field that holds the marker in a deleted item
    std::size_t recordLength = 0;
    // Whether the printout takes the item count from the collection's header
    // record rather than the count the window holds.
    bool countFromFile = true;
    // Text in front of "Zovaria V" in the page header.
    std::string_view pageHeaderIndent;
    // Sets entries 1 to n for an item that is not deleted and returns n, the
    // entry of the separator line. `item` and `count` are for the "Record #"
    // line. The entries come in empty.
    std::function<int(ConstBytes record, int item, int count, PrintLines& lines)> entries;
};

std::string pageHeaderText(const ListKind& kind, std::string_view stamp);
std::string listTitle(const ListKind& kind, std::string_view stamp);

bool isDeletedItem(const ListKind& kind, ConstBytes record);
// The entries of item `item` of `count`: its deleted line, or the kind's own.
int itemEntries(const ListKind& kind, ConstBytes record, int item, int count, PrintLines& lines);

// Goes through the collection in one opening: the item count from its header
// record (or `windowCount` for a kind that does not take it from the file),
// then items 1 to that count, handing each item's entries to `printData`.
// Stops at the first failure.
Status spoolItems(const std::string& path, const ListKind& kind, int windowCount, PrintLines& lines,
                  const std::function<Status(PrintLines& lines, int n)>& printData);

// The forms the entries take. Each sets `out`, reusing its storage.
namespace entry {

inline constexpr std::size_t labelWidth = 20;

// A label in a field of 20 characters with ":" as its 19th; the value
// follows in column 21. Built once, as a whole collection passes through.
class Label
{
public:
    constexpr Label() : Label(std::string_view()) {}
    constexpr Label(std::string_view text)
    {
        for (std::size_t i = 0; i < labelWidth; ++i)
            field_[i] = i < text.size() ? text[i] : ' ';
        field_[18] = ':';
    }
    // The label of a list slot: "Song " and 7 give "Song 7".
    static constexpr Label slot(std::string_view name, int number)
    {
        char text[labelWidth] = {};
        std::size_t n = 0;
        for (; n < name.size() && n < labelWidth; ++n)
            text[n] = name[n];
        char digits[12] = {};
        std::size_t d = 0;
        for (unsigned v = static_cast<unsigned>(number < 0 ? -number : number); d == 0 || v > 0; v /= 10)
            digits[d++] = static_cast<char>('0' + v % 10);
        if (number < 0)
            digits[d++] = '-';
        while (d > 0 && n < labelWidth)
            text[n++] = digits[--d];
        return Label(std::string_view(text, n));
    }
    std::string_view field() const { return {field_, labelWidth}; }

private:
    char field_[labelWidth] = {};
};

// A label field and a text value without its trailing spaces.
void text(std::string& out, const Label& label, ConstBytes record, const Field& field);
// A label field and a text value with every stored character.
void fullText(std::string& out, const Label& label, ConstBytes record, const Field& field);
// A label field and the trimmed number text of a Currency value.
void amount(std::string& out, const Label& label, ConstBytes record, const Field& field);
// A label field and the list entry at the stored position.
void listValue(std::string& out, const Label& label, const std::vector<std::string>& list, int position);
// A label field and "Yes" or "No".
void flag(std::string& out, const Label& label, std::int16_t value);
// A list slot's label field, then the slot's text without its trailing spaces.
void listSlot(std::string& out, const Label& label, std::string_view text);
// A number of spaces and a heading, without label field.
void heading(std::string& out, int spaces, std::string_view text);
// Five spaces and 70 "-".
void separator(std::string& out);
// "Record # 3 of 5"
void recordNumber(std::string& out, int item, int count);
// "Record # 3 Has been deleted."
void deleted(std::string& out, int item);

// "Yes" for 1, "No" for 0; any other stored value as its number.
std::string flagText(std::int16_t value);
// The list entry at a position without its trailing spaces; empty for a
// position that names no entry.
std::string_view listText(const std::vector<std::string>& list, int position);

} // namespace entry
} // namespace zov
