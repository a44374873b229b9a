// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t comicLength = 640;

// A comic item built byte by byte at the offsets of the .CKX record, written
// out here rather than taken from the program's field table.
struct Comic
{
    ByteVector bytes = ByteVector(comicLength, 0);

    Comic& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Comic& number(std::size_t offset, const ByteVector& le)
    {
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Comic& book(const std::string& s) { return text(0, 50, s); }
    Comic& title(const std::string& s) { return text(50, 50, s); }
    Comic& note(int slot, const std::string& s) { return text(100 + 50 * static_cast<std::size_t>(slot - 1), 50, s); }
    Comic& artists(const std::string& s) { return text(350, 50, s); }
    Comic& bagged(int v) { return number(400, le16(v)); }
    Comic& boarded(int v) { return number(402, le16(v)); }
    Comic& heroes(const std::string& s) { return text(404, 50, s); }
    Comic& villains(const std::string& s) { return text(454, 50, s); }
    Comic& first(const std::string& s) { return text(504, 50, s); }
    Comic& purchase(std::int64_t scaled) { return number(554, le64(scaled)); }
    Comic& current(std::int64_t scaled) { return number(562, le64(scaled)); }
    Comic& date(const std::string& s) { return text(570, 20, s); }
    Comic& publisher(const std::string& s) { return text(590, 50, s); }

    // A comic with only its book title: every text blank-padded, the five
    // notes included, prices 0 and the date "1/1/80" that files written by
    // earlier versions hold for an empty box (the window now writes it
    // blank: take .date("") for that).
    static Comic written(const std::string& book)
    {
        Comic c;
        c.book(book).title("").artists("").heroes("").villains("").first("").publisher("").date("1/1/80");
        for (int i = 1; i <= 5; ++i)
            c.note(i, "");
        return c;
    }
    static Comic deleted() { return Comic().book("DELETED"); }
};

inline ByteVector comicFile(const std::vector<Comic>& items, int count = -1, const std::string& stamp = "1.0.0   ")
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(items.size()) : count, 1, stamp, comicLength);
    for (const Comic& c : items)
        file.insert(file.end(), c.bytes.begin(), c.bytes.end());
    return file;
}

inline ByteVector comicItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * comicLength, comicLength);
}

// Comics "Comic 1" .. "Comic n", the ones listed deleted.
inline std::vector<Comic> comicSet(int n, const std::vector<int>& deleted = {})
{
    std::vector<Comic> out;
    for (int i = 1; i <= n; ++i) {
        const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
        out.push_back(gone ? Comic::deleted() : Comic::written("Comic " + std::to_string(i)));
    }
    return out;
}

} // namespace test
