// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Faults.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace test {

// Makes a chosen call through the file layer fail, or ends the process at one, by way of a hook
// installed on construction. `decide` counts every call the hook passes on by its kind and answers
// with an error, a short write or an empty outcome when nothing is to fail. Each of the three
// methods that plan a fault resets the counters first, so the latest plan replaces the one before
// and counts from that moment.
const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::NoSpace:
        return "NoSpace";
    case Fault::IoError:
        return "IoError";
    case Fault::ShortThenFull:
        return "ShortWrite";
    case Fault::ReadOnly:
        return "ReadOnly";
    case Fault::Denied:
        return "Denied";
    }
    return "";
}

std::string faultReason(Fault fault)
{
    switch (fault) {
    case Fault::NoSpace:
    case Fault::ShortThenFull:
        return "the disk is full";
    case Fault::IoError:
        return std::strerror(EIO);
    case Fault::ReadOnly:
        return "the disk is read-only";
    case Fault::Denied:
        return "permission denied";
    }
    return "";
}

FileFaults::FileFaults()
{
    zov::sys::setHook([this](zov::sys::Op op, const char*) { return decide(op); });
}

FileFaults::~FileFaults()
{
    // Clears whichever hook is set by then, even one that has replaced this object's own.
    zov::sys::setHook({});
}

void FileFaults::reset()
{
    counts_.clear();
    changes_ = 0;
    exitAfterChanges_ = 0;
    failNth_ = 0;
    exitNth_ = 0;
    fullNext_ = false;
    fired_ = false;
}

void FileFaults::failAt(zov::sys::Op op, int nth, Fault fault)
{
    reset();
    failOp_ = op;
    failNth_ = nth;
    fault_ = fault;
}

void FileFaults::exitAfterChanges(int nth)
{
    reset();
    exitAfterChanges_ = nth;
}

void FileFaults::exitAfter(zov::sys::Op op, int nth)
{
    reset();
    exitOp_ = op;
    exitNth_ = nth;
}

int FileFaults::count(zov::sys::Op op) const
{
    const auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
}

zov::sys::Outcome FileFaults::decide(zov::sys::Op op)
{
    const int n = ++counts_[op];
    // The hook runs before the call itself: with `exitNth_` 2, the process ends as the third call
    // of that kind arrives.
    if (exitNth_ > 0 && op == exitOp_ && n == exitNth_ + 1)
        ::_exit(0); // as if killed: no cleanup, no buffers flushed
    using zov::sys::Op;
    const bool changes = op == Op::OpenToWrite || op == Op::Write || op == Op::Sync || op == Op::Truncate ||
                         op == Op::Rename || op == Op::Remove;
    // Checked before the count goes up: with 3 asked for, the fourth changing call ends the
    // process, while calls that change nothing still pass.
    if (changes && exitAfterChanges_ > 0 && changes_ == exitAfterChanges_)
        ::_exit(0);
    if (changes)
        ++changes_;
    // The second half of ShortThenFull. It needs its own flag because the count below matches the
    // nth call alone.
    if (fullNext_ && op == zov::sys::Op::Write) {
        fullNext_ = false;
        return {ENOSPC, false};
    }
    if (failNth_ == 0 || op != failOp_ || n != failNth_)
        return {};
    fired_ = true;
    switch (fault_) {
    case Fault::NoSpace:
        return {ENOSPC, false};
    case Fault::IoError:
        return {EIO, false};
    case Fault::ShortThenFull:
        fullNext_ = true;
        return {0, true};
    case Fault::ReadOnly:
        return {EROFS, false};
    case Fault::Denied:
        return {EACCES, false};
    }
    return {};
}

} // namespace test
