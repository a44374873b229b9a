// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/mediafiles/MediaDescription.h"

#include <optional>
#include <string>

namespace zov::mediafiles {

// A picture's size and colours from its header, as the image reader tells
// them without decoding the picture; std::nullopt when no reader knows it.
std::optional<PictureHeader> readPictureHeader(const std::string& path);

// What a file of a collection of that sub-kind (1 wave, 2 MIDI, 3 graphic,
// 4 MP3) tells of itself, in UTF-8: the sound files' tags and length, the
// MIDI file's header, length and first track name, or the picture's size and
// colours. Empty when nothing can be read.
std::string describeFile(int subKind, const std::string& path);

} // namespace zov::mediafiles
