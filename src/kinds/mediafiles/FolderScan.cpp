// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/FolderScan.h"

#include "collection/FileErrors.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::folderscan {
namespace {

constexpr std::size_t maxPatterns = 10;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether an entry of the open folder is a file; a link counts when it leads to one.
bool isFile(DIR* dir, const dirent* entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st
    {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool matches(std::string_view name, std::string_view pattern)
{
    // "*.WAV" and the like: only the ending is compared.
    if (!pattern.empty() && pattern.front() == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos) {
        const std::string_view ending = pattern.substr(1);
        if (name.size() < ending.size())
            return false;
        const std::string_view tail = name.substr(name.size() - ending.size());
        for (std::size_t i = 0; i < ending.size(); ++i) {
            if (lower(tail[i]) != lower(ending[i]))
                return false;
        }
        return true;
    }
    // Greedy match with one step back to the last "*": linear for the
    // patterns of a filter, which hold one star.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> filterPatterns(std::string_view filter)
{
    std::vector<std::string> patterns;
    const std::size_t bar = filter.find('|');
    if (bar == std::string_view::npos)
        return patterns;
    std::string_view rest = filter.substr(bar + 1);
    rest = rest.substr(0, rest.find('|'));
    while (!rest.empty() && patterns.size() < maxPatterns) {
        const std::size_t semi = rest.find(';');
        const std::string_view one = rest.substr(0, semi);
        if (!one.empty())
            patterns.emplace_back(one);
        if (semi == std::string_view::npos)
            break;
        rest = rest.substr(semi + 1);
    }
    return patterns;
}

Status listFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return fileFailure("read the folder", folder, errno);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.' || !matches(name, pattern) || !isFile(dir, entry))
            continue;
        names.emplace_back(name);
    }
    const int err = errno;
    ::closedir(dir);
    if (err != 0) {
        names.clear();
        return fileFailure("read the folder", folder, err);
    }
    return {};
}

Status workingFolder(std::string& folder)
{
    folder.assign(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            folder.clear();
            return Status::failure("The working folder cannot be found: it was removed or cannot be read.");
        }
        folder.assign(folder.size() * 2, '\0');
    }
    folder.resize(folder.find('\0'));
    return {};
}

} // namespace zov::folderscan
