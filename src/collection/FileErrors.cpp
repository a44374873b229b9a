// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/FileErrors.h"

#include <cerrno>
#include <cstring>

namespace zov {

// Causes a user can act on get a wording of their own; any other errno falls back on the system's
// text.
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

// `verb` follows "Cannot", so "write" with ENOSPC gives: Cannot write, the quoted path, then "the
// disk is full."
Status fileFailure(const std::string& verb, const std::string& path, int err)
{
    return Status::failure("Cannot " + verb + " \"" + path + "\": " + fileErrorReason(err) + ".");
}

} // namespace zov
