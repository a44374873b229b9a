// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/FolderScan.h"

#include "collection/FileErrors.h"
#include "collection/SysCalls.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::folderscan {
namespace {

// Lists folders through the POSIX directory calls and sorts the files found by name pattern.
// filterPatterns cuts a dialog filter into patterns; listTree passes them to listOne, which reads
// a single folder, appends it to the shared Tree and returns its sub-folders through `below`, so
// the descent is a loop over a stack and not a recursion. Each file holds the index of its folder
// in tree.folders, so that list may only grow at its end, or be cut back together with the files
// that point into it. listFiles is the same listing with one pattern and no descent.
constexpr std::size_t maxPatterns = 10;

// Folds ASCII letters only, whatever the locale; the bytes of an accented letter in UTF-8 pass
// unchanged, so É and é stay different.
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
    // Flags of 0 make fstatat follow a link, so a link whose target is gone fails here and is left
    // out.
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
    // starAt is the last "*" met, resumeAt the place in the name where the text after that star is
    // tried. "a*bc" on "abbc": the star sets resumeAt to 1, "b" fits but "c" fails on the second
    // "b", so the star takes one more character and the match resumes at 2 and succeeds.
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
    // The name is used up: stars left over stand for nothing, while any other character left means
    // no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> filterPatterns(std::string_view filter, int pair)
{
    std::vector<std::string> patterns;
    // Description and patterns of each pair, each followed by a "|" but the last.
    for (int skip = 2 * (pair - 1); skip > 0; --skip) {
        // Each pair before the wanted one holds two bars. For pair 2 of "A|*.A|B|*.B" two cuts
        // leave "B|*.B".
        const std::size_t bar = filter.find('|');
        if (bar == std::string_view::npos)
            return patterns;
        filter = filter.substr(bar + 1);
    }
    const std::size_t bar = filter.find('|');
    // A pair below 1 skips nothing in the loop above and would pass for the first pair, so it is
    // turned away here.
    if (pair < 1 || bar == std::string_view::npos)
        return patterns;
    std::string_view rest = filter.substr(bar + 1);
    rest = rest.substr(0, rest.find('|'));
    while (!rest.empty() && patterns.size() < maxPatterns) {
        const std::size_t semi = rest.find(';');
        const std::string_view one = rest.substr(0, semi);
        // Empty pieces, as in "*.A;;*.B", are dropped and do not count towards the limit.
        if (!one.empty())
            patterns.emplace_back(one);
        if (semi == std::string_view::npos)
            break;
        rest = rest.substr(semi + 1);
    }
    return patterns;
}

namespace {

// One folder's entries: its files by pattern, its sub-folders to go into.
Status listOne(const std::string& folder, const std::vector<std::string>& patterns, bool subFolders, Tree& tree,
               std::vector<std::string>& below)
{
    const int fd = sys::openFolder(folder.c_str());
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        // Kept at once, since close may change errno. After a successful fdopendir the descriptor
        // belongs to the DIR and closedir closes it; only on failure is it closed here.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return fileFailure("read the folder", folder, err);
    }
    const auto index = static_cast<std::uint32_t>(tree.folders.size());
    tree.folders.push_back(folder);
    const std::string prefix = folder == "/" ? folder : folder + "/";
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared on each round because the fstatat calls below may have set it.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        if (subFolders && entry->d_type == DT_DIR) {
            below.push_back(prefix + std::string(name));
            continue;
        }
        // The first pattern that fits decides, even when the entry then proves not to be a file,
        // so no file is listed under two patterns.
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            if (!matches(name, patterns[p]))
                continue;
            if (isFile(dir, entry))
                tree.byPattern[p].push_back({index, std::string(name)});
            break;
        }
        if (subFolders && entry->d_type == DT_UNKNOWN) {
            // A file system that does not tell the kind of an entry: asked, without following a link.
            struct stat st
            {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
                below.push_back(prefix + std::string(name));
        }
    }
    // Read before closedir, which may overwrite it; 0 means that the listing reached its end.
    const int err = errno;
    ::closedir(dir);
    if (err != 0)
        return fileFailure("read the folder", folder, err);
    return {};
}

} // namespace

Status listTree(const std::string& folder, const std::vector<std::string>& patterns, bool subFolders, Tree& tree)
{
    tree = Tree{};
    // listOne indexes byPattern by pattern number, so the lists must exist before the first call.
    tree.byPattern.resize(patterns.size());
    std::vector<std::string> below;
    if (Status s = listOne(folder, patterns, subFolders, tree, below); !s) {
        tree = Tree{};
        return s;
    }
    // Depth first, each folder's sub-folders in their listing order: a stack
    // that holds them in reverse.
    std::vector<std::string> pending(below.rbegin(), below.rend());
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        below.clear();
        // Despite its name this counts folders: it is the index that the next folder will get.
        const std::size_t filesBefore = tree.folders.size();
        if (!listOne(next, patterns, true, tree, below)) {
            // Whatever it listed before it failed goes too: the folder is named as not read.
            tree.folders.resize(filesBefore);
            for (std::vector<Tree::File>& files : tree.byPattern) {
                // The failed folder has the highest index and its files were added last, so taking
                // them from the back is enough. When the folder could not even be opened, nothing
                // was added and nothing goes.
                while (!files.empty() && files.back().folder >= filesBefore)
                    files.pop_back();
            }
            tree.unread.push_back(next);
            continue;
        }
        // Placed on top of the stack, so these are listed before the remaining siblings of their
        // parent.
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
    return {};
}

Status listFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names)
{
    names.clear();
    Tree tree;
    if (Status s = listTree(folder, {std::string(pattern)}, false, tree); !s)
        return s;
    for (Tree::File& file : tree.byPattern.front())
        names.push_back(std::move(file.name));
    return {};
}

Status workingFolder(std::string& folder)
{
    folder.assign(256, '\0');
    // ERANGE means that the buffer is too short for the path; it is doubled until the path fits,
    // and any other error ends the attempt.
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            folder.clear();
            return Status::failure("The working folder cannot be found: it was removed or cannot be read.");
        }
        folder.assign(folder.size() * 2, '\0');
    }
    // Cuts off the zero bytes that padded the buffer.
    folder.resize(folder.find('\0'));
    return {};
}

} // namespace zov::folderscan
