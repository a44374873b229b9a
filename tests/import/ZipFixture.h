// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace importtest {

// Builds zip files in memory as strings, to be used as test input. storedZip and deflatedZip turn
// content into PackedEntry values whose checksum and size describe the unpacked bytes, and zipOf
// lays these out as a zip. zipOf takes the fields as given and checks nothing, so method, crc and
// size must agree with packed for the zip to be readable.
struct PackedEntry
{
    std::string name;
    std::string packed;    // the bytes as they lie in the zip
    std::uint32_t crc = 0; // of the unpacked bytes
    std::uint32_t size = 0;
    std::uint32_t method = 0; // 0 stored, 8 deflated
};

inline std::string zipOf(const std::vector<PackedEntry>& entries);

// A zip file of stored entries, as its format lays them out.
inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<PackedEntry> packed;
    for (const auto& [name, data] : entries) {
        // Stored bytes go in unchanged, so the packed and unpacked sizes are equal.
        packed.push_back({name, data,
                          static_cast<std::uint32_t>(
                              crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))),
                          static_cast<std::uint32_t>(data.size()), 0});
    }
    return zipOf(packed);
}

// A zip of one deflated entry: `head`, then `fill` repeated `times`, then
// `tail`, packed as it is made, so that an entry of a gigabyte takes a
// megabyte to build.
inline std::string deflatedZip(const std::string& name, const std::string& head, const std::string& fill,
                               std::size_t times, const std::string& tail)
{
    z_stream z{};
    // Negative window bits make raw deflate data without the zlib header and trailer, the form a
    // zip entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    PackedEntry e{name, {}, 0, 0, 8};
    std::string out(1 << 16, '\0');
    uLong crc = crc32(0L, nullptr, 0);
    auto feed = [&](const std::string& part, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size()));
        e.size += static_cast<std::uint32_t>(part.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
        z.avail_in = static_cast<uInt>(part.size());
        // A full output buffer may mean that more is waiting, so deflate runs again until it
        // leaves room; by then it has consumed the whole part.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            e.packed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    for (std::size_t i = 0; i < times; ++i)
        feed(fill, Z_NO_FLUSH);
    // Needed even for an empty tail, since Z_FINISH makes deflate write out the bytes it still
    // holds and end the stream.
    feed(tail, Z_FINISH);
    deflateEnd(&z);
    e.crc = static_cast<std::uint32_t>(crc);
    return zipOf({e});
}

inline std::string zipOf(const std::vector<PackedEntry>& entries)
{
    // Appends the low bytes of v, lowest first: 10 in 2 bytes becomes 0A 00. Higher bytes are
    // dropped, so a 2-byte count or name length must stay below 65536.
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string zip, directory;
    for (const auto& [name, data, crc, size, method] : entries) {
        const auto packedSize = static_cast<std::uint32_t>(data.size());
        // Taken before the local header is appended, so it points at that header. After a first
        // entry named a with 5 stored bytes, the second starts at 30 + 1 + 5 = 36.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        le(zip, 0x04034b50, 4);
        le(zip, 10, 2); // version needed
        le(zip, 0, 2);  // flags
        le(zip, method, 2);
        le(zip, 0, 4); // time, date
        le(zip, crc, 4);
        le(zip, packedSize, 4);
        le(zip, size, 4);
        le(zip, static_cast<std::uint32_t>(name.size()), 2);
        le(zip, 0, 2);
        zip += name + data;
        le(directory, 0x02014b50, 4);
        le(directory, 20, 2);
        le(directory, 10, 2);
        le(directory, 0, 2);
        le(directory, method, 2);
        le(directory, 0, 4);
        le(directory, crc, 4);
        le(directory, packedSize, 4);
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
    // The directory follows the last entry, so the offsets recorded in it stay valid; its own
    // start is noted before it is appended.
    const auto at = static_cast<std::uint32_t>(zip.size());
    zip += directory;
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
