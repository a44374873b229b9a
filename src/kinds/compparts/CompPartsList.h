// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// How many characters of a description go on one line of paper that holds
// `charactersPerLine`: what is left after the five-blank indent and the label
// field, held to a sensible range for papers too narrow or too wide.
std::size_t descriptionLineWidth(int charactersPerLine);

// Calls `line` for each line of a description on paper: a line for each of its
// stored lines (CR LF, CR or LF end one), and each of those broken again where
// it reaches `width`, after a blank where one is near. Together the lines hold
// every character of the description but its line breaks, in order. `width`
// counts the columns of the list's fixed-width face: in UTF-8 a Chinese,
// Japanese or Korean character takes two, and no character is broken.
void descriptionLines(std::string_view text, std::size_t width, const std::function<void(std::string_view)>& line,
                      TextEncoding encoding = TextEncoding::Windows1252);

// The computer parts printout.
ListKind listKind(const NumberStyle& style);

// The entries of one item that is not deleted; returns the separator's entry.
// The description takes one entry a line on paper of `lines.charactersPerLine`,
// each after the first under its first one, and the table grows to hold them.
int listEntries(ConstBytes record, int item, int count, const NumberStyle& style, PrintLines& lines);

} // namespace zov::compparts
