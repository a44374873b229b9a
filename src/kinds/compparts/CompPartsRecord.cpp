// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsRecord.h"

#include "kinds/compparts/CompPartsDates.h"

namespace zov::compparts {

// Converts description line breaks between the box's LF and the stored CR LF, tests for the
// deleted marker and reads typed dates as day numbers.
std::string storedLineBreaks(std::string_view boxText)
{
    std::string out;
    out.reserve(boxText.size() + boxText.size() / 16);
    for (char c : boxText) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string boxLineBreaks(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A CR LF pair, or a CR or LF alone, is one line break.
        if (stored[i] == '\r') {
            out += '\n';
            if (i + 1 < stored.size() && stored[i + 1] == '\n')
                ++i;
        } else {
            out += stored[i];
        }
    }
    return out;
}

bool isDeleted(ConstBytes record)
{
    // Cut at the NUL before trimming, so the marker matches whether blanks or a NUL follow it.
    const std::string_view text = textView(record, PartName);
    return trimRight(text.substr(0, text.find('\0'))) == deletedMarker;
}
std::optional<double> readTypedDate(std::string_view text, const ShowStyle& style)
{
    // A month or year counts as its first day: "1985" gives 31048, the number of 1 January 1985.
    if (const std::optional<DateSpan> span = readDateSpan(text, style.datePattern))
        return static_cast<double>(span->first);
    return std::nullopt;
}

} // namespace zov::compparts
