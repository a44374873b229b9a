// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// What the windows take from the system locale, for a program without one:
// the short date and time patterns of the video acquisition date, and the
// decimal point and minus sign of the computer-parts printout.
namespace zov::tool {

struct LocaleFormats
{
    std::string_view name;         // "de_DE"
    std::string_view shortDate;    // the locale's short date pattern, UTF-8
    std::string_view shortTime;    // its short time pattern, UTF-8
    std::string_view decimalPoint; // Windows-1252, as the window stores it
    std::string_view minusSign;    // Windows-1252: a sign it cannot hold is "?"
};

// The locales the tool knows, with the values the windows' toolkit gives for
// them.
std::span<const LocaleFormats> knownLocales();

// The formats of a locale name as the environment gives it: the codeset and
// modifier are left out ("de_DE.UTF-8", "de_DE@euro" are de_DE) and "POSIX"
// is "C". nullptr for a locale the tool does not know.
const LocaleFormats* localeFormats(std::string_view name);

// The locale that a category's formats come from, looked up as the windows'
// toolkit does: LC_ALL, then the category's own variable ("LC_TIME",
// "LC_NUMERIC"), then LANG, and "C" when none is set.
using Environment = std::function<const char*(const char* variable)>;
std::string localeNameFor(const char* category, const Environment& environment);

} // namespace zov::tool
