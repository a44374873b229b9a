// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaDescription.h"

#include <cmath>
#include <cstdio>

namespace zov::mediafiles {
namespace {

// 2^bits in words: the exact number up to a million, then three figures
// and the name of the power of a thousand ("16.7 million").
std::string powerOfTwo(int bits)
{
    // A double holds a power of two exactly, so the counts below a million print without rounding:
    // 8 bits give 256, 16 give 65536.
    const double value = std::ldexp(1.0, bits);
    if (value < 1e6)
        return std::to_string(static_cast<long long>(value));
    const bool trillions = value >= 1e12, billions = value >= 1e9;
    const double v = value / (trillions ? 1e12 : billions ? 1e9 : 1e6);
    // Three figures, the rest cut off (2^24 is 16.7 million, not 16.8).
    const int decimals = v >= 100 ? 0 : v >= 10 ? 1 : 2;
    // For 24 bits v is 16.777 with one decimal: floor(167.77) / 10 gives 16.7. Without the floor,
    // snprintf would round up to 16.8.
    const double scale = std::pow(10.0, decimals);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::floor(v * scale) / scale);
    std::string s = text;
    // Only a number with a point may lose its closing zeros; a whole 150 would otherwise become
    // 15.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s + (trillions ? " trillion" : billions ? " billion" : " million");
}

} // namespace

std::string minutesAndSeconds(std::int64_t milliseconds)
{
    // Rounded before it is split, so the seconds part cannot reach 60: 59500 ms become 60 seconds
    // and give "1:00".
    const std::int64_t seconds = (milliseconds + 500) / 1000;
    std::string s = std::to_string(seconds / 60) + ":";
    if (seconds % 60 < 10)
        s += '0';
    return s + std::to_string(seconds % 60);
}

std::string audioDescription(const AudioTags& tags)
{
    // Each part brings its separator only when something stands before it. A title "Song" and the
    // year 1999 without artist or album give "Song (1999)".
    std::string text = tags.artist;
    if (!tags.title.empty())
        text += (text.empty() ? "" : " - ") + tags.title;
    std::string inBrackets = tags.album;
    if (tags.year > 0)
        inBrackets += (inBrackets.empty() ? "" : ", ") + std::to_string(tags.year);
    if (!inBrackets.empty())
        text += (text.empty() ? "(" : " (") + inBrackets + ")";
    if (tags.milliseconds > 0)
        text += (text.empty() ? "" : ", ") + minutesAndSeconds(tags.milliseconds);
    return text;
}

std::string midiDescription(const MidiSummary& midi)
{
    // Format and track count are printed even when they are 0; only the length and the name can be
    // left out.
    std::string text = "Format " + std::to_string(midi.format) + ", " + std::to_string(midi.tracks) +
                       (midi.tracks == 1 ? " track" : " tracks");
    if (midi.milliseconds > 0)
        text += ", " + minutesAndSeconds(midi.milliseconds);
    if (!midi.trackName.empty())
        text += ", " + midi.trackName;
    return text;
}

std::string pictureDescription(const PictureHeader& picture)
{
    std::string text = std::to_string(picture.width) + " \u00d7 " + std::to_string(picture.height);
    // A depth of 0 is not known, and one above 64 is not put into words; either way only the size
    // is given.
    if (picture.colourBits > 0 && picture.colourBits <= 64)
        text += ", " + powerOfTwo(picture.colourBits) + (picture.grey ? " greys" : " colours");
    return text;
}

} // namespace zov::mediafiles
