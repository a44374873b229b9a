// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/DateText.h"

#include <array>
#include <cstdint>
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
// The same for the days of the years 1 to 9999 only, in 32-bit steps
// without a division: what an export writes for every dated item.
inline CivilDate civilFromDaysInRange(long long z)
{
    // Days counted from 1 March of a year far enough back that all are
    // positive, so that the year, month and day come from multiplications.
    constexpr std::uint32_t shiftYears = 400 * 82;
    constexpr std::uint32_t shiftDays = 719468 + 146097 * 82;
    const std::uint32_t n = static_cast<std::uint32_t>(z + shiftDays);
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t n2 = (n1 % 146097) | 3;
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const bool janFeb = dayOfYear >= 306;
    const std::uint32_t month = n3 >> 16;
    return {static_cast<int>(100 * century + yearOfCentury - shiftYears + janFeb),
            static_cast<int>(janFeb ? month - 12 : month), static_cast<int>((n3 & 0xFFFF) / 2141 + 1)};
}
bool isLeap(int y);
// A date of years 100 to 9999 that exists.
bool validDate(int y, int m, int d);

} // namespace zov::dates::calendar
