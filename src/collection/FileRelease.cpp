// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/FileRelease.h"

#include "collection/SysCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace zov {
namespace {

// A reference to the file behind a name: while it is held, taking the name
// away costs nothing, and the last close frees the blocks.
int hold(const std::string& path)
{
    return ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

void releaseLater(int fd)
{
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (...) {
        ::close(fd); // no thread to be had: free the blocks here and now
    }
}

} // namespace

// Takes `name` away with `op` while holding its file, then frees it later.
template <typename Op> int releasing(const std::string& name, Op op)
{
    const int fd = hold(name);
    if (op() != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return err;
    }
    releaseLater(fd);
    return 0;
}

int removeFile(const std::string& path)
{
    return releasing(path, [&] { return sys::unlink(path.c_str()); });
}

int replaceFile(const std::string& from, const std::string& to)
{
    return releasing(to, [&] { return sys::rename(from.c_str(), to.c_str()); });
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int syncFolder(const std::string& folder)
{
    const int fd = sys::openFolder(folder.c_str());
    if (fd < 0)
        return errno;
    const int err = sys::fsync(fd) == 0 ? 0 : errno;
    sys::close(fd);
    return err == EINVAL ? 0 : err;
}

} // namespace zov
