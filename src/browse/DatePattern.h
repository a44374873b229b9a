// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The system's short date and time patterns ("M/d/yy", "h:mm AP"), taken
// apart for the reading and the writing of dates.
namespace zov::dates::pattern {

// One element of a pattern: a field letter with its repeat count, or literal
// text (letter 0).
struct Token
{
    char letter = 0;
    int count = 0;
    std::string literal;
    bool lower = false; // am/pm rather than AM/PM
};

// Whether the pattern has one of the letters, repeated no more than maxCount times.
bool has(const std::vector<Token>& tokens, std::string_view letters, int maxCount = 4);
// A UTF-8 pattern in Windows-1252 elements; quoted text is literal.
std::vector<Token> tokenize(std::string_view utf8Pattern);
// The order the pattern gives day ('d'), month ('M') and year ('y'); fields
// it does not write follow in month-day-year order.
std::array<char, 3> fieldOrder(std::string_view pattern);

} // namespace zov::dates::pattern
