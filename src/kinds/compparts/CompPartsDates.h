// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// The two dates of a part are free text of ten characters, typed as the user
// pleased ("3/12/90", "03/1985", "1978", "?"). Where one reads as a date the
// sort and the search take it as that date.
namespace zov::compparts {

// The days a date names, counted from 30 December 1899: one day for a whole
// date, a month for a month with its year ("03/1985", "Mar 1985"), a year for
// a year alone ("1985").
struct DateSpan
{
    long long first = 0;
    long long last = 0;

    bool operator==(const DateSpan&) const = default;
};

// Read as the video window reads a date typed into its box (all-numeric
// dates in the order of the system's short date pattern, English month
// names), and a year of four digits alone; but the year is required: a date
// without one ("12/24") would move with the year it is read in, and a time
// of day is no date of purchase. Trailing blanks and the NUL bytes of a field
// never written are passed over. std::nullopt for any other text, the empty
// one included.
std::optional<DateSpan> readDateSpan(std::string_view text, std::string_view datePattern);

} // namespace zov::compparts
