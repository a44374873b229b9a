// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <string>
#include <vector>

namespace test {

// A music item built byte by byte at the offsets of the file format, written
// out here on purpose rather than taken from the program's field table.
struct Album
{
    std::string artist{}, album{}, company{};
    std::vector<std::string> songs{}; // up to 40
    std::string date{};
    std::int64_t cost = 0, price = 0; // amount x 10 000
    int hasBooklet = 0, media = 0, loaned = 0;
    std::string borrower{}, loanedOn{}, dueBack{};
    int bookLoaned = 0;
    std::string notes{};
    int genre = -1;
    std::string barcode{};

    ByteVector bytes() const;
};

constexpr std::size_t musicLength = 2372;

ByteVector padded(const std::string& text, std::size_t width);
ByteVector deletedMusicItem();
// A whole .MKX file: header (count defaults to the number of items) and items.
ByteVector musicFile(const std::vector<ByteVector>& items, int revision = 5, const std::string& stamp = "1.0.0   ",
                     int count = -1);
// Item n (from 1) of a music file's bytes.
ByteVector musicItem(const ByteVector& file, int n);

} // namespace test
