// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/DateText.h"

#include <array>
#include <string_view>

// The calendar under the stored dates: day numbers, civil dates and the
// English names, shared by the reading and the writing of dates.
namespace zov::dates::calendar {

inline constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
inline constexpr std::array<std::string_view, 7> dayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// Days from 1 January 1970 to 30 December 1899.
inline constexpr long long epochOffset = -25569;
// Far beyond any valid year, near enough that the civil year fits an int.
inline constexpr double maxDays = 1e9;
inline constexpr int secondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date; months outside
// 1-12 carry into the year.
long long daysFromCivil(long long y, long long m, long long d);
CivilDate civilFromDays(long long z);
bool isLeap(int y);
// A date of years 100 to 9999 that exists.
bool validDate(int y, int m, int d);

} // namespace zov::dates::calendar
