#include "collection/FileRelease.h"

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

int removeFile(const std::string& path)
{
    const int fd = hold(path);
    if (::unlink(path.c_str()) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return err;
    }
    releaseLater(fd);
    return 0;
}

int replaceFile(const std::string& from, const std::string& to)
{
    const int fd = hold(to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return err;
    }
    releaseLater(fd);
    return 0;
}

} // namespace zov
