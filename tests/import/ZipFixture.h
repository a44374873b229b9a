// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace importtest {

// A zip file of stored entries, as its format lays them out.
inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Writes the low byte first: 0x04034b50 in 4 bytes gives 50 4B 03 04. At most 4 bytes may be
    // asked for, as shifting a 32-bit value by 32 or more is undefined.
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The directory grows beside the entries because the format puts it after the last of them.
    std::string zip, directory;
    for (const auto& [name, data] : entries) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the local header is added, so it is the position of that header's first
        // byte: 0 for the first entry.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        le(zip, 0x04034b50, 4);
        le(zip, 10, 2); // version needed
        le(zip, 0, 2);  // flags
        le(zip, 0, 2);  // stored
        le(zip, 0, 4);  // time, date
        le(zip, crc, 4);
        // Stored data is not compressed, so the packed and the full size are the same number.
        le(zip, size, 4);
        le(zip, size, 4);
        le(zip, static_cast<std::uint32_t>(name.size()), 2);
        le(zip, 0, 2);
        zip += name + data;
        le(directory, 0x02014b50, 4);
        le(directory, 20, 2);
        le(directory, 10, 2);
        le(directory, 0, 2);
        le(directory, 0, 2);
        le(directory, 0, 4);
        le(directory, crc, 4);
        le(directory, size, 4);
        le(directory, size, 4);
        le(directory, static_cast<std::uint32_t>(name.size()), 2);
        le(directory, 0, 2); // extra
        le(directory, 0, 2); // comment
        le(directory, 0, 2); // disk
        le(directory, 0, 2); // internal attributes
        le(directory, 0, 4); // external attributes
        le(directory, offset, 4);
        directory += name;
    }
    // The end record needs the place where the directory starts, so it is noted before the
    // directory is appended.
    const auto at = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    // With no entries this record is the whole file, 22 bytes long.
    le(zip, 0x06054b50, 4);
    le(zip, 0, 4);
    le(zip, static_cast<std::uint32_t>(entries.size()), 2);
    le(zip, static_cast<std::uint32_t>(entries.size()), 2);
    le(zip, static_cast<std::uint32_t>(directory.size()), 4);
    le(zip, at, 4);
    le(zip, 0, 2);
    return zip;
}

} // namespace importtest
