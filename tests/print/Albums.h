// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <string>
#include <vector>

namespace test {

// A music album built byte by byte at the offsets of the music record, and a
// collection file made of such albums.
struct Album
{
    // Bytes not set stay zero, which the export tells apart from blanks in a song slot. The size
    // has to match the record length that writeCollection() puts in the header.
    ByteVector bytes = ByteVector(2372, 0);

    // Pads s with blanks or cuts it to exactly width bytes, so a shorter text leaves nothing of an
    // earlier one. Offset plus width must stay within the record.
    Album& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s;
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Album& number(std::size_t offset, const ByteVector& le)
    {
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    // Every text field blank but the songs, as the music window writes a new album.
    static Album written()
    {
        Album a;
        for (auto [offset, width] : {std::pair<std::size_t, std::size_t>{0, 50},
                                     {50, 50},
                                     {100, 50},
                                     {2150, 20},
                                     {2192, 50},
                                     {2242, 20},
                                     {2262, 20},
                                     {2284, 50},
                                     {2336, 36}})
            a.text(offset, width, "");
        return a;
    }
    Album& artist(const std::string& s) { return text(0, 50, s); }
    Album& title(const std::string& s) { return text(50, 50, s); }
    // Slots count from 1: slot 1 starts at 150 and slot 40 at 2100, ending where the field at 2150
    // begins.
    Album& song(int slot, const std::string& s) { return text(150 + 50 * static_cast<std::size_t>(slot - 1), 50, s); }
    // Starts over from zeroed bytes, so whatever was set earlier in the chain is lost.
    Album& deleted() { return *this = Album().artist("DETELED"); }
    Album& loaned(int booklet, int bookLoaned)
    {
        // The numbers lie in gaps between the text fields, such as 2282, where one text ends and
        // the next starts at 2284, so written() leaves them zero.
        return number(2186, le16(booklet))
            .number(2190, le16(1))
            .text(2192, 50, "Ann")
            .text(2242, 20, "01-02-1999")
            .text(2262, 20, "02-02-1999")
            .number(2282, le16(bookLoaned));
    }
};

inline void writeCollection(const std::string& path, const std::vector<Album>& albums)
{
    ByteVector file = headerRecord(static_cast<int>(albums.size()), 5, "1.0.0   ", 2372);
    for (const Album& a : albums)
        file.insert(file.end(), a.bytes.begin(), a.bytes.end());
    writeFile(path, file);
}

} // namespace test
