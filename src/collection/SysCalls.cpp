// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/SysCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace zov::sys {
namespace {

Hook& hook()
{
    static Hook h;
    return h;
}

// The hook's word on one call: true when it is to fail (errno is set).
bool refused(Op op, const char* path, Outcome* outcome = nullptr)
{
    if (!hook())
        return false;
    const Outcome o = hook()(op, path);
    if (outcome)
        *outcome = o;
    if (o.error == 0)
        return false;
    errno = o.error;
    return true;
}

bool writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

int open(const char* path, int flags, mode_t mode)
{
    if (refused(writes(flags) ? Op::OpenToWrite : Op::OpenToRead, path))
        return -1;
    return ::open(path, flags, mode);
}

int openFolder(const char* path)
{
    if (refused(Op::OpenToRead, path))
        return -1;
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int close(int fd)
{
    if (refused(Op::Close, nullptr)) {
        const int err = errno;
        ::close(fd); // the descriptor is gone all the same, as after a failing close()
        errno = err;
        return -1;
    }
    return ::close(fd);
}

ssize_t pread(int fd, void* buffer, std::size_t n, off_t offset)
{
    if (refused(Op::Read, nullptr))
        return -1;
    return ::pread(fd, buffer, n, offset);
}

ssize_t read(int fd, void* buffer, std::size_t n)
{
    if (refused(Op::Read, nullptr))
        return -1;
    return ::read(fd, buffer, n);
}

ssize_t pwrite(int fd, const void* buffer, std::size_t n, off_t offset)
{
    Outcome o;
    if (refused(Op::Write, nullptr, &o))
        return -1;
    return ::pwrite(fd, buffer, o.shortWrite ? n / 2 : n, offset);
}

ssize_t write(int fd, const void* buffer, std::size_t n)
{
    Outcome o;
    if (refused(Op::Write, nullptr, &o))
        return -1;
    return ::write(fd, buffer, o.shortWrite ? n / 2 : n);
}

ssize_t writev(int fd, const iovec* pieces, int count)
{
    Outcome o;
    if (refused(Op::Write, nullptr, &o))
        return -1;
    if (o.shortWrite && count > 0)
        return ::write(fd, pieces[0].iov_base, pieces[0].iov_len / 2);
    return ::writev(fd, pieces, count);
}

int fsync(int fd)
{
    if (refused(Op::Sync, nullptr))
        return -1;
    return ::fsync(fd);
}

int ftruncate(int fd, off_t length)
{
    if (refused(Op::Truncate, nullptr))
        return -1;
    return ::ftruncate(fd, length);
}

int rename(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    return ::rename(from, to);
}

int renameNoReplace(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int exchange(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}

int link(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    return ::link(from, to);
}

int unlink(const char* path)
{
    if (refused(Op::Remove, path))
        return -1;
    return ::unlink(path);
}

} // namespace zov::sys
