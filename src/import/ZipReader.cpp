// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ZipReader.h"

#include <cstdint>
#include <zlib.h>

namespace zov::imports::zip {
namespace {

// Finds one named entry in a zip held in memory and unpacks it, using zlib for deflated data.
// `entry` works from the back: it finds the end record, follows it to the central directory, walks
// that to the wanted name, and only then goes to the local header and the data. `u16` and `u32`
// read without a bounds check, so each place is first tested with `inside` or against the total
// size. Failures go through `damaged`, which sets the message and gives the result together.
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::size_t endSize = 22;
constexpr std::size_t centralSize = 46;
constexpr std::size_t localSize = 30;

// Reads the low byte first: 0x50 0x4B gives 0x4B50. The cast to an unsigned byte keeps a char of
// 0x80 or more from spreading its sign into the upper bits.
std::uint32_t u16(std::string_view s, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 8;
}

std::uint32_t u32(std::string_view s, std::size_t at)
{
    return u16(s, at) | u16(s, at + 2) << 16;
}

// Whether [at, at + n) lies inside the bytes.
bool inside(std::string_view s, std::uint64_t at, std::uint64_t n)
{
    // Written as a subtraction because `at + n` could wrap round; the first test keeps `size - at`
    // from going below zero.
    return at <= s.size() && n <= s.size() - at;
}

Found damaged(std::string& problem, std::string text)
{
    problem = std::move(text);
    return Found::Damaged;
}

} // namespace

bool looksLikeZip(std::string_view bytes)
{
    // The size is tested first because `u32` reads four bytes. A zip with no entries starts with
    // its end record, so it gives false.
    return bytes.size() >= 4 && u32(bytes, 0) == localSignature;
}

Found entry(std::string_view zip, std::string_view name, std::string& out, std::string& problem, std::size_t limit)
{
    if (zip.size() < endSize)
        return damaged(problem, "too short to be a zip file");
    // The end record is the last thing in the file, before a comment of up to 65 535 bytes.
    std::size_t end = std::string_view::npos;
    const std::size_t lowest = zip.size() > endSize + 0xFFFF ? zip.size() - endSize - 0xFFFF : 0;
    // Goes backwards from the last place an end record fits: with 100 bytes, `at` is first 78 in
    // the body, and the last place tried is `lowest` itself.
    for (std::size_t at = zip.size() - endSize + 1; at-- > lowest;) {
        // The comment length must reach exactly to the end of the bytes, so a signature that
        // merely occurs inside a comment is hardly taken for the record.
        if (u32(zip, at) == endSignature && at + endSize + u16(zip, at + 20) == zip.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string_view::npos)
        return damaged(problem, "the zip file has no directory at its end");
    const std::uint32_t entries = u16(zip, end + 10);
    const std::uint32_t directorySize = u32(zip, end + 12);
    const std::uint32_t directory = u32(zip, end + 16);
    // These values mark numbers that were moved to a zip64 record.
    if (directory == 0xFFFFFFFF || entries == 0xFFFF)
        return damaged(problem, "a zip64 file, which is not read here");
    if (!inside(zip, directory, directorySize))
        return damaged(problem, "the zip file's directory lies beyond its end");
    std::size_t at = directory;
    for (std::uint32_t k = 0; k < entries; ++k) {
        if (!inside(zip, at, centralSize) || u32(zip, at) != centralSignature)
            return damaged(problem, "entry " + std::to_string(k + 1) + " of the zip file's directory is damaged");
        const std::uint32_t flags = u16(zip, at + 8);
        const std::uint32_t method = u16(zip, at + 10);
        const std::uint32_t crc = u32(zip, at + 16);
        const std::uint32_t packed = u32(zip, at + 20);
        const std::uint32_t size = u32(zip, at + 24);
        const std::uint32_t nameLength = u16(zip, at + 28);
        const std::uint32_t extra = u16(zip, at + 30) + u16(zip, at + 32);
        const std::uint32_t local = u32(zip, at + 42);
        // This also keeps the next `at` within the bytes.
        if (!inside(zip, at + centralSize, std::uint64_t{nameLength} + extra))
            return damaged(problem, "entry " + std::to_string(k + 1) + " of the zip file's directory is damaged");
        const std::string_view entryName = zip.substr(at + centralSize, nameLength);
        // Moves on before the name is compared, so `continue` is enough to reach the next entry.
        // The first entry with the name wins.
        at += centralSize + nameLength + extra;
        if (entryName != name)
            continue;
        if (flags & 1)
            return damaged(problem, std::string(name) + " is encrypted");
        // Tested before `out` is resized, so the limit also bounds the memory taken.
        if (size > limit)
            return Found::TooLarge;
        if (!inside(zip, local, localSize) || u32(zip, local) != localSignature)
            return damaged(problem, "the entry " + std::string(name) + " is not where the directory puts it");
        // The local header has its own name and extra lengths, which may differ from the
        // directory's. With `local` 100, a name of 8 and no extra bytes, the data starts at 138.
        const std::uint64_t data = std::uint64_t{local} + localSize + u16(zip, local + 26) + u16(zip, local + 28);
        if (!inside(zip, data, packed))
            return damaged(problem, "the entry " + std::string(name) + " runs beyond the end of the zip file");
        const std::string_view bytes = zip.substr(static_cast<std::size_t>(data), packed);
        out.clear();
        if (method == 0) {
            if (packed != size)
                return damaged(problem, "the stored entry " + std::string(name) + " has two sizes");
            out.assign(bytes);
        } else if (method == 8) {
            // Deflate packs at most about 1032 to 1: a larger size is a lie, and
            // no memory is set aside for it.
            if (size > std::uint64_t{packed} * 1032 + 1024)
                return damaged(problem,
                               "the entry " + std::string(name) + " is damaged: it gives a size it cannot have");
            out.resize(size);
            // Negative window bits mean raw deflate, without the zlib header and trailer, which is
            // how a zip holds it.
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return damaged(problem, "the entry " + std::string(name) + " cannot be unpacked");
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            z.avail_in = static_cast<uInt>(bytes.size());
            // One spare byte tells an entry that unpacks to more than it says.
            std::string spare(1, '\0');
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            int r = inflate(&z, Z_FINISH);
            if (r == Z_BUF_ERROR && z.avail_out == 0) {
                z.next_out = reinterpret_cast<Bytef*>(spare.data());
                z.avail_out = 1;
                r = inflate(&z, Z_FINISH);
            }
            // For a size of 10, a stream that fills the spare byte has a total of 11 and fails, as
            // does one that ends early.
            const bool whole = r == Z_STREAM_END && z.total_out == size;
            inflateEnd(&z);
            if (!whole)
                return damaged(problem,
                               "the entry " + std::string(name) + " is damaged: it does not unpack to its size");
        } else {
            return damaged(problem, "the entry " + std::string(name) + " is packed in a way not read here (method " +
                                        std::to_string(method) + ")");
        }
        // Covers stored and deflated entries alike.
        const uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
        if (sum != crc)
            return damaged(problem, "the entry " + std::string(name) + " is damaged: its checksum does not agree");
        return Found::Entry;
    }
    return Found::Missing;
}

} // namespace zov::imports::zip
