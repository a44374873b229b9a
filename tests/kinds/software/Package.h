// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t softwareLength = 662;

// A software item built byte by byte at the offsets of the .SKX record,
// written out here rather than taken from the program's field table.
struct Package
{
    ByteVector bytes = ByteVector(softwareLength, 0);

    Package& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Package& int16(std::size_t offset, int v)
    {
        const ByteVector le = le16(v);
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Package& label(const std::string& s) { return text(0, 50, s); }
    Package& commercial(int v) { return int16(50, v); }
    Package& shareware(int v) { return int16(52, v); }
    Package& media(int v) { return int16(54, v); }
    Package& purchase(int v) { return int16(56, v); }
    Package& current(int v) { return int16(58, v); }
    Package& program(int slot, const std::string& s)
    {
        return text(60 + 50 * static_cast<std::size_t>(slot - 1), 50, s);
    }
    Package& notes(const std::string& s) { return text(560, 50, s); }
    Package& publisher(const std::string& s) { return text(610, 50, s); }
    Package& cdRequired(int v) { return int16(660, v); }

    // What the software window writes for a new item typed with only a disk
    // label: every text blank-padded, the ten titles included, the first
    // media type, zero prices and no ticks.
    static Package written(const std::string& label)
    {
        Package p;
        p.label(label).notes("").publisher("").media(0);
        for (int i = 1; i <= 10; ++i)
            p.program(i, "");
        return p;
    }
    static Package deleted() { return Package().label("DELETED"); }
};

inline ByteVector softwareFile(const std::vector<Package>& items, int count = -1, const std::string& stamp = "1.0.0   ",
                               int revision = 1)
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(items.size()) : count, revision, stamp, softwareLength);
    for (const Package& p : items)
        file.insert(file.end(), p.bytes.begin(), p.bytes.end());
    return file;
}

inline ByteVector softwareItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * softwareLength, softwareLength);
}

// Packages "Disk 1" .. "Disk n", the ones listed deleted.
inline std::vector<Package> packages(int n, const std::vector<int>& deleted = {})
{
    std::vector<Package> out;
    for (int i = 1; i <= n; ++i) {
        const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
        out.push_back(gone ? Package::deleted() : Package::written("Disk " + std::to_string(i)));
    }
    return out;
}

} // namespace test
