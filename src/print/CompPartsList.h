#pragma once

#include "print/ListKind.h"

#include <cstdint>
#include <string>

namespace zov::compparts {

// The system locale's standard number text, as far as the list needs it:
// plain decimal digits without grouping, with the locale's decimal point and
// minus sign (Windows-1252). The window reads them from the locale.
struct NumberStyle
{
    std::string decimalPoint = ".";
    std::string minusSign = "-";
};

// A Currency value (amount x 10 000) and a whole number in that text: no
// trailing zeros, no leading blank ("12,5" and "-3" in a German locale).
std::string localeNumberText(std::int64_t scaled, const NumberStyle& style);
std::string localeWholeNumberText(std::int64_t value, const NumberStyle& style);

// How many empty entries follow a description of that many characters (its
// trailing spaces removed), to leave room for it on paper: none up to 80, else
// length / 80 rounded with halves to the even neighbour.
int descriptionRoom(std::size_t length);

// The computer parts printout.
ListKind listKind(const NumberStyle& style);

// The entries of one item that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, const NumberStyle& style, PrintLines& lines);

} // namespace zov::compparts
