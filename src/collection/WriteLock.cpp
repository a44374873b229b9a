// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/WriteLock.h"

#include "collection/FileRelease.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

constexpr std::chrono::milliseconds defaultWait{2000};
std::atomic<long long> waitMs{defaultWait.count()};

// One lock this thread holds, however many times it was taken.
struct Held
{
    int id = 0;
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    int fd = -1;        // the locked file, or the folder while the file does not exist
    int createdFd = -1; // the file this thread created under the folder's lock
    bool folder = false;
    int depth = 0;
};

thread_local std::vector<Held> held;
thread_local int nextId = 0;

// Plain calls rather than the file layer's: taking a lock transfers no
// bytes, and a test that makes an open of the collection fail means the
// open that reads or writes it.
int openForLock(const std::string& path, bool folder)
{
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : O_NOCTTY);
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Held* findHeld(const std::string& path, const struct stat* st)
{
    for (Held& h : held) {
        if (h.path == path || (st && !h.folder && h.dev == st->st_dev && h.ino == st->st_ino))
            return &h;
    }
    return nullptr;
}

void release(Held& h)
{
    if (h.createdFd >= 0)
        ::close(h.createdFd);
    if (h.fd >= 0)
        ::close(h.fd); // closing the last descriptor of the opening lets the lock go
    h.fd = h.createdFd = -1;
}

enum class Taken
{
    Yes,
    Busy,
    Moved, // the name now stands for another file (or for one, or none): take it again
    Unlockable,
};

// Tries once to lock what `path` names now.
Taken tryTake(const std::string& path, Held& out)
{
    struct stat st
    {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return Taken::Unlockable;
    if (!exists && errno != ENOENT)
        return Taken::Unlockable;
    const std::string lockPath = exists ? path : folderOf(path);
    const int fd = openForLock(lockPath, !exists);
    if (fd < 0) // a file gone meanwhile is looked for again; a folder that is not there has nothing to lock
        return exists && errno == ENOENT ? Taken::Moved : Taken::Unlockable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK || err == EINTR ? Taken::Busy : Taken::Unlockable;
    }
    // The sort exchanges names and a new collection takes its name by a
    // rename: what was locked must be what the path names now.
    struct stat locked
    {};
    struct stat now
    {};
    const bool nowExists = ::stat(path.c_str(), &now) == 0;
    const bool still = ::fstat(fd, &locked) == 0 && (exists ? nowExists && sameFile(locked, now) : !nowExists);
    if (!still) {
        ::close(fd);
        return Taken::Moved;
    }
    out.path = path;
    out.fd = fd;
    out.folder = !exists;
    out.dev = locked.st_dev;
    out.ino = locked.st_ino;
    return Taken::Yes;
}

} // namespace

std::chrono::milliseconds WriteLock::waitTime()
{
    return std::chrono::milliseconds(waitMs.load());
}

void WriteLock::setWaitTime(std::chrono::milliseconds wait)
{
    waitMs.store(wait.count() < 0 ? defaultWait.count() : wait.count());
}

std::string WriteLock::busyMessage(const std::string& path)
{
    return "The collection \"" + path +
           "\" is being changed by another program. Nothing was written; try again when it has finished.";
}

WriteLock::WriteLock(const std::string& path, Wait wait)
{
    struct stat st
    {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (Held* h = findHeld(path, exists ? &st : nullptr)) {
        ++h->depth;
        held_ = h->id;
        return;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + (wait == Wait::Moment ? waitTime() : std::chrono::milliseconds(0));
    Held entry;
    for (int moves = 0;;) {
        const Taken t = tryTake(path, entry);
        if (t == Taken::Yes)
            break;
        if (t == Taken::Unlockable)
            return; // nothing to hold; the write itself says what is wrong
        // A name that keeps moving is someone else's business; after a few
        // turns it counts as busy.
        if (t == Taken::Moved && ++moves < 100)
            continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            status_ = Status::failure(busyMessage(path));
            return;
        }
        moves = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    entry.id = ++nextId;
    entry.depth = 1;
    held_ = entry.id;
    held.push_back(std::move(entry));
}

WriteLock::~WriteLock()
{
    if (held_ < 0)
        return;
    const auto it = std::find_if(held.begin(), held.end(), [this](const Held& h) { return h.id == held_; });
    if (it == held.end() || --it->depth > 0)
        return;
    release(*it);
    held.erase(it);
}

void WriteLock::adoptCreated(const std::string& path, int fd)
{
    for (Held& h : held) {
        if (h.folder && h.path == path && h.createdFd < 0) {
            h.createdFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            struct stat st
            {};
            if (h.createdFd >= 0 && ::fstat(h.createdFd, &st) == 0) {
                h.dev = st.st_dev;
                h.ino = st.st_ino;
                h.folder = false; // found by the new file from now on
            }
            return;
        }
    }
}

} // namespace zov
