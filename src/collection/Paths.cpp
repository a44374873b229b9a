// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Paths.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {

// Answers questions about paths by asking the file system: whether a name can be written, which
// file it stands for once links are followed, and where the user's state belongs. linkTarget
// relies on realPathOf when a link's target is missing. The answers describe the moment of the
// call, so a later open or write can still fail.
bool folderWritable(const std::string& folder)
{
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
    // An existing file needs write permission itself; a name not there yet depends on the folder,
    // which must allow both writing and searching.
    if (::stat(path.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string realPathOf(const std::string& path)
{
    if (path.empty())
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    // realpath fails when the last part is missing, so the folder is resolved alone: with /a/link
    // leading to /b, "/a/link/new" becomes "/b/new".
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "." and ".." name folders and cannot be put back as a file name.
    if (name.empty() || name == "." || name == ".." || !::realpath(folder.c_str(), resolved))
        return path;
    const std::string base = resolved;
    return base == "/" ? "/" + name : base + "/" + name;
}

bool namesSameFile(const std::string& a, const std::string& b)
{
    struct stat x
    {
    }, y{};
    // Inode numbers are unique only within one file system, so the device must match as well.
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

std::string linkTarget(const std::string& path)
{
    struct stat st
    {};
    // lstat looks at the link itself, where stat would follow it.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    // A link to nothing: where it points, for a message.
    const ssize_t n = ::readlink(path.c_str(), resolved, sizeof resolved - 1);
    if (n <= 0)
        return path;
    // readlink adds no terminating zero, so the length has to be passed.
    const std::string to(resolved, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    // A relative target counts from the link's own folder: "/a/l" pointing to "b/c" means
    // "/a/b/c".
    return realPathOf(to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to);
}

std::string stateFolder(const std::string& part)
{
    // The standard asks for an absolute path and ignores a relative one.
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return {};
    // The folder is only named here, not created.
    return base + "/zovaria/" + part;
}

} // namespace zov
