// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// Reads the page records of the spool file. The file is mapped rather than
// copied: a list file passes over every page of it once.
class SpoolReader
{
public:
    SpoolReader() = default;
    ~SpoolReader();
    SpoolReader(const SpoolReader&) = delete;
    SpoolReader& operator=(const SpoolReader&) = delete;

    // Opens the spool file of the working directory, or `file`.
    Status open();
    Status open(const std::string& file);
    // The record of page `page` (from 1), valid until the next call. A page
    // that the file does not hold reads as NUL bytes.
    Status read(int page, std::string_view& record);
    void close();
    // Asks for the end of a page's record ahead of its use: a list file
    // starts each page there, where its padding ends.
    void prefetchEnd(int page) const;

    // Whether the file holds the whole record of page `page`.
    bool holds(int page) const;

    // A record that holds page text: it exists and is not all NUL.
    static bool holdsText(std::string_view record);

private:
    int fd_ = -1;
    std::string path_;
    std::uint64_t size_ = 0;
    const char* map_ = nullptr;
    std::string partial_; // a last record that the file holds only in part
    std::string missing_;
};

} // namespace zov
