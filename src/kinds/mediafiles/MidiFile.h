// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/mediafiles/MediaDescription.h"

#include <cstdint>
#include <span>
#include <string>

// What a Standard MIDI File tells of itself: its header (format, tracks,
// time division), and from its tracks the first track name and the length,
// which the tempo changes decide.
namespace zov::mediafiles {

// False when the bytes are no MIDI file (no "MThd" header, also not inside a
// RIFF "RMID" file). Damaged or cut tracks are read as far as they go.
bool readMidi(std::span<const std::uint8_t> bytes, MidiSummary& midi);

// The same for a file; false also when it cannot be read. Files larger than
// any MIDI song are read as far as their first 16 MB.
bool readMidiFile(const std::string& path, MidiSummary& midi);

} // namespace zov::mediafiles
