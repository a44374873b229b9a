// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The texts a media file's item is described by, made from what the file
// itself tells: its tags, its MIDI header, its picture's header. UTF-8 in and
// out; the Load stores them in the collection's text.
namespace zov::mediafiles {

// "m:ss", rounded to the second, with as many minutes as there are: "0:07", "75:03".
std::string minutesAndSeconds(std::int64_t milliseconds);

struct AudioTags
{
    std::string artist;
    std::string title;
    std::string album;
    int year = 0;                  // 0: none
    std::int64_t milliseconds = 0; // 0: not known
};

// "Artist - Title (Album, Year), m:ss", what is missing left out: "Title,
// 3:05", "Artist (Year)", "0:02"; empty when nothing is known.
std::string audioDescription(const AudioTags& tags);

struct MidiSummary
{
    int format = 0;
    int tracks = 0;
    std::int64_t milliseconds = 0; // 0: not known
    std::string trackName;         // the first track name met, if any
};

// "Format 1, 3 tracks, 2:05, Piano", what is missing left out.
std::string midiDescription(const MidiSummary& midi);

struct PictureHeader
{
    int width = 0;
    int height = 0;
    int colourBits = 0; // bits that tell a pixel's colour (24 for true colour); 0: not known
    bool grey = false;
};

// "640 × 480, 256 colours", "1024 × 768, 16.7 million colours", "8 × 8, 256
// greys"; without colours where they are not known.
std::string pictureDescription(const PictureHeader& picture);

} // namespace zov::mediafiles
