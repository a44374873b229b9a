#pragma once

#include "collection/Status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// Reads the page records of the spool file, sequentially and in large blocks.
class SpoolReader
{
public:
    SpoolReader() = default;
    ~SpoolReader();
    SpoolReader(const SpoolReader&) = delete;
    SpoolReader& operator=(const SpoolReader&) = delete;

    // Opens the spool file of the working directory.
    Status open();
    // The record of page `page` (from 1), valid until the next call. A page
    // that the file does not hold reads as NUL bytes.
    Status read(int page, std::string_view& record);
    void close();

    // A record that holds page text: it exists and is not all NUL.
    static bool holdsText(std::string_view record);

private:
    Status fill(std::uint64_t offset);

    int fd_ = -1;
    std::string path_;
    std::uint64_t size_ = 0;
    std::string block_;
    std::uint64_t blockStart_ = 0;
    std::uint64_t blockEnd_ = 0;
    std::string missing_;
};

} // namespace zov
