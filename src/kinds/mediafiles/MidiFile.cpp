// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MidiFile.h"

#include "collection/Cp1252.h"
#include "collection/Fields.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zov::mediafiles {
namespace {

// Works out the format, track count, playing length and first track name of a MIDI file without
// playing it. The bytes are read up to a limit, unwrapped from a RIFF container where there is
// one, and walked track by track with a cursor that stops at damage. Each track yields its last
// tick and its tempo changes; from these and the header's division comes the length. A broken
// track keeps what was read before the break, so damage after the header still leaves a summary.
constexpr std::size_t mostRead = 16 * 1024 * 1024;

std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

std::uint16_t be16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// Reads a track's bytes; whatever runs past their end leaves `ok` false.
struct Cursor
{
    const std::uint8_t* p;
    const std::uint8_t* end;
    // Once false it stays false, so a caller can make several reads and test it once; a 0 handed
    // back meanwhile is not data.
    bool ok = true;

    std::size_t left() const { return static_cast<std::size_t>(end - p); }
    std::uint8_t byte()
    {
        if (p == end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    // A variable-length quantity: seven bits a byte, four bytes at most.
    std::uint32_t number()
    {
        // 81 48 gives 1 << 7 | 0x48 = 200. A fourth byte that still has its top bit set fails the
        // cursor.
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && ok; ++i) {
            const std::uint8_t b = byte();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        ok = false;
        return 0;
    }
    bool skip(std::size_t n)
    {
        if (n > left()) {
            ok = false;
            return false;
        }
        p += n;
        return true;
    }
};

struct Tempo
{
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

struct Track
{
    std::uint64_t endTick = 0; // the tick of its last event
    std::vector<Tempo> tempos;
};

// The events of one track, up to its end of track or the first byte that
// makes no sense.
Track readTrack(Cursor c, std::string& firstName)
{
    Track t;
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (c.left() > 0) {
        tick += c.number();
        const std::uint8_t first = c.byte();
        if (!c.ok)
            break;
        std::uint8_t status = first;
        std::size_t dataTaken = 0;
        if (first < 0x80) {
            // Running status: the byte was the first data byte of a repeated message.
            if (running == 0)
                break;
            // After 90 3C 40 the bytes 00 3E 40 are a delta time and a second 0x90 message: 3E is
            // already taken, so one data byte is left to skip.
            status = running;
            dataTaken = 1;
        }
        if (status == 0xFF) {
            // Running status ends here: a data byte right after this event's delta time stops the
            // track.
            running = 0;
            const std::uint8_t type = c.byte();
            const std::uint32_t length = c.number();
            if (!c.ok || length > c.left())
                break;
            const std::uint8_t* data = c.p;
            c.p += length;
            if (type == 0x2F) {
                t.endTick = tick;
                return t;
            }
            if (type == 0x51 && length >= 3)
                t.tempos.push_back({tick, std::uint32_t{data[0]} << 16 | std::uint32_t{data[1]} << 8 | data[2]});
            // The string is shared by all tracks, so the first name that is not empty wins.
            if (type == 0x03 && firstName.empty())
                firstName.assign(reinterpret_cast<const char*>(data), length);
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            const std::uint32_t length = c.number();
            if (!c.ok || !c.skip(length))
                break;
        } else if (status > 0xF0) {
            break; // no such event in a file
        } else {
            running = status;
            // 0x90 & 0xE0 is 0x80, so a note takes two; a program change under running status has
            // none left to skip.
            const std::size_t data = (status & 0xE0) == 0xC0 ? 1 : 2; // program and channel pressure: one byte
            if (!c.skip(data - dataTaken))
                break;
        }
        // Only complete events get here, so a message cut off by the end of the data does not
        // lengthen the track.
        t.endTick = tick;
    }
    return t;
}

// Adds up the stretches between tempo changes, each at the tempo then in force. With 480 ticks a
// quarter, a change to 250000 at tick 480 and the end at tick 960, that is 500000 + 250000 =
// 750000. `ticksPerQuarter` must not be 0; readMidi checks that first.
double lengthInMicros(std::uint64_t endTick, std::vector<Tempo> tempos, std::uint16_t ticksPerQuarter)
{
    // Stable, so that of several changes at one tick the one added last holds from there on.
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double micros = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = 500000; // 120 beats a minute until told otherwise
    for (const Tempo& change : tempos) {
        // A change at the end has no effect, and taking a later one would make the unsigned
        // `endTick - from` wrap.
        if (change.tick >= endTick)
            break;
        micros += static_cast<double>(change.tick - from) * tempo / ticksPerQuarter;
        from = change.tick;
        tempo = change.microsPerQuarter;
    }
    return micros + static_cast<double>(endTick - from) * tempo / ticksPerQuarter;
}

// The MIDI bytes of a RIFF "RMID" file: its "data" chunk.
std::span<const std::uint8_t> riffData(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "RMID", 4) != 0)
        return bytes;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "data", 4) == 0)
            return bytes.subspan(body, std::min<std::size_t>(size, bytes.size() - body));
        if (size > bytes.size() - body)
            break;
        // Chunks start at even offsets: a body of 5 bytes is followed by a pad byte that its size
        // leaves out.
        at = body + size + (size & 1);
    }
    return {};
}

} // namespace

bool readMidi(std::span<const std::uint8_t> bytes, MidiSummary& midi)
{
    midi = MidiSummary{};
    bytes = riffData(bytes);
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0 || be32(bytes.data() + 4) < 6)
        return false;
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();
    midi.format = be16(at + 8);
    midi.tracks = be16(at + 10);
    const std::uint16_t division = be16(at + 12);
    const std::uint32_t headerLength = be32(at + 4);
    // Still taken for MIDI: the format and track count are kept, but there is no place to look for
    // tracks.
    if (headerLength > bytes.size() - 8)
        return true;
    at += 8 + headerLength;

    std::string name;
    std::vector<Track> tracks;
    while (end - at >= 8 && tracks.size() < static_cast<std::size_t>(midi.tracks)) {
        const std::uint32_t length = be32(at + 4);
        const std::uint8_t* body = at + 8;
        // A track that claims more than is left is read to the end of the data, which also ends
        // the loop.
        const std::uint8_t* bodyEnd = length > static_cast<std::size_t>(end - body) ? end : body + length;
        if (std::memcmp(at, "MTrk", 4) == 0)
            tracks.push_back(readTrack(Cursor{body, bodyEnd}, name));
        at = bodyEnd;
    }

    double micros = 0;
    if (division & 0x8000) {
        // Frames a second and ticks a frame; 29 stands for 29.97.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const double frames = fps == 29 ? 29.97 : fps;
        // Division 0xE728 has -25 in its high byte: 25 frames of 40 ticks, so 5000 ticks last 5
        // seconds. Tempo changes play no part here.
        const int ticksPerFrame = division & 0xFF;
        std::uint64_t longest = 0;
        for (const Track& t : tracks)
            longest = std::max(longest, t.endTick);
        if (frames > 0 && ticksPerFrame > 0)
            micros = static_cast<double>(longest) * 1e6 / (frames * ticksPerFrame);
    } else if (division > 0) {
        if (midi.format == 2) {
            // Independent patterns, one after the other, each with its own tempo.
            for (const Track& t : tracks)
                micros += lengthInMicros(t.endTick, t.tempos, division);
        } else {
            // The tracks play together; a tempo change counts for all of them.
            std::uint64_t longest = 0;
            std::vector<Tempo> tempos;
            for (const Track& t : tracks) {
                longest = std::max(longest, t.endTick);
                tempos.insert(tempos.end(), t.tempos.begin(), t.tempos.end());
            }
            micros = lengthInMicros(longest, std::move(tempos), division);
        }
    }
    midi.milliseconds = static_cast<std::int64_t>(micros / 1000 + 0.5);

    // A name is text of no stated encoding: UTF-8 where it is that, else the old 8-bit text.
    const std::string_view trimmed = trim(std::string_view(name).substr(0, name.find('\0')));
    midi.trackName = cp1252::guessedToUtf8(trimmed);
    return true;
}

bool readMidiFile(const std::string& path, MidiSummary& midi)
{
    // Reset here too, so that a file that cannot be opened leaves no earlier summary behind.
    midi = MidiSummary{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<std::uint8_t> bytes(64 * 1024);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // Reaching the limit is no failure: a bigger file is summed up from its first 16 MiB.
            if (bytes.size() >= mostRead)
                break;
            bytes.resize(std::min(bytes.size() * 2, mostRead));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0) {
                ::close(fd);
                return false;
            }
            break;
        }
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return readMidi(std::span<const std::uint8_t>(bytes.data(), have), midi);
}

} // namespace zov::mediafiles
