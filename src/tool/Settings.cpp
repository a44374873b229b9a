// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Settings.h"

#include "collection/Cp1252.h"
#include "kinds/music/MediaTypeIni.h"
#include "tool/Locale.h"

#include <cstdlib>
#include <ctime>

namespace zov::tool {
namespace {

// Settles the media types, date patterns and number signs that a command asks for, taking an
// option first, then the environment's locale, then en_US. settingsFor fills only the groups that
// are needed, and formatsOf adds a warning when the locale is not in the table. The en_US lookup
// is dereferenced unchecked, so that row must stay in the table.
const LocaleFormats& fallback()
{
    return *localeFormats("en_US");
}

// The text in what completes the warning, so it must describe the en_US values that are then
// returned. The reference leads into the static table and outlives the call.
const LocaleFormats& formatsOf(const char* category, const std::string& what, std::vector<std::string>& warnings)
{
    const std::string name = localeNameFor(category, [](const char* v) { return std::getenv(v); });
    if (const LocaleFormats* f = localeFormats(name))
        return *f;
    warnings.push_back("the locale \"" + name + "\" is not one this tool knows: " + what);
    return fallback();
}

// tm_year counts from 1900, so 124 means 2024. If the local time cannot be had, the year is 2000.
int currentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local))
        return 2000;
    return local.tm_year + 1900;
}

} // namespace

Settings settingsFor(const SettingsNeeds& needs, const SettingsOptions& options, std::vector<std::string>& warnings)
{
    Settings s;
    if (needs.mediaTypes) {
        const music::MediaIni ini = music::readMediaIni(music::mediaIniName);
        // The window deletes a corrupt file after its message; the tool
        // leaves it for the window to find.
        if (ini.state == music::MediaIni::State::Corrupt)
            warnings.push_back(std::string("\"") + music::mediaIniName +
                               "\" does not begin with [MEDIA]; the built-in media types are used");
        s.musicMediaTypes = music::mediaTypeList(ini);
    }
    if (needs.dates) {
        // With both patterns given the locale is not looked up, so an unknown one causes no
        // warning, and the fallback's values go unused. With only the date pattern given and
        // LC_TIME=de_DE, the time pattern is "HH:mm" from the table.
        const bool both = options.dateFormat && options.timeFormat;
        const LocaleFormats& f = both ? fallback()
                                      : formatsOf("LC_TIME",
                                                  "the dates are written with the en_US patterns "
                                                  "\"M/d/yy\" and \"h:mm AP\" unless --date-format "
                                                  "and --time-format say otherwise",
                                                  warnings);
        s.dates.datePattern = options.dateFormat.value_or(std::string(f.shortDate));
        s.dates.timePattern = options.timeFormat.value_or(std::string(f.shortTime));
        s.dates.currentYear = currentYear();
    }
    if (needs.numbers) {
        // As with the dates, a single option still needs the locale for the other sign.
        const bool both = options.decimalPoint && options.minusSign;
        const LocaleFormats& f = both ? fallback()
                                      : formatsOf("LC_NUMERIC",
                                                  "the numbers are written with \".\" and \"-\" "
                                                  "unless --decimal-point and --minus-sign say otherwise",
                                                  warnings);
        // Options arrive in UTF-8 and are converted to Windows-1252; the table's values are in
        // that encoding already.
        s.numbers.decimalPoint =
            options.decimalPoint ? cp1252::fromUtf8(*options.decimalPoint) : std::string(f.decimalPoint);
        s.numbers.minusSign = options.minusSign ? cp1252::fromUtf8(*options.minusSign) : std::string(f.minusSign);
    }
    return s;
}

} // namespace zov::tool
