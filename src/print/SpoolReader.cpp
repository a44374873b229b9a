#include "print/SpoolReader.h"

#include "collection/FileErrors.h"
#include "print/PrintSpool.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

constexpr std::size_t blockPages = 192; // about a megabyte

} // namespace

SpoolReader::~SpoolReader()
{
    close();
}

void SpoolReader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Status SpoolReader::open()
{
    close();
    char buf[PATH_MAX];
    path_ = ::getcwd(buf, sizeof buf) ? std::string(buf) + "/" + PrintSpool::fileName : PrintSpool::fileName;
    fd_ = ::open(PrintSpool::fileName, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT)
        return Status::failure("The print spool file \"" + path_ + "\" does not exist.");
    if (fd_ < 0)
        return fileFailure("read", path_, errno);
    struct stat st
    {};
    if (::fstat(fd_, &st) != 0)
        return fileFailure("read", path_, errno);
    size_ = static_cast<std::uint64_t>(st.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    blockStart_ = blockEnd_ = 0;
    missing_.assign(PrintSpool::pageBytes, '\0');
    return {};
}

Status SpoolReader::fill(std::uint64_t offset)
{
    block_.resize(blockPages * PrintSpool::pageBytes);
    blockStart_ = offset;
    std::size_t done = 0;
    while (done < block_.size()) {
        const ssize_t got = ::pread(fd_, block_.data() + done, block_.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fileFailure("read", path_, errno);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(done), block_.end(), '\0');
    blockEnd_ = offset + block_.size();
    return {};
}

Status SpoolReader::read(int page, std::string_view& record)
{
    const std::uint64_t offset = static_cast<std::uint64_t>(page - 1) * PrintSpool::pageBytes;
    if (page < 1 || offset >= size_) {
        record = missing_;
        return {};
    }
    if (offset < blockStart_ || offset + PrintSpool::pageBytes > blockEnd_) {
        if (Status s = fill(offset); !s)
            return s;
    }
    record = std::string_view(block_).substr(offset - blockStart_, PrintSpool::pageBytes);
    return {};
}

bool SpoolReader::holdsText(std::string_view record)
{
    return record.find_first_not_of('\0') != std::string_view::npos;
}

} // namespace zov
