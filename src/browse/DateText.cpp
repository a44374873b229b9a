// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DateText.h"

#include "browse/Calendar.h"
#include "browse/DateFormat.h"

#include <algorithm>
#include <cmath>

// Dates written as a box and a list show them.
namespace zov::dates {

using namespace calendar;

// Converts between serials and calendar dates by shifting the day count by epochOffset, and writes
// a single date through a DateFormat built for that call.
double serialOf(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, month, day) - epochOffset);
}

CivilDate civilOf(double serial)
{
    // std::clamp does not remove a NaN, and casting one to an integer is undefined, so it becomes
    // day 0.
    if (std::isnan(serial))
        serial = 0;
    return civilFromDays(static_cast<long long>(std::trunc(std::clamp(serial, -maxDays, maxDays))) + epochOffset);
}

std::string dateText(double serial, std::string_view shortDatePattern, std::string_view shortTimePattern)
{
    return DateFormat(shortDatePattern, shortTimePattern).text(serial);
}

} // namespace zov::dates
