// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/compparts/CompPartsList.h"
#include "kinds/video/VideoRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace zov::tool {

// What the windows take from the platform for a list printout or a check,
// settled once for a run of the tool.
struct Settings
{
    // The music window's media-type list: the built-in one, extended by
    // "ZOV Music.ini" in the working directory.
    std::vector<std::string> musicMediaTypes;
    video::DateStyle dates;
    compparts::NumberStyle numbers;
};

// What the command line gives in place of the platform's values; UTF-8.
struct SettingsOptions
{
    std::optional<std::string> dateFormat;
    std::optional<std::string> timeFormat;
    std::optional<std::string> decimalPoint;
    std::optional<std::string> minusSign;
};

// Which of the values a command needs, so that only those are looked up and
// only their warnings given.
struct SettingsNeeds
{
    bool mediaTypes = false;
    bool dates = false;
    bool numbers = false;
};

// The values of the options, else of the environment's locale (see Locale.h)
// and the working directory's INI file. What cannot be settled as the windows
// would is told in `warnings`, one line each, and given the en_US values.
Settings settingsFor(const SettingsNeeds& needs, const SettingsOptions& options, std::vector<std::string>& warnings);

} // namespace zov::tool
