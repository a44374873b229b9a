// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t bookLength = 224;

// A book item built byte by byte at the offsets of the .BKX record, written
// out here rather than taken from the program's field table.
struct Book
{
    ByteVector bytes = ByteVector(bookLength, 0);

    Book& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Book& number(std::size_t offset, int v)
    {
        const ByteVector le = le16(v);
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Book& author(const std::string& s) { return text(0, 50, s); }
    Book& title(const std::string& s) { return text(50, 50, s); }
    Book& publisher(const std::string& s) { return text(100, 50, s); }
    Book& genre(int v) { return number(150, v); }
    Book& media(int v) { return number(152, v); }
    Book& notes(const std::string& s) { return text(154, 50, s); }
    // Bytes that no window writes, as a file from elsewhere may hold them.
    Book& reserved(const std::string& s) { return text(204, 20, s); }

    // What the book window writes for a screen holding only an author: the
    // other texts blank-padded, no list entry (-1), the reserved field zero.
    static Book written(const std::string& author)
    {
        return Book().author(author).title("").publisher("").genre(-1).media(-1).notes("");
    }
};

inline ByteVector bookFile(const std::vector<Book>& books, int count = -1, const std::string& stamp = "1.0.0   ")
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(books.size()) : count, 1, stamp, bookLength);
    for (const Book& b : books)
        file.insert(file.end(), b.bytes.begin(), b.bytes.end());
    return file;
}

inline ByteVector bookItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * bookLength, bookLength);
}

// Books by "Author 1" .. "Author n".
inline std::vector<Book> books(int n)
{
    std::vector<Book> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(Book::written("Author " + std::to_string(i)));
    return out;
}

} // namespace test
