// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Calendar.h"
#include "browse/DatePattern.h"
#include "browse/DateText.h"

#include <algorithm>
#include <array>
#include <optional>

// Dates read from what users type into a box.
namespace zov::dates {
namespace {

using namespace calendar;
using pattern::fieldOrder;

// Turns typed text into a serial: whole days from 30 December 1899 plus the time of day as a
// fraction. readDate looks for a colon, hands the time to readTime and what stands before it to
// readDay. readDay cuts the date into at most three pieces and picks a reading by their kind,
// their digit counts and the order in the pattern. Each reading ends in dayOf, which refuses dates
// that do not exist, so failure at any stage comes back as std::nullopt.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\xA0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Case is folded for A to Z only, independent of the locale.
bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// 1-12, or 0 when the word is no English month name.
int monthOfName(std::string_view word)
{
    // A name counts in full or as its first three letters, so "Jan" and "january" match but "Janu"
    // does not.
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (sameLetters(word, monthNames[i]) || sameLetters(word, monthNames[i].substr(0, 3)))
            return static_cast<int>(i) + 1;
    }
    return sameLetters(word, "Sept") ? 9 : 0;
}

// A field of digits; anything longer than four digits is no part of a date.
struct Number
{
    // Stays -1 for a field that is too long, which the range checks further on refuse. The limit
    // of four digits also keeps the sum from overflowing.
    int value = -1;
    std::size_t digits = 0;

    explicit Number(std::string_view text) : digits(text.size())
    {
        if (digits > 4)
            return;
        value = 0;
        for (char c : text)
            value = value * 10 + (c - '0');
    }

    int dayOrMonth() const { return digits <= 2 ? value : -1; }
    int year() const
    {
        // Two-digit years cover 1930 to 2029: 29 is 2029 and 30 is 1930. The writing of dates
        // relies on the same window when it shortens a year.
        if (digits <= 2)
            return value < 30 ? 2000 + value : 1900 + value;
        return digits <= 4 ? value : -1;
    }
    // Two digits above 31 can be neither a day nor a month, so 80 is taken for a year while 12 is
    // not.
    bool plausibleYear() const { return digits <= 4 && (digits >= 3 || value > 31); }
};

std::optional<long long> dayOf(int y, int m, int d)
{
    if (!validDate(y, m, d))
        return std::nullopt;
    // Subtracting the negative offset moves the count from 1970 to 1899: 1 January 1970 is day 0
    // before it and 25569 after.
    return daysFromCivil(y, m, d) - epochOffset;
}

// The given reading, else the one with day and month swapped.
std::optional<long long> eitherWay(int y, int m, int d)
{
    // The pattern's order wins whenever it gives a real date. With month first, 3/4 is 4 March,
    // while 13/4 has no month 13 and becomes 13 April.
    if (auto found = dayOf(y, m, d))
        return found;
    return dayOf(y, d, m);
}

// Seconds since midnight of "h:mm", "h:mm:ss", either with AM/PM or A/P.
std::optional<int> readTime(std::string_view t)
{
    // The position shared by field and colon, each of which moves it past what it accepts. They
    // must therefore be called in the order of the text.
    std::size_t i = 0;
    auto field = [&]() -> int {
        const std::size_t begin = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        if (i == begin || i - begin > 2)
            return -1;
        return Number(t.substr(begin, i - begin)).value;
    };
    auto colon = [&] {
        if (i < t.size() && t[i] == ':') {
            ++i;
            return true;
        }
        return false;
    };
    int hour = field();
    if (hour < 0 || !colon())
        return std::nullopt;
    const int minute = field();
    // A second colon makes the seconds obligatory: "10:30:" fails because field finds no digit and
    // returns -1.
    const int second = colon() ? field() : 0;
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // Whatever follows the last field must be a marker as a whole, so stray text after the time
    // refuses it.
    const std::string_view marker = trimmed(t.substr(i));
    if (marker.empty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        const bool am = sameLetters(marker, "AM") || sameLetters(marker, "A");
        const bool pm = sameLetters(marker, "PM") || sameLetters(marker, "P");
        if ((!am && !pm) || hour < 1 || hour > 12)
            return std::nullopt;
        // Hour 12 counts as 0 before the half day is added: 12:05 AM gives 300 seconds and 12:05
        // PM gives 43500.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return (hour * 60 + minute) * 60 + second;
}

// The day number of a date without its time.
std::optional<long long> readDay(std::string_view text, std::string_view pattern, int currentYear)
{
    struct Piece
    {
        std::string_view text;
        bool number;
        char separatorBefore; // the punctuation before it, ' ' for blanks only
    };
    std::vector<Piece> pieces;
    char separator = 0;
    bool gap = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            gap = true;
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ',') {
            // A separator needs a piece before it and may not follow another one, even across
            // blanks.
            if (separator || pieces.empty())
                return std::nullopt;
            separator = c;
            gap = true;
            ++i;
        } else if (isDigit(c) || isLetter(c)) {
            // Pieces must be set apart by a blank or a separator, so "1Jan" is refused.
            if (!pieces.empty() && !gap)
                return std::nullopt;
            if (pieces.size() == 3)
                return std::nullopt;
            const bool number = isDigit(c);
            const std::size_t begin = i;
            while (i < text.size() && (number ? isDigit(text[i]) : isLetter(text[i])))
                ++i;
            pieces.push_back({text.substr(begin, i - begin), number, separator ? separator : ' '});
            separator = 0;
            gap = false;
        } else {
            return std::nullopt;
        }
    }
    const bool allNumbers = std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.number; });

    if (allNumbers) {
        // True only when at least two numbers stand with a dot between each of them. This lets
        // "24.12." end in a dot but refuses "24." and "24/12.".
        bool dotted = pieces.size() > 1;
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            if (pieces[k].separatorBefore == ',')
                return std::nullopt;
            dotted = dotted && pieces[k].separatorBefore == '.';
        }
        // "24.12." and "80. 1. 13." end with the separator of their fields.
        if (separator && !(separator == '.' && dotted))
            return std::nullopt;
        const std::array<char, 3> order = fieldOrder(pattern);
        if (pieces.size() == 3) {
            const Number a(pieces[0].text), b(pieces[1].text), c(pieces[2].text);
            // A first field of three or four digits is the year whatever the pattern says, so
            // 1980-1-13 reads the same everywhere.
            if (a.digits >= 3)
                return eitherWay(a.year(), b.dayOrMonth(), c.dayOrMonth());
            int y = 0, m = 0, d = 0;
            const std::array<const Number*, 3> fields = {&a, &b, &c};
            for (std::size_t k = 0; k < 3; ++k) {
                if (order[k] == 'y')
                    y = fields[k]->year();
                else if (order[k] == 'M')
                    m = fields[k]->dayOrMonth();
                else
                    d = fields[k]->dayOrMonth();
            }
            return eitherWay(y, m, d);
        }
        if (pieces.size() == 2) {
            const Number a(pieces[0].text), b(pieces[1].text);
            // Exactly one plausible year makes this a month and year, dated to the first: 1/80 is
            // 1 January 1980. Otherwise the two fields are day and month of the current year.
            if (a.plausibleYear() != b.plausibleYear()) {
                const Number& year = a.plausibleYear() ? a : b;
                const Number& month = a.plausibleYear() ? b : a;
                return dayOf(year.year(), month.dayOrMonth(), 1);
            }
            const bool dayFirst =
                std::find(order.begin(), order.end(), 'd') < std::find(order.begin(), order.end(), 'M');
            const Number& month = dayFirst ? b : a;
            const Number& day = dayFirst ? a : b;
            return eitherWay(currentYear, month.dayOrMonth(), day.dayOrMonth());
        }
        return std::nullopt;
    }

    // English month names: one word, the rest numbers.
    if (separator || pieces.size() < 2)
        return std::nullopt;
    // The search needs no bound, because a list made up of numbers alone has already returned.
    std::size_t word = 0;
    while (pieces[word].number)
        ++word;
    for (std::size_t k = word + 1; k < pieces.size(); ++k) {
        if (!pieces[k].number)
            return std::nullopt;
    }
    const int month = monthOfName(pieces[word].text);
    if (!month)
        return std::nullopt;
    // The named month is certain, so day and month are never swapped from here on. With two
    // pieces, 1 - word is the index of the number.
    if (pieces.size() == 2) {
        // "Jan 1980" is its first day; "Jan 15" is in the current year.
        const Number n(pieces[1 - word].text);
        if (n.plausibleYear())
            return dayOf(n.year(), month, 1);
        return dayOf(currentYear, month, n.dayOrMonth());
    }
    if (word == 0) {
        // January 1, 1980
        const Number d(pieces[1].text), y(pieces[2].text);
        return dayOf(y.year(), month, d.dayOrMonth());
    }
    if (word == 1) {
        // 1 January 1980, or 1980 January 1
        const Number a(pieces[0].text), b(pieces[2].text);
        if (a.digits >= 3)
            return dayOf(a.year(), month, b.dayOrMonth());
        return dayOf(b.year(), month, a.dayOrMonth());
    }
    return std::nullopt;
}

} // namespace

std::optional<double> readDate(std::string_view text, std::string_view shortDatePattern, int currentYear)
{
    const std::string_view s = trimmed(text);
    std::string_view datePart = s;
    int seconds = 0;
    const std::size_t colon = s.find(':');
    if (colon != std::string_view::npos) {
        // Steps back over the hour's digits to where the time begins. A blank or the start of the
        // text must come before them, so "1/2/80 10:30" splits in front of the 10.
        std::size_t start = colon;
        while (start > 0 && isDigit(s[start - 1]))
            --start;
        if (start > 0 && !isBlank(s[start - 1]))
            return std::nullopt;
        const std::optional<int> time = readTime(s.substr(start));
        if (!time)
            return std::nullopt;
        seconds = *time;
        datePart = trimmed(s.substr(0, start));
        // A time alone belongs to day 0, so 6:00 gives 0.25.
        if (datePart.empty())
            return static_cast<double>(seconds) / secondsPerDay;
    }
    const std::optional<long long> day = readDay(datePart, shortDatePattern, currentYear);
    if (!day)
        return std::nullopt;
    const auto whole = static_cast<double>(*day);
    const double fraction = static_cast<double>(seconds) / secondsPerDay;
    // Before day 0 the fraction points away from zero: day -1 at 06:00 is -1 - 0.25 = -1.25.
    return *day < 0 ? whole - fraction : whole + fraction;
}

} // namespace zov::dates
