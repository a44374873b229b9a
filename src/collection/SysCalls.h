// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <sys/uio.h>

// Every call by which the program reads or changes a file goes through here,
// so that a test can make any one of them fail as the file system would (a
// full disk, an I/O error, a short write, a read-only file system) or end the
// process right before it, and check that nothing is lost. Without a hook
// each is the system call of the same name.
namespace zov::sys {

enum class Op
{
    OpenToRead,
    OpenToWrite, // also creating a file
    Read,
    Write,
    Sync,
    Truncate,
    Rename,
    Remove,
    Close,
};

// What a hook makes of one call: it runs as it is (error 0), fails with that
// errno, or (a write) writes only half of its bytes and reports that.
struct Outcome
{
    int error = 0;
    bool shortWrite = false;
};

// `path` names the file where the call has one, else it is null.
using Hook = std::function<Outcome(Op op, const char* path)>;

// Tests only; an empty hook puts the plain calls back.
void setHook(Hook hook);

// A call that succeeded, as a test sees it to replay what the disk was
// asked to do: the descriptor it worked on (or the one an open gave), its
// names, and for a write its position and bytes, for a truncate the length.
struct Call
{
    Op op;
    int fd = -1;
    const char* path = nullptr;
    const char* to = nullptr; // the second name of a rename, an exchange or a link
    int how = 0;              // open: O_TRUNC given; rename: 0 replacing, 1 not replacing, 2 exchange, 3 link
    bool folder = false;      // an open of a folder
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    const void* bytes = nullptr;
};
using Recorder = std::function<void(const Call& call)>;
// Tests only; an empty recorder records nothing.
void setRecorder(Recorder recorder);

int open(const char* path, int flags, mode_t mode = 0);
int openFolder(const char* path);
int close(int fd);
ssize_t pread(int fd, void* buffer, std::size_t n, off_t offset);
ssize_t read(int fd, void* buffer, std::size_t n);
ssize_t pwrite(int fd, const void* buffer, std::size_t n, off_t offset);
ssize_t write(int fd, const void* buffer, std::size_t n);
ssize_t writev(int fd, const iovec* pieces, int count);
int fsync(int fd);
int ftruncate(int fd, off_t length);
int rename(const char* from, const char* to);
// Fails with EEXIST when `to` is taken; EINVAL where the file system cannot do it.
int renameNoReplace(const char* from, const char* to);
// Swaps the two names at once; EINVAL where the file system cannot do it.
int exchange(const char* from, const char* to);
int link(const char* from, const char* to);
int unlink(const char* path);

// Closes a file descriptor when it goes out of scope.
struct FdCloser
{
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            sys::close(fd);
    }
};

} // namespace zov::sys
