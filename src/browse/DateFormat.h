// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/DatePattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace zov::dates {

// The short date and time patterns taken apart once, for the many dates of
// a whole collection; text() writes what dateText() does.
class DateFormat
{
public:
    DateFormat(std::string_view shortDatePattern, std::string_view shortTimePattern);

    std::string text(double serial) const
    {
        std::string out;
        append(out, serial);
        return out;
    }
    void append(std::string& out, double serial) const;

private:
    std::vector<pattern::Token> date_;
    std::vector<pattern::Token> time_;
    bool twelveHourDate_ = false;
    bool twelveHourTime_ = false;
    bool timeHasSeconds_ = false;
};

} // namespace zov::dates
