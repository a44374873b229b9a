// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Media files written byte by byte, as small as their formats allow: a wave
// file with RIFF INFO texts, an MP3 file with an ID3v2 tag, a MIDI file, a GIF
// picture.
namespace test::media {

inline ByteVector be(std::uint32_t v, int bytes)
{
    ByteVector out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

inline ByteVector le(std::uint32_t v, int bytes)
{
    ByteVector out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

// A RIFF chunk: its four-letter id, its length, its bytes and a pad byte to an even length.
inline ByteVector riffChunk(const std::string& id, ByteVector body)
{
    ByteVector out = bytesOf(id) + le(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

// `seconds` of 8-bit mono silence at 8000 samples a second, and an INFO list
// of the pairs given ("IART", "INAM", "IPRD", "ICRD"), each text ending in a NUL.
inline ByteVector wave(double seconds, const std::vector<std::pair<std::string, std::string>>& info = {})
{
    const ByteVector format = le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
    ByteVector body = bytesOf("WAVE") + riffChunk("fmt ", format) +
                      riffChunk("data", ByteVector(static_cast<std::size_t>(seconds * 8000), 0x80));
    if (!info.empty()) {
        ByteVector list = bytesOf("INFO");
        for (const auto& [id, text] : info)
            list = list + riffChunk(id, bytesOf(text) + ByteVector{0});
        body = body + riffChunk("LIST", list);
    }
    return bytesOf("RIFF") + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// An ID3v2.3 text frame; `text` is ISO-8859-1 unless `utf16` holds the
// text's UTF-16 code units, written with a byte order mark.
inline ByteVector id3Frame(const std::string& id, const std::string& text, const std::u16string& utf16 = {})
{
    ByteVector body;
    if (utf16.empty()) {
        body = ByteVector{0} + bytesOf(text);
    } else {
        body = {1, 0xFF, 0xFE};
        for (char16_t c : utf16)
            body = body + le(c, 2);
    }
    return bytesOf(id) + be(static_cast<std::uint32_t>(body.size()), 4) + ByteVector{0, 0} + body;
}

// An ID3v2.3 tag of those frames, then `frames` MPEG-1 Layer III frames of
// 128 kbit/s at 44.1 kHz (417 bytes each, 1152 samples: 26.1 ms).
inline ByteVector mp3(const std::vector<ByteVector>& tagFrames, int frames)
{
    ByteVector tag;
    for (const ByteVector& f : tagFrames)
        tag = tag + f;
    const auto n = static_cast<std::uint32_t>(tag.size());
    // The tag's size in four bytes of seven bits each.
    const ByteVector size = {static_cast<std::uint8_t>(n >> 21 & 0x7F), static_cast<std::uint8_t>(n >> 14 & 0x7F),
                             static_cast<std::uint8_t>(n >> 7 & 0x7F), static_cast<std::uint8_t>(n & 0x7F)};
    ByteVector out = tagFrames.empty() ? ByteVector{} : bytesOf("ID3") + ByteVector{3, 0, 0} + size + tag;
    for (int i = 0; i < frames; ++i) {
        ByteVector frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB; // MPEG-1, Layer III, no CRC
        frame[2] = 0x90; // 128 kbit/s, 44.1 kHz, no padding
        frame[3] = 0x00;
        out = out + frame;
    }
    return out;
}

// An ID3v1 tag: the last 128 bytes of a file.
inline ByteVector id3v1(const std::string& title, const std::string& artist, const std::string& album,
                        const std::string& year)
{
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, '\0');
        return bytesOf(text);
    };
    return bytesOf("TAG") + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field("", 30) +
           ByteVector{0xFF};
}

// A first frame that carries a "Xing" header counting `frames` frames, as
// VBR encoders write it: after the 32 bytes of a stereo frame's side information.
inline ByteVector xingFrame(std::uint32_t frames)
{
    ByteVector frame = mp3({}, 1);
    const ByteVector xing = bytesOf("Xing") + be(1, 4) + be(frames, 4);
    std::copy(xing.begin(), xing.end(), frame.begin() + 4 + 32);
    return frame;
}

// A MIDI variable-length number.
inline ByteVector vlq(std::uint32_t v)
{
    ByteVector out{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7)
        out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return out;
}

inline ByteVector midiTrack(const ByteVector& events)
{
    return bytesOf("MTrk") + be(static_cast<std::uint32_t>(events.size()), 4) + events;
}

inline ByteVector midi(int format, int tracks, std::uint16_t division, const std::vector<ByteVector>& trackChunks)
{
    ByteVector out = bytesOf("MThd") + be(6, 4) + be(static_cast<std::uint32_t>(format), 2) +
                     be(static_cast<std::uint32_t>(tracks), 2) + be(division, 2);
    for (const ByteVector& t : trackChunks)
        out = out + t;
    return out;
}

inline ByteVector trackName(const std::string& name)
{
    return ByteVector{0x00, 0xFF, 0x03} + vlq(static_cast<std::uint32_t>(name.size())) + bytesOf(name);
}

inline const ByteVector endOfTrack = {0xFF, 0x2F, 0x00};

// A GIF picture with a global colour table of 2^bits entries and one image.
inline ByteVector gif(int width, int height, int bits)
{
    ByteVector out = bytesOf("GIF89a") + le(static_cast<std::uint32_t>(width), 2) +
                     le(static_cast<std::uint32_t>(height), 2) +
                     ByteVector{static_cast<std::uint8_t>(0x80 | (bits - 1)), 0, 0};
    out = out + ByteVector(3u << bits, 0);
    out = out + bytesOf(",") + le(0, 2) + le(0, 2) + le(static_cast<std::uint32_t>(width), 2) +
          le(static_cast<std::uint32_t>(height), 2) + ByteVector{0};
    // The pixels, all of colour 0: a clear code, the codes, an end code.
    out = out + ByteVector{2, 2, 0x84, 0x51, 0} + bytesOf(";");
    return out;
}

} // namespace test::media
