// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Dates as the video items store them: a double whose whole part counts days
// from 30 December 1899 and whose fraction is the time of day. Before that
// day the serial is negative and the time of day is the fraction's absolute
// value (-1.25 is 29 December 1899, 06:00).
//
// Text is Windows-1252; patterns are the system locale's short date and time
// patterns as the windows get them, in UTF-8.
namespace zov::dates {

struct CivilDate
{
    int year;
    int month;
    int day;
};

// Proleptic Gregorian; whole days since 30 December 1899.
double serialOf(int year, int month, int day);
// The day part of a serial (its whole part truncated toward zero).
CivilDate civilOf(double serial);

// Reads a date typed into a box: all-numeric dates of two or three fields,
// English month names, an optional time after a blank, or a time alone (day
// 0). shortDatePattern decides the order of day, month and year for
// all-numeric dates; currentYear fills a date typed without a year.
// std::nullopt when the text is not a date of years 100 to 9999.
std::optional<double> readDate(std::string_view text, std::string_view shortDatePattern, int currentYear);

// The displayed form of a stored date: the short date pattern, then, only when
// the serial has a time of day, one blank and the time in the time pattern.
// A two-digit year outside 1930-2029 is written with four digits, and seconds
// the time pattern leaves out are added after the minutes, so that readDate
// gives the same serial back.
std::string dateText(double serial, std::string_view shortDatePattern, std::string_view shortTimePattern);

} // namespace zov::dates
