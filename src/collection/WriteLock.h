// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <chrono>
#include <string>

namespace zov {

// The advisory lock that every writer of a collection holds for the whole of
// its read-check-write: another program (the tool, a second window) that
// wants to write the same file waits a short moment and then gives up
// without writing anything. Readers take no lock.
//
// What is locked is the file the path names, opened anew: the sort gives
// the sorted copy the collection's name, so a lock that was had is checked
// to lie on the file the path still names, and taken again on that one when
// not. While no file of that name exists yet its folder is locked instead,
// so that two programs making the same new collection take turns; the file
// the write then creates is locked before it takes its name. A path that
// names no regular file (a device, a missing folder) is not locked: the
// write reports what is wrong with it.
//
// Within one thread the lock is re-entrant: a writer holding it may call
// the file layer, which takes it again. Between threads and processes it is
// exclusive.
class WriteLock
{
public:
    enum class Wait
    {
        Moment, // up to waitTime()
        None,   // only when it is free at once
    };

    explicit WriteLock(const std::string& path, Wait wait = Wait::Moment);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Whether the lock is held; else status() tells the user why not.
    explicit operator bool() const { return status_.ok(); }
    const Status& status() const { return status_; }
    // Another program held it all the time it was waited for.
    bool busy() const { return busy_; }

    // How long a writer waits for another to finish; about two seconds.
    static std::chrono::milliseconds waitTime();
    // Tests only; a negative time puts the default back.
    static void setWaitTime(std::chrono::milliseconds wait);

    // The file layer hands over a file it has just created at `path`, locked
    // on `fd` before it took its name: a writer of this thread that holds
    // the folder of `path` keeps a copy of `fd` as its lock on the new file.
    static void adoptCreated(const std::string& path, int fd);

    // "The collection "…" is being changed by another program. …"
    static std::string busyMessage(const std::string& path);

private:
    int held_ = -1; // the held entry this object counts in, or -1
    bool busy_ = false;
    Status status_;
};

} // namespace zov
