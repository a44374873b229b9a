// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MidiFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

// A MIDI file as the Load and the media window read it: any bytes at all,
// cut tracks, lengths that point past the end, endless running status.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zov::mediafiles::MidiSummary midi;
    if (zov::mediafiles::readMidi(std::span<const std::uint8_t>(data, size), midi)) {
        if (midi.milliseconds < 0 || midi.tracks < 0)
            std::abort();
        (void)zov::mediafiles::midiDescription(midi);
    }
    return 0;
}
