// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Journal.h"

#include "collection/CollectionFile.h"
#include "collection/SysCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zov::journal {
namespace {

// Builds, reads back and checks the record of a batch of in-place writes, so that a collection
// left half changed by that batch can be told from one that differs for another reason. regionOf
// digests the new bytes piece by piece, encode lays the record out as little-endian integers, and
// decode accepts only what fits that layout exactly. mismatch then holds the file against the
// record. regionOf, decode and mismatch all cut regions with forEachPiece, and digests belong to
// pieces by order alone, so writer and reader must keep the same cutting rule.
constexpr std::uint64_t blockBytes = 4096;
constexpr std::size_t magicBytes = 8;
constexpr char magic[magicBytes] = {'Z', 'O', 'V', 'J', 'R', 'N', 'L', 2};
// A batch writes a few regions: an item or a run of them, the header, the
// rest of a header record.
constexpr std::uint64_t maxRegions = 64;
// The magic, the two file sizes, the region count and the checksum: 36 bytes, the length of a
// journal without regions.
constexpr std::size_t fixedBytes = magicBytes + 8 + 8 + 4 + 8; // with the checksum at the end
// Offset, length, count of old bytes and count of pieces; the old bytes and the digests come on
// top.
constexpr std::size_t regionBytes = 8 + 8 + 8 + 4;

// Recognises bytes, eight at a time: a Load journals tens of megabytes.
std::uint64_t digest(const std::uint8_t* bytes, std::size_t n)
{
    // The length is part of the seed, so runs of zeros of different lengths start apart. Digests
    // are stored in journals: a change to this arithmetic makes existing ones fail their checksum.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w = 0;
        for (int b = 0; b < 8; ++b)
            w |= static_cast<std::uint64_t>(bytes[i + static_cast<std::size_t>(b)]) << (8 * b);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h ^ (h >> 29);
}

// The pieces a power cut writes whole or not at all: the region cut at every
// block boundary and where the old file ended.
template <typename Visit>
void forEachPiece(std::uint64_t offset, std::uint64_t length, std::uint64_t oldSize, Visit visit)
{
    // Offset 4000, length 5000 and an old size of 6000 give pieces of 96, 1904, 2192 and 808
    // bytes, cut at 4096, 6000 and 8192.
    for (std::uint64_t at = offset; at < offset + length;) {
        std::uint64_t end = std::min(offset + length, (at / blockBytes + 1) * blockBytes);
        // Both comparisons are strict, so an old end on a block boundary makes no empty piece.
        // Each piece then lies wholly before or wholly past the old end, which mismatch relies on
        // to choose its comparison.
        if (at < oldSize && end > oldSize)
            end = oldSize;
        visit(at, end - at);
        at = end;
    }
}

std::uint64_t pieceCount(std::uint64_t offset, std::uint64_t length, std::uint64_t oldSize)
{
    std::uint64_t n = 0;
    forEachPiece(offset, length, oldSize, [&](std::uint64_t, std::uint64_t) { ++n; });
    return n;
}

std::uint64_t oldLength(std::uint64_t offset, std::uint64_t length, std::uint64_t oldSize)
{
    // The part of the region the old file reached: offset 5000, length 3000 and old size 6000 give
    // 1000. The test keeps the subtraction from wrapping when the region starts past the old end.
    return offset < oldSize ? std::min(length, oldSize - offset) : 0;
}

void putInt(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads little-endian integers from a journal, refusing to run past its end.
class Cursor
{
public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool take(std::uint64_t& v, int bytes)
    {
        if (size_ - at_ < static_cast<std::size_t>(bytes))
            return false;
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(data_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
        at_ += static_cast<std::size_t>(bytes);
        return true;
    }
    bool bytes(std::vector<std::uint8_t>& out, std::uint64_t n)
    {
        // at_ never passes size_, so this subtraction cannot wrap, while at_ + n could with a huge
        // count read from the journal.
        if (size_ - at_ < n)
            return false;
        out.assign(data_ + at_, data_ + at_ + n);
        at_ += n;
        return true;
    }
    bool atEnd() const { return at_ == size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool readExactly(int fd, std::uint8_t* out, std::size_t n, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = sys::pread(fd, out + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the end of the file: getting fewer bytes than asked for is a failure too.
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::string at(std::uint64_t offset)
{
    return "the bytes at " + std::to_string(offset);
}

} // namespace

Region regionOf(std::uint64_t offset, const std::uint8_t* bytes, std::size_t n, std::uint64_t oldSize,
                std::vector<std::uint8_t> old)
{
    Region r{offset, n, std::move(old), {}};
    forEachPiece(offset, n, oldSize, [&](std::uint64_t from, std::uint64_t length) {
        r.news.push_back(digest(bytes + (from - offset), length));
    });
    return r;
}

std::vector<std::uint8_t> encode(const Record& record)
{
    std::vector<std::uint8_t> out(magic, magic + magicBytes);
    putInt(out, record.oldSize, 8);
    putInt(out, record.newSize, 8);
    putInt(out, record.regions.size(), 4);
    for (const Region& r : record.regions) {
        putInt(out, r.offset, 8);
        putInt(out, r.length, 8);
        putInt(out, r.old.size(), 8);
        out.insert(out.end(), r.old.begin(), r.old.end());
        putInt(out, r.news.size(), 4);
        for (std::uint64_t d : r.news)
            putInt(out, d, 8);
    }
    // The checksum covers everything before it, the magic included, so it has to be appended last.
    putInt(out, digest(out.data(), out.size()), 8);
    return out;
}

Decoded decode(const std::vector<std::uint8_t>& in, Record& record)
{
    // A journal is created new and synced before the collection is
    // touched: a power cut before that leaves it empty, cut off, or with any
    // of its blocks still zeros, the first one too.
    const std::size_t lead = std::min(in.size(), magicBytes);
    // An empty journal also ends here, since all_of is true for no bytes.
    if (std::all_of(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(lead), [](std::uint8_t b) { return b == 0; }))
        return Decoded::Unfinished;
    // Tested before the checksum, so that another format is reported as Unknown and not taken for
    // an unfinished journal.
    if (in.size() < magicBytes || !std::equal(magic, magic + magicBytes, in.data()))
        return Decoded::Unknown;
    if (in.size() < fixedBytes)
        return Decoded::Unfinished;
    const std::size_t body = in.size() - 8;
    Cursor tail(in.data() + body, 8);
    std::uint64_t sum = 0;
    if (!tail.take(sum, 8) || sum != digest(in.data(), body))
        return Decoded::Unfinished;

    Cursor c(in.data() + magicBytes, body - magicBytes);
    std::uint64_t regions = 0;
    // The checksum has matched by now, so whatever does not fit from here on is Unknown, not
    // Unfinished. The record may be left partly filled then; use it only after Whole.
    record = {};
    if (!c.take(record.oldSize, 8) || !c.take(record.newSize, 8) || !c.take(regions, 4) || regions > maxRegions)
        return Decoded::Unknown;
    // A change that cuts the file keeps what it cuts off as a region past its new end.
    const std::uint64_t longest = std::max(record.oldSize, record.newSize);
    for (std::uint64_t i = 0; i < regions; ++i) {
        Region r;
        std::uint64_t oldBytes = 0, pieces = 0;
        if (!c.take(r.offset, 8) || !c.take(r.length, 8) || !c.take(oldBytes, 8))
            return Decoded::Unknown;
        // The offset is tested first so that longest - r.offset cannot wrap. The two counts must
        // equal what the region's place implies, because mismatch indexes r.old and r.news without
        // checks of its own.
        if (r.offset > longest || r.length > longest - r.offset ||
            oldBytes != oldLength(r.offset, r.length, record.oldSize) || !c.bytes(r.old, oldBytes) ||
            !c.take(pieces, 4) || pieces != pieceCount(r.offset, r.length, record.oldSize))
            return Decoded::Unknown;
        r.news.resize(pieces);
        for (std::uint64_t& d : r.news) {
            if (!c.take(d, 8))
                return Decoded::Unknown;
        }
        record.regions.push_back(std::move(r));
    }
    return c.atEnd() ? Decoded::Whole : Decoded::Unknown;
}

std::uint64_t sizeBound(std::size_t recordLength)
{
    const std::uint64_t file = (static_cast<std::uint64_t>(maxItems) + 1) * recordLength;
    // The last term allows 8 bytes of digest for each block of the file and for two further pieces
    // in each region, whose ends may fall inside blocks.
    return fixedBytes + maxRegions * regionBytes + file + (file / blockBytes + 2 * maxRegions) * 8;
}

std::string mismatch(int fd, std::uint64_t fileSize, const Record& record, std::uint64_t largest)
{
    if (record.newSize > largest)
        return "the change reaches to byte " + std::to_string(record.newSize) + ", beyond any collection of its kind";
    // A change that cuts the file (an undone import) makes it shorter.
    const std::uint64_t shortest = std::min(record.oldSize, record.newSize);
    const std::uint64_t longest = std::max(record.oldSize, record.newSize);
    // Any length between the two is accepted, as the batch may have stopped with the file partly
    // grown or not yet cut.
    if (fileSize < shortest || fileSize > longest)
        return "the collection is " + std::to_string(fileSize) + " bytes long, where the change left it between " +
               std::to_string(shortest) + " and " + std::to_string(longest);
    // One block is enough: forEachPiece ends a piece at the next block boundary at the latest.
    std::uint8_t now[blockBytes];
    for (const Region& r : record.regions) {
        std::size_t piece = 0;
        // The visitor cannot stop forEachPiece, so once a reason is set the remaining pieces are
        // passed over and the first reason is kept.
        std::string why;
        forEachPiece(r.offset, r.length, record.oldSize, [&](std::uint64_t from, std::uint64_t length) {
            // Taken before any return, so that the index stays in step with the pieces even when
            // one is skipped.
            const std::uint64_t wanted = r.news[piece++];
            // A piece the file does not reach yet was never written.
            if (!why.empty() || from + length > fileSize)
                return;
            if (!readExactly(fd, now, length, from)) {
                why = at(from) + " cannot be read";
                return;
            }
            if (digest(now, length) == wanted)
                return;
            // Past the old end there are no old bytes to compare with; a stretch the file grew by
            // but that was not filled reads as zeros, which counts as old.
            const bool old = from < record.oldSize
                                 ? std::memcmp(now, r.old.data() + (from - r.offset), length) == 0
                                 : std::all_of(now, now + length, [](std::uint8_t b) { return b == 0; });
            if (!old)
                why = at(from) + " are neither what the change replaced nor what it wrote";
        });
        if (!why.empty())
            return why;
    }
    return {};
}

} // namespace zov::journal
