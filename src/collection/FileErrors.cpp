// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/FileErrors.h"

#include "collection/SysCalls.h"

#include <cerrno>
#include <cstring>

namespace zov {

// Writes a buffer at a fixed file offset and turns a failed system call into a Status that names
// the action, the path and the reason. writeAll reports through fileFailure, which takes its
// wording from fileErrorReason.
Status writeAll(int fd, const std::string& path, const std::uint8_t* bytes, std::size_t n, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = sys::pwrite(fd, bytes + done, n - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        // A count of 0 sets no errno, so a reason is supplied here; without this exit the loop
        // would repeat the same write for ever.
        if (put <= 0)
            return fileFailure("write", path, put < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    return {};
}

std::string fileErrorReason(int err)
{
    switch (err) {
    case ENOSPC:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the disk is read-only";
    case EISDIR:
        return "it is a folder, not a file";
    case ENOENT:
        return "the folder does not exist";
    case ENOTDIR:
        return "a part of the path is not a folder";
    default:
        return std::strerror(err);
    }
}

Status fileFailure(const std::string& verb, const std::string& path, int err)
{
    return Status::failure("Cannot " + verb + " \"" + path + "\": " + fileErrorReason(err) + ".");
}

} // namespace zov
