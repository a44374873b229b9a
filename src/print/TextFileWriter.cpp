// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TextFileWriter.h"

#include "collection/FileErrors.h"
#include "collection/FileRelease.h"
#include "collection/Paths.h"
#include "collection/SysCalls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

std::string namePart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// umask() tells the mask only by replacing it, so it is set and put straight back. A mask of 022
// gives 0644.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TextFileWriter::~TextFileWriter()
{
    abandon();
}

// Leaves failed_ as it is, so the first error is still reported after the cleanup. A borrowed
// descriptor is let go without being closed, and temp_ is empty when writing directly, so nothing
// is deleted then.
void TextFileWriter::abandon()
{
    if (fd_ >= 0 && !borrowed_)
        sys::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        sys::unlink(temp_.c_str());
    temp_.clear();
    buffer_.clear();
}

Status TextFileWriter::attach(int fd, const std::string& name)
{
    abandon();
    path_ = name;
    failed_ = {};
    direct_ = true;
    borrowed_ = true;
    // The extra 4096 bytes let the write that crosses the flush limit fit, as a rule, without
    // moving the buffer.
    buffer_.reserve(flushBytes + 4096);
    fd_ = fd;
    return {};
}

Status TextFileWriter::create(const std::string& path)
{
    abandon();
    path_ = path;
    failed_ = {};
    direct_ = false;
    borrowed_ = false;
    buffer_.reserve(flushBytes + 4096);
    // Written through a link, the file the link names takes the new text and
    // the link stays; a link to nothing creates nothing.
    target_ = linkTarget(path);
    struct stat st
    {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && target_ != path)
        return failed_ = Status::failure("Cannot create \"" + path + "\": it is a link to \"" + target_ +
                                         "\", which does not exist.");
    if (exists && S_ISDIR(st.st_mode))
        return failed_ = fileFailure("create", path, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        direct_ = true;
        fd_ = sys::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0)
            return failed_ = fileFailure("create", path, errno);
        return {};
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        return failed_ = fileFailure("create", path, errno);
    // The new file gets the permissions the old one had.
    const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode();
    const std::string stem = folderOf(target_) + "/." + namePart(target_) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd_ = sys::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            if (::fchmod(fd_, mode) != 0) {
                // The file still works; it keeps the stricter permissions.
            }
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    temp_.clear();
    return failed_ = fileFailure("create", path, err);
}

Status TextFileWriter::flush()
{
    // A Status that tests false is a failure. The text is dropped then, so the buffer does not
    // grow while a caller goes on writing.
    if (!failed_) {
        buffer_.clear();
        return failed_;
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t put = sys::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            failed_ = fileFailure("write", path_, put < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
    return failed_;
}

// The buffered text goes out first to keep the order. The pieces then go in batches of at most
// IOV_MAX, the most that one writev() takes.
Status TextFileWriter::write(std::span<const std::string_view> pieces)
{
    if (Status s = flush(); !s)
        return s;
    std::vector<iovec> iov;
    iov.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
    for (std::size_t first = 0; first < pieces.size();) {
        iov.clear();
        std::size_t bytes = 0;
        for (std::size_t i = first; i < pieces.size() && iov.size() < IOV_MAX; ++i) {
            iov.push_back({const_cast<char*>(pieces[i].data()), pieces[i].size()});
            bytes += pieces[i].size();
        }
        first += iov.size();
        // A short write leaves the rest of the pieces to go one by one.
        const ssize_t put = sys::writev(fd_, iov.data(), static_cast<int>(iov.size()));
        if (put < 0 && errno != EINTR)
            return failed_ = fileFailure("write", path_, errno);
        // An interrupted call wrote nothing, so the whole batch goes through the buffer.
        std::size_t done = put < 0 ? 0 : static_cast<std::size_t>(put);
        if (done == bytes)
            continue;
        // If 15 bytes of pieces of 10, 20 and 30 were written, the first is skipped, the second
        // gives its last 15 bytes and the third all 30. flush() then writes these 45 before the
        // next batch.
        for (const iovec& v : iov) {
            if (done >= v.iov_len) {
                done -= v.iov_len;
                continue;
            }
            buffer_.append(static_cast<const char*>(v.iov_base) + done, v.iov_len - done);
            done = 0;
        }
        if (Status s = flush(); !s)
            return s;
    }
    return {};
}

Status TextFileWriter::commit()
{
    if (fd_ < 0 && failed_)
        failed_ = Status::failure("The file \"" + path_ + "\" was never created.");
    if (Status s = flush(); !s) {
        abandon();
        return s;
    }
    const int fd = fd_;
    fd_ = -1;
    if (borrowed_)
        return {};
    // The text is on the disk before it takes the name, and the name before
    // the file counts as written: a power cut leaves the old file or the new
    // one whole, never a name over missing blocks.
    if (!direct_ && sys::fsync(fd) != 0 && errno != EINVAL) {
        failed_ = fileFailure("write", path_, errno);
        sys::close(fd);
        abandon();
        return failed_;
    }
    if (sys::close(fd) != 0) { // a deferred write error (NFS, quotas) shows here
        failed_ = fileFailure("write", path_, errno);
        abandon();
        return failed_;
    }
    if (const int err = direct_ ? 0 : replaceFile(temp_, target_); err != 0) {
        failed_ = fileFailure("create", path_, err);
        abandon();
        return failed_;
    }
    temp_.clear();
    if (!direct_)
        (void)syncFolder(folderOf(target_)); // the file is whole under its name by now

    return {};
}

} // namespace zov
