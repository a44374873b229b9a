// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SpoolReader.h"

#include "collection/FileErrors.h"
#include "collection/SysCalls.h"
#include "print/PrintSpool.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
// Maps a spool file into memory and hands out its fixed-length page records as views, without
// copying whole records. open() must succeed before read(), and it first closes any earlier file.
// Views into the mapping end with close(), which the destructor also calls.
SpoolReader::~SpoolReader()
{
    close();
}

void SpoolReader::close()
{
    // Unmapping needs the mapped length, so size_ is zeroed only afterwards.
    if (map_)
        ::munmap(const_cast<char*>(map_), size_);
    map_ = nullptr;
    if (fd_ >= 0)
        sys::close(fd_);
    fd_ = -1;
    size_ = 0;
}

Status SpoolReader::open()
{
    return open(PrintSpool::fileName);
}

Status SpoolReader::open(const std::string& file)
{
    close();
    path_ = PrintSpool::pathOf(file);
    fd_ = sys::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT)
        return Status::failure("The print spool file \"" + path_ + "\" does not exist.");
    if (fd_ < 0)
        return fileFailure("read", path_, errno);
    struct stat st
    {};
    if (::fstat(fd_, &st) != 0)
        return fileFailure("read", path_, errno);
    missing_.assign(PrintSpool::pageBytes, '\0');
    // mmap() refuses a length of zero; an empty file stays unmapped, and every page reads as
    // missing.
    if (st.st_size == 0)
        return {};
    void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (map == MAP_FAILED)
        return fileFailure("read", path_, errno);
    map_ = static_cast<const char*>(map);
    size_ = static_cast<std::uint64_t>(st.st_size);
    ::madvise(map, size_, MADV_SEQUENTIAL);
    return {};
}

Status SpoolReader::read(int page, std::string_view& record)
{
    const std::uint64_t offset = static_cast<std::uint64_t>(page - 1) * PrintSpool::pageBytes;
    // Testing page < 1 also catches the offset that wraps round for page 0.
    if (page < 1 || offset >= size_) {
        record = missing_;
        return {};
    }
    // In a file of 6000 bytes, page 2 gets the last 480 and 5040 NULs.
    if (offset + PrintSpool::pageBytes > size_) {
        partial_.assign(map_ + offset, size_ - offset);
        partial_.resize(PrintSpool::pageBytes, '\0');
        record = partial_;
        return {};
    }
    record = std::string_view(map_ + offset, PrintSpool::pageBytes);
    return {};
}

void SpoolReader::prefetchEnd(int page) const
{
    const std::uint64_t end = static_cast<std::uint64_t>(page) * PrintSpool::pageBytes;
    if (map_ && page >= 1 && end <= size_) {
        __builtin_prefetch(map_ + end - 64);
        // 4160 bytes before the end is still inside the 5520-byte record.
        __builtin_prefetch(map_ + end - 4096 - 64);
    }
}

bool SpoolReader::holds(int page) const
{
    return page >= 1 && static_cast<std::uint64_t>(page) * PrintSpool::pageBytes <= size_;
}

bool SpoolReader::holdsText(std::string_view record)
{
    // A record of blanks counts as text; only NULs do not.
    return record.find_first_not_of('\0') != std::string_view::npos;
}

} // namespace zov
