// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/StoredText.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// How a field of an item reads as one line of text wherever items are shown
// side by side: the item list, zovaria-tool's find and export, an import's
// preview.
enum class Shown
{
    Text,      // the stored text without pad blanks; nothing from a NUL on
    Flag,      // "Yes" or "No"
    Number,    // a whole number or a double in number text
    Price,     // a Currency amount (or whole units) in number text, or as money
    List,      // the entry at the stored position; empty when none
    Date,      // a stored date serial in the short date form
    FirstLine, // the first line of a long text
};

// What the summary of a collection makes of a field besides what its
// showing says.
enum class Tally
{
    None,
    Frequent, // a main text field (artist, publisher): its most frequent values
    Paid,     // what was paid for an item
    Worth,    // what an item is worth now
    Acquired, // a date as typed that tells when an item came (a Date showing needs no mark)
    OnLoan,   // the flag of an item lent out
    DueBack,  // the day a loan ends, as typed
};

// One field of an item as every feature that spans the kinds names and
// shows it: one field of the record, or an array of equal ones (songs).
// Each kind declares its table of these once, beside its record layout.
struct ItemField
{
    Field field;
    int count = 1;
    Shown shown = Shown::Text;
    // A list position's entries.
    std::span<const std::string_view> entries = {};
    // The platform's list replaces `entries` (the music media types, which
    // an INI file extends).
    bool styleEntries = false;
    Tally tally = Tally::None;

    std::string_view caption() const { return field.name; }
};

// What shown texts take from the platform: the extended list, the date and
// number forms of the window that shows them.
struct ShowStyle
{
    std::vector<std::string> entries; // for a field with styleEntries
    std::string datePattern = "M/d/yy";
    std::string timePattern = "h:mm AP";
    int currentYear = 2000; // for reading a date typed without its year
    std::string decimalPoint = ".";
    std::string minusSign = "-";
    // The tables of the windows show money as money: two decimals, the
    // digits grouped by threes ("1,234.50"). Printouts, list files, exports
    // and the tool keep number text.
    bool moneyForm = false;
    std::string groupSeparator; // empty for none
    // How the collection stores its text: shown texts are in it and are
    // folded by it; an import stores by it.
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The number of entries of a list position's list under `style`.
std::size_t listSize(const ItemField& field, const ShowStyle& style);

// The field (element 0 of an array) as shown, in the style's encoding,
// appended to `out`. A first line is cut to firstLineWidth bytes, whole
// characters at a time.
inline constexpr std::size_t firstLineWidth = 200;
void appendShown(std::string& out, const ItemField& field, ConstBytes record, const ShowStyle& style);
std::string shownText(const ItemField& field, ConstBytes record, const ShowStyle& style);

// An amount (x 10 000) with two decimals, rounded with halves to the even
// neighbour, in the style's signs: 12345000 is "1,234.50", -4 is "0.00".
std::string moneyText(std::int64_t scaled, const ShowStyle& style);
// Numbers and money stand right-aligned in a table.
bool alignsRight(const ItemField& field);

// The number a Number, Price, Flag or Date field orders by.
double orderNumber(const ItemField& field, ConstBytes record);
bool ordersByNumber(const ItemField& field);

// Windows-1252 text folded for matching: lower case, accents dropped, the
// ligatures spelled out ("Björk" and "BJORK" both give "bjork", "Æ" "ae").
void appendFolded(std::string& out, std::string_view text);
std::string folded(std::string_view text);
// Stored text of either encoding folded so: UTF-8 by the fold of any script
// (unicode::appendFolded), which agrees with the one above on Windows-1252's
// letters.
void appendFolded(std::string& out, std::string_view text, TextEncoding encoding);
std::string folded(std::string_view text, TextEncoding encoding);

} // namespace zov
