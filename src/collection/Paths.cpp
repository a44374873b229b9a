// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zov {

bool folderWritable(const std::string& folder)
{
    // Creating a name in a folder takes search permission as well as write permission, so both are
    // asked for.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string_view fileNamePart(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool savePathUsable(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return false;
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st
    {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // A file that exists is judged by its own write permission; only a new name depends on the
    // folder's. A folder of that name is refused.
    if (::stat(path.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace zov
