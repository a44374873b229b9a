// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DateText.h"

#include "browse/Calendar.h"
#include "browse/DatePattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Dates written as a box and a list show them.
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
    // Writes a stored serial as text and converts between serials and civil dates. dateText splits
    // the serial into day and seconds, turns both patterns into tokens, and has one Writer run
    // over the date tokens and then, if there is a time, over the time tokens. A pattern that
    // lacks a needed field is replaced by a fixed one before anything is written. The day number
    // here counts from 30 December 1899, so epochOffset is added before each call to
    // civilFromDays.
    long long day;
    int seconds;
    bool hasTime;
};

Moment split(double serial)
{
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined, so
    // it becomes day 0.
    if (std::isnan(serial))
        serial = 0;
    serial = std::clamp(serial, -maxDays, maxDays);
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    // The fraction's absolute value is the time on both sides of day 0. hasTime looks at the
    // fraction before rounding, so a time that rounds to midnight is still written.
    Moment m{static_cast<long long>(whole), static_cast<int>(std::lround(fraction * secondsPerDay)), fraction != 0};
    // The next day is one higher for negative serials too: just under midnight on day -1 rounds up
    // to day 0.
    if (m.seconds == secondsPerDay) {
        ++m.day;
        m.seconds = 0;
    }
    return m;
}

std::string padded(long long value, int width)
{
    // The width is a minimum that counts digits only; longer numbers are kept whole and a minus
    // sign comes on top.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

struct Writer
{
    long long day;
    int seconds;
    CivilDate civil;

    void write(std::string& out, const std::vector<Token>& tokens, bool secondsAfterMinutes) const
    {
        // An AM/PM marker anywhere in the pattern puts h on the twelve-hour clock; H always counts
        // to 23.
        const bool twelveHour = has(tokens, "a");
        const int hour = seconds / 3600;
        const int minute = seconds / 60 % 60;
        const int second = seconds % 60;
        for (const Token& t : tokens) {
            switch (t.letter) {
            case 0:
                out += t.literal;
                break;
            case 'd':
                if (t.count <= 2) {
                    out += padded(civil.day, t.count);
                } else {
                    // Day 0 was a Saturday.
                    const auto weekday = static_cast<std::size_t>(((day % 7) + 13) % 7);
                    const std::string_view name = dayNames[weekday];
                    out += t.count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'M':
                if (t.count <= 2) {
                    out += padded(civil.month, t.count);
                } else {
                    const std::string_view name = monthNames[static_cast<std::size_t>(civil.month - 1)];
                    out += t.count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'y':
                // Two digits only where reading them back gives the same year.
                if (t.count == 2 && civil.year >= 1930 && civil.year <= 2029)
                    out += padded(civil.year % 100, 2);
                else
                    out += padded(civil.year, 4);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 gives 24 % 12 + 1 = 1.
                out += padded(twelveHour ? (hour + 11) % 12 + 1 : hour, t.count);
                break;
            case 'H':
                out += padded(hour, t.count);
                break;
            case 'm':
                out += padded(minute, t.count);
                if (secondsAfterMinutes) {
                    out += ':' + padded(second, 2);
                    // Cleared so that a second minutes field does not repeat the seconds.
                    secondsAfterMinutes = false;
                }
                break;
            case 's':
                out += padded(second, t.count);
                break;
            case 'a':
                out += hour < 12 ? (t.lower ? "am" : "AM") : (t.lower ? "pm" : "PM");
                break;
            }
        }
    }
};

} // namespace

double serialOf(int year, int month, int day)
{
    // A month outside 1-12 carries into the year and a day past the month's end runs on. 1 January
    // 1900 is serial 2.
    return static_cast<double>(daysFromCivil(year, month, day) - epochOffset);
}

CivilDate civilOf(double serial)
{
    if (std::isnan(serial))
        serial = 0;
    return civilFromDays(static_cast<long long>(std::trunc(std::clamp(serial, -maxDays, maxDays))) + epochOffset);
}

std::string dateText(double serial, std::string_view shortDatePattern, std::string_view shortTimePattern)
{
    const Moment m = split(serial);
    const Writer writer{m.day, m.seconds, civilFromDays(m.day + epochOffset)};

    // A pattern that leaves out a field could not be read back.
    std::vector<Token> date = tokenize(shortDatePattern);
    // The limit of 2 keeps a weekday name from counting as the day of the month.
    if (!has(date, "d", 2) || !has(date, "M") || !has(date, "y"))
        date = tokenize("yyyy-MM-dd");
    std::string out;
    writer.write(out, date, false);
    if (!m.hasTime)
        return out;

    std::vector<Token> time = tokenize(shortTimePattern);
    if (!has(time, "hH") || !has(time, "m"))
        time = tokenize("HH:mm");
    out += ' ';
    // Seconds are added only when they are not zero and the pattern has no field for them:
    // 10:30:15 under "h:mm AP" becomes "10:30:15 AM".
    writer.write(out, time, m.seconds % 60 != 0 && !has(time, "s"));
    return out;
}

} // namespace zov::dates
