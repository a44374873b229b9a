// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsDates.h"

#include "browse/Calendar.h"
#include "browse/DateText.h"
#include "collection/Fields.h"

#include <algorithm>

namespace zov::compparts {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAlphanumeric(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

long long dayOf(int year, int month, int day)
{
    return dates::calendar::daysFromCivil(year, month, day) - dates::calendar::epochOffset;
}

// How many numbers and words the text is made of: two for a month and its
// year, three for a whole date.
int pieces(std::string_view text)
{
    int n = 0;
    bool inPiece = false;
    for (char c : text) {
        const bool part = isAlphanumeric(c);
        n += part && !inPiece;
        inPiece = part;
    }
    return n;
}

} // namespace

std::optional<DateSpan> readDateSpan(std::string_view text, std::string_view datePattern)
{
    text = trim(text.substr(0, text.find('\0')));
    if (text.empty() || text.find(':') != std::string_view::npos)
        return std::nullopt;
    if (text.size() == 4 && std::all_of(text.begin(), text.end(), isDigit)) {
        const int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        if (year < 100)
            return std::nullopt;
        return DateSpan{dayOf(year, 1, 1), dayOf(year, 12, 31)};
    }
    // Year 0 stands in for a date typed without its year: no such date exists,
    // so such a text reads as none.
    const std::optional<double> serial = dates::readDate(text, datePattern, 0);
    if (!serial)
        return std::nullopt;
    const auto day = static_cast<long long>(*serial);
    if (pieces(text) == 2) {
        const dates::CivilDate d = dates::civilOf(*serial);
        return DateSpan{day, dayOf(d.year, d.month + 1, 1) - 1};
    }
    return DateSpan{day, day};
}

} // namespace zov::compparts
