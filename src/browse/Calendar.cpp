// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Calendar.h"

namespace zov::dates::calendar {

// Converts civil dates to day numbers and back, and checks that a date exists. Both conversions
// work in 400-year eras of 146097 days, rounding the era down for negative input so that the
// remainders stay nonnegative. In validDate the range checks must come before the table lookup,
// which indexes by month.
long long daysFromCivil(long long y, long long m, long long d)
{
    // Month 0 becomes December of the year before, and month 13 becomes January of the next.
    y += (m - 1 >= 0 ? m - 1 : m - 12) / 12;
    m = (m - 1) % 12;
    m = m < 0 ? m + 13 : m + 1;
    // Counted from 1 March so that the leap day ends the year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool validDate(int y, int m, int d)
{
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    // The comparison adds 1 to February's 28 in a leap year, so the 29th passes in 2000 but not in
    // 1900.
    return d <= lengths[static_cast<std::size_t>(m - 1)] + (m == 2 && isLeap(y));
}

} // namespace zov::dates::calendar
