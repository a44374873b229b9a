// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/mediafiles/MediaDescription.h"

#include <string>

// The tags and the length of a sound file (wave, MP3, FLAC, Ogg Vorbis), as
// its own tags (RIFF INFO, ID3v2, ID3v1, Vorbis comments) give them.
namespace zov::mediafiles {

// False when the file cannot be read or is none of those kinds, as its
// ending names it.
bool readAudioTags(const std::string& path, AudioTags& tags);

// audioDescription of its tags; empty when they cannot be read.
std::string describeAudioFile(const std::string& path);

} // namespace zov::mediafiles
