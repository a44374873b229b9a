// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t partsLength = 20118;

// A computer parts item built byte by byte at the offsets of the .CKP record,
// written out here rather than taken from the program's field table.
struct Part
{
    ByteVector bytes = ByteVector(partsLength, 0);

    Part& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Part& number(std::size_t offset, const ByteVector& le)
    {
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Part& name(const std::string& s) { return text(0, 40, s); }
    Part& type(int v) { return number(40, le16(v)); }
    Part& maker(const std::string& s) { return text(42, 40, s); }
    Part& madeOn(const std::string& s) { return text(82, 10, s); }
    Part& boughtOn(const std::string& s) { return text(92, 10, s); }
    Part& purchase(std::int64_t scaled) { return number(102, le64(scaled)); }
    Part& current(std::int64_t scaled) { return number(110, le64(scaled)); }
    Part& description(const std::string& s) { return text(118, 20000, s); }

    // What the window writes for an item of which only the name was typed:
    // every text blank-padded, no part type, both values 0.
    static Part written(const std::string& name)
    {
        return Part().name(name).type(-1).maker("").madeOn("").boughtOn("").purchase(0).current(0).description("");
    }
};

inline ByteVector partsFile(const std::vector<Part>& parts, int count = -1, const std::string& stamp = "1.0.0   ")
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(parts.size()) : count, 1, stamp, partsLength);
    for (const Part& p : parts)
        file.insert(file.end(), p.bytes.begin(), p.bytes.end());
    return file;
}

inline ByteVector partsItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * partsLength, partsLength);
}

// Parts "Part 1" .. "Part n".
inline std::vector<Part> parts(int n)
{
    std::vector<Part> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(Part::written("Part " + std::to_string(i)));
    return out;
}

} // namespace test
