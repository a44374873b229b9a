// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaDescription.h"

#include "MediaBytes.h"
#include "kinds/mediafiles/MidiFile.h"

#include <gtest/gtest.h>

using namespace zov::mediafiles;
using test::ByteVector;
using test::operator+;
namespace m = test::media;

namespace {

// Holds the one-line descriptions of media files against tables of inputs and expected texts, all
// in memory. Tags and picture headers are filled in by hand and go straight to their description
// function. MIDI cases take a longer path: readMidi() must accept or refuse the bytes of a made-up
// file, and the summary of an accepted one is then put into words.
TEST(MediaDescription, AudioTagsLeaveOutWhatIsMissing)
{
    struct
    {
        // Filled by position: artist, title, album, year, length in milliseconds. An empty text or
        // a 0 counts as missing and takes its separator with it. 4503000 ms is 4503 s, or 75 * 60
        // + 3: minutes run on past 60 and no hours are shown.
        AudioTags tags;
        const char* text;
    } cases[] = {
        {{"Ann", "Song", "Album", 2003, 185000}, "Ann - Song (Album, 2003), 3:05"},
        {{"", "Song", "", 0, 185000}, "Song, 3:05"},
        {{"Ann", "", "", 1999, 0}, "Ann (1999)"},
        {{"", "", "Album", 0, 0}, "(Album)"},
        {{"", "", "", 0, 2000}, "0:02"},
        {{"", "", "", 0, 0}, ""},
        {{"Ann", "Song", "", 0, 59500}, "Ann - Song, 1:00"}, // rounded to the second
        {{"", "Long", "", 0, 4503000}, "Long, 75:03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(audioDescription(c.tags), c.text);
}

TEST(MediaDescription, PicturesTellSizeAndColours)
{
    struct
    {
        // Width, height, bits a pixel, and whether it is grey. The count is 2 to the power of the
        // bits, so 8 gives 256; from 24 bits on it is a rounded number in words, and 0 bits leaves
        // it out.
        PictureHeader picture;
        const char* text;
    } cases[] = {
        {{640, 480, 8, false}, "640 \u00d7 480, 256 colours"},
        {{1024, 768, 24, false}, "1024 \u00d7 768, 16.7 million colours"},
        {{8, 8, 8, true}, "8 \u00d7 8, 256 greys"},
        {{1, 1, 1, false}, "1 \u00d7 1, 2 colours"},
        {{3, 2, 16, false}, "3 \u00d7 2, 65536 colours"},
        {{3, 2, 30, false}, "3 \u00d7 2, 1.07 billion colours"},
        {{3, 2, 48, false}, "3 \u00d7 2, 281 trillion colours"},
        {{3, 2, 0, false}, "3 \u00d7 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureDescription(c.picture), c.text);
}

struct MidiCase
{
    // Also ends the name of the generated test, so it must be unique in the table and hold no
    // blanks or punctuation.
    const char* name;
    ByteVector bytes;
    bool isMidi;
    const char* text;
};

// GoogleTest finds this by the argument's type, so it must stay in MidiCase's namespace. Without
// it a failing case is printed as raw bytes.
void PrintTo(const MidiCase& c, std::ostream* os)
{
    *os << c.name;
}

class Midi : public ::testing::TestWithParam<MidiCase>
{};

TEST_P(Midi, HeaderTracksAndLength)
{
    const MidiCase& c = GetParam();
    MidiSummary midi;
    // A wrong verdict ends the test here, before an unfilled summary could be described.
    ASSERT_EQ(readMidi(c.bytes, midi), c.isMidi);
    if (c.isMidi) {
        EXPECT_EQ(midiDescription(midi), c.text);
    }
}

// A note of `ticks` on channel 1.
ByteVector note(std::uint32_t ticks)
{
    // The bytes stop after the note-off event, so the caller adds the time of whatever follows,
    // such as the 0x00 before endOfTrack. 192 ticks are 1 * 128 + 64, stored as 0x81 0x40.
    return ByteVector{0x00, 0x90, 0x3C, 0x40} + m::vlq(ticks) + ByteVector{0x80, 0x3C, 0x00};
}

const ByteVector melody =
    m::midi(0, 1, 96, {m::midiTrack(m::trackName("Melody") + note(192) + ByteVector{0x00} + m::endOfTrack)});

// In the format 2 row the tracks add up: 192 + 384 ticks are 6 quarters of half a second, so 3 s.
// The cut file still tells of 3 tracks because that number comes from its header. In the RIFF
// size, 12 is the 4 bytes of "RMID" plus the 8-byte head of the data chunk.
INSTANTIATE_TEST_SUITE_P(
    Table, Midi,
    ::testing::Values(
        // 192 ticks of 96 a quarter at 120 beats a minute: one second.
        MidiCase{"OneTrackAtTheDefaultTempo", melody, true, "Format 0, 1 track, 0:01, Melody"},
        // A quarter of 1 000 000 µs from tick 960: 1 s, then 74 quarters of 1 s each.
        MidiCase{
            "TempoChangesOfTheFirstTrackCountForAll",
            m::midi(1, 2, 480,
                    {m::midiTrack(m::trackName("Song") + ByteVector{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20} +
                                  m::vlq(960) + ByteVector{0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00} + m::endOfTrack),
                     m::midiTrack(m::trackName("Piano") +
                                  // program change (one data byte), a system exclusive message, then notes
                                  // under running status
                                  ByteVector{0x00, 0xC0, 0x05, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0x90, 0x3C,
                                             0x40} +
                                  m::vlq(480 * 76) + ByteVector{0x3C, 0x00, 0x00} + m::endOfTrack)}),
            true, "Format 1, 2 tracks, 1:15, Song"},
        // 25 frames a second of 40 ticks: 1000 ticks a second.
        MidiCase{"TimeCodeDivision",
                 m::midi(0, 1, 0xE728, {m::midiTrack(note(3000) + ByteVector{0x00} + m::endOfTrack)}), true,
                 "Format 0, 1 track, 0:03"},
        MidiCase{"Format2PatternsPlayOneAfterTheOther",
                 m::midi(2, 2, 96,
                         {m::midiTrack(note(192) + ByteVector{0x00} + m::endOfTrack),
                          m::midiTrack(note(384) + ByteVector{0x00} + m::endOfTrack)}),
                 true, "Format 2, 2 tracks, 0:03"},
        // The track claims more bytes than the file has, and ends in the middle of an event.
        MidiCase{"ACutFileIsReadAsFarAsItGoes",
                 m::midi(1, 3, 96, {test::bytesOf("MTrk") + m::be(500, 4) + note(192) + ByteVector{0x00, 0x90, 0x3C}}),
                 true, "Format 1, 3 tracks, 0:01"},
        MidiCase{"AnOldEightBitNameBecomesUtf8",
                 m::midi(0, 1, 96, {m::midiTrack(m::trackName("Caf\xE9") + ByteVector{0x00} + m::endOfTrack)}), true,
                 "Format 0, 1 track, Caf\u00e9"},
        MidiCase{"AUtf8NameStays",
                 m::midi(0, 1, 96, {m::midiTrack(m::trackName("Caf\u00e9") + ByteVector{0x00} + m::endOfTrack)}), true,
                 "Format 0, 1 track, Caf\u00e9"},
        MidiCase{"InsideARiffFile",
                 test::bytesOf("RIFF") + m::le(static_cast<std::uint32_t>(12 + melody.size()), 4) +
                     test::bytesOf("RMID") + m::riffChunk("data", melody),
                 true, "Format 0, 1 track, 0:01, Melody"},
        MidiCase{"AWaveFileIsNone", m::wave(0.1), false, ""},
        MidiCase{"AHeaderWithoutItsFieldsIsNone", test::bytesOf("MThd") + m::be(6, 4) + ByteVector{0, 1}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
