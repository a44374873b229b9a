// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zov::music {

// "ZOV Music.ini": line 1 "[MEDIA]", then one media type a line after the
// first comma.
inline constexpr const char* mediaIniName = "ZOV Music.ini";

struct MediaIni
{
    enum class State
    {
        Missing,
        Corrupt, // line 1 is not "[MEDIA]"
        Read,
    };
    State state = State::Missing;
    std::vector<std::string> entries; // Windows-1252, in file order
};

MediaIni readMediaIni(const std::string& path);
// The same from the file's text.
MediaIni parseMediaIni(const std::string& text);

// The media types the window's list offers once `ini` is read: the built-in
// ones, where an INI file that was read puts its entries in place of the last
// ("Cart"), from position iniEntriesFrom on.
inline constexpr std::size_t iniEntriesFrom = 7;
std::vector<std::string> mediaTypeList(const MediaIni& ini);

} // namespace zov::music
