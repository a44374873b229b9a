// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/SysCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace zov::sys {
namespace {

// A static inside the function is ready at its first use, whatever order other files initialise
// in. It starts empty, and then every call goes straight to the system.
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
    // Handed over before the error is looked at, because a shortened write comes with error 0 and
    // the caller still has to see it. With no hook set, the caller's own default stands.
    if (outcome)
        *outcome = o;
    if (o.error == 0)
        return false;
    errno = o.error;
    return true;
}

Recorder& recorder()
{
    static Recorder r;
    return r;
}

void tell(const Call& call)
{
    if (recorder())
        recorder()(call);
}

// A write without a position goes where the descriptor stands.
std::uint64_t position(int fd)
{
    // Without a recorder nobody needs the offset, so the extra lseek() is saved. A descriptor that
    // has no position, such as a pipe, counts as 0.
    if (!recorder())
        return 0;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

// Passes `put` through unchanged. Only the bytes that really went out are told; a failed or empty
// write is not, so no recorder runs between the failure and the caller's look at errno.
ssize_t recordedWrite(int fd, std::uint64_t at, const void* bytes, ssize_t put)
{
    if (put > 0 && recorder())
        tell({.op = Op::Write, .fd = fd, .offset = at, .length = static_cast<std::uint64_t>(put), .bytes = bytes});
    return put;
}

// Shared end of the calls that work on names. `how` tells apart those that go by Op::Rename: 0 a
// plain rename, 1 without replacing, 2 an exchange, 3 a hard link.
int named(int result, Op op, const char* from, const char* to, int how)
{
    if (result == 0 && recorder())
        tell({.op = op, .path = from, .to = to, .how = how});
    return result;
}

bool writes(int flags)
{
    // O_RDONLY is 0 on Linux and cannot be tested for as a bit, so an open counts as reading when
    // none of the flags that can change a file is set.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

int open(const char* path, int flags, mode_t mode)
{
    const Op op = writes(flags) ? Op::OpenToWrite : Op::OpenToRead;
    if (refused(op, path))
        return -1;
    const int fd = ::open(path, flags, mode);
    // Told after the open, since only then is there a descriptor to name; `how` is 1 when the open
    // also emptied the file.
    if (fd >= 0 && recorder())
        tell({.op = op, .fd = fd, .path = path, .how = (flags & O_TRUNC) != 0 ? 1 : 0});
    return fd;
}

int openFolder(const char* path)
{
    if (refused(Op::OpenToRead, path))
        return -1;
    // O_DIRECTORY makes the open fail on anything but a folder, and the record is marked so that a
    // later sync of this descriptor can be told from a file's.
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && recorder())
        tell({.op = Op::OpenToRead, .fd = fd, .path = path, .folder = true});
    return fd;
}

int close(int fd)
{
    if (refused(Op::Close, nullptr)) {
        const int err = errno;
        ::close(fd); // the descriptor is gone all the same, as after a failing close()
        // The real close() may have set errno itself; the caller must see the hook's error.
        errno = err;
        tell({.op = Op::Close, .fd = fd});
        return -1;
    }
    // Told before the descriptor is given up: once closed, its number may go to another thread's
    // open, whose record could then come ahead of this one.
    tell({.op = Op::Close, .fd = fd});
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
    // A short write really writes the first half, so the file and the returned count agree: of 7
    // bytes asked, 3 are written and 3 returned.
    return recordedWrite(fd, static_cast<std::uint64_t>(offset), buffer,
                         ::pwrite(fd, buffer, o.shortWrite ? n / 2 : n, offset));
}

ssize_t write(int fd, const void* buffer, std::size_t n)
{
    Outcome o;
    if (refused(Op::Write, nullptr, &o))
        return -1;
    // Must be read before the write, which moves the position on.
    const std::uint64_t at = position(fd);
    return recordedWrite(fd, at, buffer, ::write(fd, buffer, o.shortWrite ? n / 2 : n));
}

ssize_t writev(int fd, const iovec* pieces, int count)
{
    Outcome o;
    if (refused(Op::Write, nullptr, &o))
        return -1;
    const std::uint64_t at = position(fd);
    // A short gathered write puts out half of the first piece and none of the others.
    if (o.shortWrite && count > 0)
        return recordedWrite(fd, at, pieces[0].iov_base, ::write(fd, pieces[0].iov_base, pieces[0].iov_len / 2));
    const ssize_t put = ::writev(fd, pieces, count);
    if (put > 0 && recorder()) {
        std::uint64_t left = static_cast<std::uint64_t>(put);
        std::uint64_t offset = at;
        // The system may stop in the middle of a piece, so the total is shared out in order: with
        // pieces of 10 and 20 bytes and 15 written, 10 are told at the start offset and 5 at 10
        // beyond it.
        for (int i = 0; i < count && left > 0; ++i) {
            const std::uint64_t n = std::min<std::uint64_t>(left, pieces[i].iov_len);
            recordedWrite(fd, offset, pieces[i].iov_base, static_cast<ssize_t>(n));
            offset += n;
            left -= n;
        }
    }
    return put;
}

int fsync(int fd)
{
    if (refused(Op::Sync, nullptr))
        return -1;
    const int r = ::fsync(fd);
    if (r == 0)
        tell({.op = Op::Sync, .fd = fd});
    return r;
}

int ftruncate(int fd, off_t length)
{
    if (refused(Op::Truncate, nullptr))
        return -1;
    const int r = ::ftruncate(fd, length);
    if (r == 0)
        tell({.op = Op::Truncate, .fd = fd, .length = static_cast<std::uint64_t>(length)});
    return r;
}

int rename(const char* from, const char* to)
{
    // The hook is given the name being taken, not the one being left; the other calls of this
    // family do the same.
    if (refused(Op::Rename, to))
        return -1;
    return named(::rename(from, to), Op::Rename, from, to, 0);
}

int renameNoReplace(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    // Fails with EEXIST when `to` exists, in one step, so no file can slip in between a check and
    // the rename.
    return named(::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE), Op::Rename, from, to, 1);
}

int exchange(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    // Both names must exist; they swap their files in one step, so neither name is missing at any
    // moment.
    return named(::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE), Op::Rename, from, to, 2);
}

int link(const char* from, const char* to)
{
    if (refused(Op::Rename, to))
        return -1;
    // Unlike the renames, this leaves `from` in place as a second name of the same file, and it
    // fails when `to` exists.
    return named(::link(from, to), Op::Rename, from, to, 3);
}

int unlink(const char* path)
{
    if (refused(Op::Remove, path))
        return -1;
    return named(::unlink(path), Op::Remove, path, nullptr, 0);
}

} // namespace zov::sys
