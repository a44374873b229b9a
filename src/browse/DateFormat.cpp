// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DateFormat.h"

#include "browse/Calendar.h"
#include "browse/DateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zov::dates {
namespace {

using namespace calendar;
using pattern::has;
using pattern::Token;
using pattern::tokenize;

// A serial split into its calendar day and its time of day, rounded to the
// second; a time that rounds up to midnight belongs to the next day.
struct Moment
{
    long long day;
    int seconds;
    bool hasTime;
};

// Cuts toward zero and takes the fraction's absolute value, so -1.25 gives day -1 and 21600
// seconds, 06:00. NaN counts as day 0.
Moment split(double serial)
{
    if (std::isnan(serial))
        serial = 0;
    // Brings infinities down to finite limits before the cast to an integer.
    serial = std::clamp(serial, -maxDays, maxDays);
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    Moment m{static_cast<long long>(whole), static_cast<int>(std::lround(fraction * secondsPerDay)), fraction != 0};
    // Going one day up is right for negative serials too: -1.999999 rounds to 86400 seconds on day
    // -1 and becomes day 0 at midnight.
    if (m.seconds == secondsPerDay) {
        ++m.day;
        m.seconds = 0;
    }
    return m;
}

// At least `width` digits, zeros in front; a minus sign before them.
void appendPadded(std::string& out, long long value, int width)
{
    if (value < 0)
        out += '-';
    char digits[24];
    // to_chars writes no terminating zero, so the returned end pointer gives the length.
    const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    const auto n = static_cast<int>(end - digits);
    if (n < width)
        out.append(static_cast<std::size_t>(width - n), '0');
    out.append(digits, end);
}

// Writes one token list, date or time, from the same moment. secondsAfterMinutes asks for ":ss"
// behind the first minutes field.
void write(std::string& out, const std::vector<Token>& tokens, bool twelveHour, const Moment& m, const CivilDate& civil,
           bool secondsAfterMinutes)
{
    // split() leaves seconds below 86400, so the hour is 0 to 23.
    const int hour = m.seconds / 3600;
    const int minute = m.seconds / 60 % 60;
    const int second = m.seconds % 60;
    for (const Token& t : tokens) {
        switch (t.letter) {
        case 0:
            out += t.literal;
            break;
        case 'd':
            if (t.count <= 2) {
                appendPadded(out, civil.day, t.count);
            } else {
                // Day 0 was a Saturday.
                const auto weekday = static_cast<std::size_t>(((m.day % 7) + 13) % 7);
                // The names start at Sunday: day 0 gives 13 % 7 = 6, Saturday, and day -1 gives 12
                // % 7 = 5, Friday. Adding 13 keeps the index from going negative.
                const std::string_view name = dayNames[weekday];
                out += t.count == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'M':
            if (t.count <= 2) {
                appendPadded(out, civil.month, t.count);
            } else {
                const std::string_view name = monthNames[static_cast<std::size_t>(civil.month - 1)];
                out += t.count == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'y':
            // Two digits only where reading them back gives the same year.
            if (t.count == 2 && civil.year >= 1930 && civil.year <= 2029)
                appendPadded(out, civil.year % 100, 2);
            else
                appendPadded(out, civil.year, 4);
            break;
        case 'h':
            // Hour 0 gives 12, hour 12 gives 12 and hour 13 gives 1.
            appendPadded(out, twelveHour ? (hour + 11) % 12 + 1 : hour, t.count);
            break;
        case 'H':
            appendPadded(out, hour, t.count);
            break;
        case 'm':
            appendPadded(out, minute, t.count);
            if (secondsAfterMinutes) {
                out += ':';
                appendPadded(out, second, 2);
                // Cleared so that a second minutes field does not repeat the seconds.
                secondsAfterMinutes = false;
            }
            break;
        case 's':
            appendPadded(out, second, t.count);
            break;
        case 'a':
            out += hour < 12 ? (t.lower ? "am" : "AM") : (t.lower ? "pm" : "PM");
            break;
        }
    }
}

} // namespace

// Each pattern falls back on its own: "d MMMM" has no year and becomes yyyy-MM-dd, while the time
// pattern is kept. A weekday name alone does not count as the day, hence the limit of 2.
DateFormat::DateFormat(std::string_view shortDatePattern, std::string_view shortTimePattern)
    : date_(tokenize(shortDatePattern)), time_(tokenize(shortTimePattern))
{
    // A pattern that leaves out a field could not be read back.
    if (!has(date_, "d", 2) || !has(date_, "M") || !has(date_, "y"))
        date_ = tokenize("yyyy-MM-dd");
    if (!has(time_, "hH") || !has(time_, "m"))
        time_ = tokenize("HH:mm");
    // Read after the fallbacks, since these flags must describe the tokens in use. An h counts in
    // twelves only when its own pattern has an am/pm field; without one, 14:00 is written as 14.
    twelveHourDate_ = has(date_, "a");
    twelveHourTime_ = has(time_, "a");
    timeHasSeconds_ = has(time_, "s");
}

// Adds to the end of `out` without clearing it. Date and time come from one split, so a time
// rounded up to midnight moves the date with it.
void DateFormat::append(std::string& out, double serial) const
{
    const Moment m = split(serial);
    const CivilDate civil = civilFromDays(m.day + epochOffset);
    write(out, date_, twelveHourDate_, m, civil, false);
    if (!m.hasTime)
        return;
    out += ' ';
    // With "HH:mm", 14:30:05 is written "14:30:05" and 14:30:00 stays "14:30".
    write(out, time_, twelveHourTime_, m, civil, m.seconds % 60 != 0 && !timeHasSeconds_);
}

} // namespace zov::dates
