// SPDX-License-Identifier: GPL-3.0-or-later
#include "Album.h"

namespace test {

// Builds the expected bytes of a music file: each item is joined field by field in stored order,
// texts cut or blank-filled to a fixed width, and the items follow one header record.
ByteVector padded(const std::string& text, std::size_t width)
{
    ByteVector out(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

ByteVector Album::bytes() const
{
    ByteVector b = padded(artist, 50) + padded(album, 50) + padded(company, 50);
    for (std::size_t i = 0; i < 40; ++i)
        b = b + padded(i < songs.size() ? songs[i] : "", 50);
    b = b + padded(date, 20) + le64(cost) + le64(price) + le16(hasBooklet) + le16(media) + le16(loaned) +
        padded(borrower, 50) + padded(loanedOn, 20) + padded(dueBack, 20) + le16(bookLoaned) + padded(notes, 50) +
        le16(genre) + padded(barcode, 36);
    return b;
}

ByteVector deletedMusicItem()
{
    ByteVector b = padded("DETELED", 50);
    // Blanks end at byte 50; from there to the record's end everything is zero.
    b.resize(musicLength, 0);
    return b;
}

ByteVector musicFile(const std::vector<ByteVector>& items, int revision, const std::string& stamp, int count)
{
    // An explicit count, zero included, may differ from the items that follow.
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(items.size()) : count, revision, stamp, musicLength);
    for (const ByteVector& item : items)
        file.insert(file.end(), item.begin(), item.end());
    return file;
}

ByteVector musicItem(const ByteVector& file, int n)
{
    // The header fills record 0, so item 1 starts at byte 2372.
    return slice(file, static_cast<std::size_t>(n) * musicLength, musicLength);
}

} // namespace test
