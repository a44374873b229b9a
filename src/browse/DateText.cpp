#include "browse/DateText.h"

#include "collection/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zov::dates {
namespace {

constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
constexpr std::array<std::string_view, 7> dayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// Days from 1 January 1970 to 30 December 1899.
constexpr long long epochOffset = -25569;
// Far beyond any valid year, near enough that the civil year fits an int.
constexpr double maxDays = 1e9;
constexpr int secondsPerDay = 86400;

long long daysFromCivil(long long y, long long m, long long d)
{
    // Months outside 1-12 carry into the year.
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
    return d <= lengths[static_cast<std::size_t>(m - 1)] + (m == 2 && isLeap(y));
}

// A serial split into its calendar day and its time of day, rounded to the
// second; a time that rounds up to midnight belongs to the next day.
struct Moment
{
    long long day;
    int seconds;
    bool hasTime;
};

Moment split(double serial)
{
    if (std::isnan(serial))
        serial = 0;
    serial = std::clamp(serial, -maxDays, maxDays);
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    Moment m{static_cast<long long>(whole), static_cast<int>(std::lround(fraction * secondsPerDay)), fraction != 0};
    if (m.seconds == secondsPerDay) {
        ++m.day;
        m.seconds = 0;
    }
    return m;
}

// One element of a pattern: a field letter with its repeat count, or literal
// text (letter 0).
struct Token
{
    char letter = 0;
    int count = 0;
    std::string literal;
    bool lower = false; // am/pm rather than AM/PM
};

bool has(const std::vector<Token>& tokens, std::string_view letters, int maxCount = 4)
{
    return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
        return t.letter && letters.find(t.letter) != std::string_view::npos && t.count <= maxCount;
    });
}

std::string patternBytes(std::string_view utf8)
{
    // Narrow and non-breaking spaces, which some locales put before AM/PM,
    // are written as a plain blank.
    std::string plain;
    plain.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.substr(i, 3) == "\xE2\x80\xAF") {
            plain += ' ';
            i += 2;
        } else if (utf8.substr(i, 2) == "\xC2\xA0") {
            plain += ' ';
            i += 1;
        } else {
            plain += utf8[i];
        }
    }
    return cp1252::fromUtf8(plain);
}

std::vector<Token> tokenize(std::string_view utf8Pattern)
{
    const std::string p = patternBytes(utf8Pattern);
    std::vector<Token> tokens;
    auto literal = [&](char c) {
        if (tokens.empty() || tokens.back().letter)
            tokens.emplace_back();
        tokens.back().literal += c;
    };
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            if (i + 1 < p.size() && p[i + 1] == '\'') {
                literal('\'');
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote, or to the end.
            for (++i; i < p.size(); ++i) {
                if (p[i] != '\'') {
                    literal(p[i]);
                } else if (i + 1 < p.size() && p[i + 1] == '\'') {
                    literal('\'');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (c == 'a' || c == 'A') {
            const bool pair = i + 1 < p.size() && (p[i + 1] == 'p' || p[i + 1] == 'P');
            Token t{'a', pair ? 2 : 1, {}, c == 'a' && (!pair || p[i + 1] == 'p')};
            tokens.push_back(t);
            i += pair ? 2 : 1;
            continue;
        }
        std::size_t longest = 0;
        if (c == 'd' || c == 'M' || c == 'y')
            longest = 4;
        else if (c == 'h' || c == 'H' || c == 'm' || c == 's')
            longest = 2;
        if (!longest) {
            literal(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        run = std::min(run, longest);
        if (c == 'y') {
            // Only yy and yyyy are years; a lone y is literal.
            run = run >= 4 ? 4 : run >= 2 ? 2 : 0;
            if (!run) {
                literal(c);
                ++i;
                continue;
            }
        }
        Token t;
        t.letter = c;
        t.count = static_cast<int>(run);
        tokens.push_back(t);
        i += run;
    }
    return tokens;
}

// The order the pattern gives day ('d'), month ('M') and year ('y'); fields
// it does not write follow in month-day-year order.
std::array<char, 3> fieldOrder(std::string_view pattern)
{
    const std::vector<Token> tokens = tokenize(pattern);
    std::array<char, 3> order = {'M', 'd', 'y'};
    std::array<std::size_t, 3> position = {1000, 1001, 1002};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        for (std::size_t f = 0; f < 3; ++f) {
            // ddd and dddd are weekday names.
            if (t.letter == order[f] && !(t.letter == 'd' && t.count > 2) && position[f] >= 1000)
                position[f] = i;
        }
    }
    std::array<std::size_t, 3> index = {0, 1, 2};
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return position[a] < position[b]; });
    return {order[index[0]], order[index[1]], order[index[2]]};
}

std::string padded(long long value, int width)
{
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
                out += padded(twelveHour ? (hour + 11) % 12 + 1 : hour, t.count);
                break;
            case 'H':
                out += padded(hour, t.count);
                break;
            case 'm':
                out += padded(minute, t.count);
                if (secondsAfterMinutes) {
                    out += ':' + padded(second, 2);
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

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// 1-12, or 0 when the word is no English month name.
int monthOfName(std::string_view word)
{
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (sameLetters(word, monthNames[i]) || sameLetters(word, monthNames[i].substr(0, 3)))
            return static_cast<int>(i) + 1;
    }
    return sameLetters(word, "Sept") ? 9 : 0;
}

// A field of digits; anything longer than four digits is no part of a date.
struct Number
{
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
        if (digits <= 2)
            return value < 30 ? 2000 + value : 1900 + value;
        return digits <= 4 ? value : -1;
    }
    bool plausibleYear() const { return digits <= 4 && (digits >= 3 || value > 31); }
};

std::optional<long long> dayOf(int y, int m, int d)
{
    if (!validDate(y, m, d))
        return std::nullopt;
    return daysFromCivil(y, m, d) - epochOffset;
}

// The given reading, else the one with day and month swapped.
std::optional<long long> eitherWay(int y, int m, int d)
{
    if (auto found = dayOf(y, m, d))
        return found;
    return dayOf(y, d, m);
}

// Seconds since midnight of "h:mm", "h:mm:ss", either with AM/PM or A/P.
std::optional<int> readTime(std::string_view t)
{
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
    const int second = colon() ? field() : 0;
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::string_view marker = trimmed(t.substr(i));
    if (marker.empty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        const bool am = sameLetters(marker, "AM") || sameLetters(marker, "A");
        const bool pm = sameLetters(marker, "PM") || sameLetters(marker, "P");
        if ((!am && !pm) || hour < 1 || hour > 12)
            return std::nullopt;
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
            if (separator || pieces.empty())
                return std::nullopt;
            separator = c;
            gap = true;
            ++i;
        } else if (isDigit(c) || isLetter(c)) {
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

double serialOf(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, month, day) - epochOffset);
}

CivilDate civilOf(double serial)
{
    if (std::isnan(serial))
        serial = 0;
    return civilFromDays(static_cast<long long>(std::trunc(std::clamp(serial, -maxDays, maxDays))) + epochOffset);
}

std::optional<double> readDate(std::string_view text, std::string_view shortDatePattern, int currentYear)
{
    const std::string_view s = trimmed(text);
    std::string_view datePart = s;
    int seconds = 0;
    const std::size_t colon = s.find(':');
    if (colon != std::string_view::npos) {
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
        if (datePart.empty())
            return static_cast<double>(seconds) / secondsPerDay;
    }
    const std::optional<long long> day = readDay(datePart, shortDatePattern, currentYear);
    if (!day)
        return std::nullopt;
    const auto whole = static_cast<double>(*day);
    const double fraction = static_cast<double>(seconds) / secondsPerDay;
    return *day < 0 ? whole - fraction : whole + fraction;
}

std::string dateText(double serial, std::string_view shortDatePattern, std::string_view shortTimePattern)
{
    const Moment m = split(serial);
    const Writer writer{m.day, m.seconds, civilFromDays(m.day + epochOffset)};

    // A pattern that leaves out a field could not be read back.
    std::vector<Token> date = tokenize(shortDatePattern);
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
    writer.write(out, time, m.seconds % 60 != 0 && !has(time, "s"));
    return out;
}

} // namespace zov::dates
