#include "collection/FileErrors.h"

#include <cerrno>
#include <cstring>

namespace zov {

Status fileFailure(const std::string& verb, const std::string& path, int err)
{
    std::string reason;
    switch (err) {
    case ENOSPC:
        reason = "the disk is full";
        break;
    case EACCES:
    case EPERM:
        reason = "permission denied";
        break;
    case EROFS:
        reason = "the disk is read-only";
        break;
    case EISDIR:
        reason = "it is a folder, not a file";
        break;
    case ENOENT:
        reason = "the folder does not exist";
        break;
    case ENOTDIR:
        reason = "a part of the path is not a folder";
        break;
    default:
        reason = std::strerror(err);
        break;
    }
    return Status::failure("Cannot " + verb + " \"" + path + "\": " + reason + ".");
}

} // namespace zov
