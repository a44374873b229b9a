// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zov::journal {

// What a batch of in-place writes replaces in a collection, and enough of
// what it puts there to recognise it: the file's length before and after,
// and for each region the old bytes and a digest of the new bytes of every
// piece a power cut can tear apart (a 4096-byte block, split once more where
// the old file ended).
struct Region
{
    std::uint64_t offset = 0;
    std::uint64_t length = 0;        // bytes the batch writes here
    std::vector<std::uint8_t> old;   // what the file held of them before
    std::vector<std::uint64_t> news; // a digest of each piece's new bytes
};

struct Record
{
    std::uint64_t oldSize = 0;
    std::uint64_t newSize = 0;
    std::vector<Region> regions;
};

// The record of a batch that writes `bytes` at `offset` into a file of
// `oldSize` bytes whose old bytes there are `old`.
Region regionOf(std::uint64_t offset, const std::uint8_t* bytes, std::size_t n, std::uint64_t oldSize,
                std::vector<std::uint8_t> old);

std::vector<std::uint8_t> encode(const Record& record);

enum class Decoded
{
    Whole,      // a journal of this program's, complete
    Unfinished, // cut short itself before it was synced: nothing was written under it
    Unknown,    // not a journal this program can check (another format, another file)
};
Decoded decode(const std::vector<std::uint8_t>& bytes, Record& record);

// The largest journal a collection of that record length can need.
std::uint64_t sizeBound(std::size_t recordLength);

// Whether the file as it stands is what a batch cut short under this journal
// can have left: its length between the old and the new, every piece of
// every region holding its old bytes or its new ones. Empty when it is, else
// why not. A journal that reaches beyond `largest`, the longest file of the
// collection's kind, belongs to none.
std::string mismatch(int fd, std::uint64_t fileSize, const Record& record, std::uint64_t largest);

} // namespace zov::journal
