// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/SysCalls.h"

#include <map>
#include <string>

namespace test {

// How a call through the file layer fails.
enum class Fault
{
    NoSpace,       // ENOSPC
    IoError,       // EIO
    ShortThenFull, // a write that writes half, then ENOSPC at the next write
    ReadOnly,      // EROFS
    Denied,        // EACCES
};

const char* faultName(Fault fault);
// The reason the program's messages give for it.
std::string faultReason(Fault fault);

// While it lives, counts the calls through the file layer and makes the
// chosen one fail; an `exitAfter` ends the process at once instead, right
// before the call that follows the given one (for tests in a forked child).
class FileFaults
{
public:
    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // The `nth` call of `op` from now on (counted from 1) fails.
    void failAt(zov::sys::Op op, int nth, Fault fault);
    // The process ends before the call after the `nth` call of `op`.
    void exitAfter(zov::sys::Op op, int nth);
    // The process ends right after the `nth` call that changes a file
    // (creating, writing, syncing, cutting, renaming or removing one).
    void exitAfterChanges(int nth);
    int changes() const { return changes_; }
    void reset();

    int count(zov::sys::Op op) const;
    bool fired() const { return fired_; }

private:
    zov::sys::Outcome decide(zov::sys::Op op);

    std::map<zov::sys::Op, int> counts_;
    zov::sys::Op failOp_ = zov::sys::Op::Write;
    int failNth_ = 0;
    Fault fault_ = Fault::NoSpace;
    bool fullNext_ = false;
    zov::sys::Op exitOp_ = zov::sys::Op::Write;
    int exitNth_ = 0;
    int exitAfterChanges_ = 0;
    int changes_ = 0;
    bool fired_ = false;
};

} // namespace test
