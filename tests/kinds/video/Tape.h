// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t videoLength = 678;

// A video item built byte by byte at the offsets of the .VKX record, written
// out here rather than taken from the program's field table.
struct Tape
{
    ByteVector bytes = ByteVector(videoLength, 0);

    Tape& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Tape& number(std::size_t offset, const ByteVector& le)
    {
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Tape& label(const std::string& s) { return text(0, 50, s); }
    Tape& commercial(int v) { return number(50, le16(v)); }
    Tape& movie(int slot, const std::string& s) { return text(52 + 50 * static_cast<std::size_t>(slot - 1), 50, s); }
    Tape& publisher(const std::string& s) { return text(552, 50, s); }
    Tape& media(int v) { return number(602, le16(v)); }
    Tape& purchase(std::int64_t scaled) { return number(604, le64(scaled)); }
    Tape& current(std::int64_t scaled) { return number(612, le64(scaled)); }
    Tape& date(double serial)
    {
        ByteVector b(8);
        std::memcpy(b.data(), &serial, 8); // little-endian on every machine this runs on
        return number(620, b);
    }
    Tape& notes(const std::string& s) { return text(628, 50, s); }

    // What the video window writes for a new item: every text blank-padded,
    // the ten titles included; the date of an empty box is 1 January 1980.
    static Tape written(const std::string& label)
    {
        Tape t;
        t.label(label).publisher("").notes("").date(29221.0);
        for (int i = 1; i <= 10; ++i)
            t.movie(i, "");
        return t;
    }
    static Tape deleted() { return Tape().label("DELETED"); }
};

inline ByteVector videoFile(const std::vector<Tape>& tapes, int count = -1, const std::string& stamp = "1.0.0   ")
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(tapes.size()) : count, 1, stamp, videoLength);
    for (const Tape& t : tapes)
        file.insert(file.end(), t.bytes.begin(), t.bytes.end());
    return file;
}

inline ByteVector videoItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * videoLength, videoLength);
}

// Tapes "Tape 1" .. "Tape n", the ones listed deleted.
inline std::vector<Tape> tapes(int n, const std::vector<int>& deleted = {})
{
    std::vector<Tape> out;
    for (int i = 1; i <= n; ++i) {
        const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
        out.push_back(gone ? Tape::deleted() : Tape::written("Tape " + std::to_string(i)));
    }
    return out;
}

} // namespace test
