// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <future>
#include <string>
#include <thread>

namespace test {

// Another writer of a collection: it holds the write lock on a thread of its
// own from its construction to its end.
class OtherWriter
{
public:
    explicit OtherWriter(const std::string& path);
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    std::thread thread_;
    std::promise<bool> held_;
    std::atomic<bool> done_{false};
};

// Whether another opening of the file could lock it now (and so whether
// nobody holds it): the lock is not kept.
bool lockedElsewhere(const std::string& path);

// Whether a child process has ended (it is gone or waits to be reaped).
bool processEnded(int pid);

} // namespace test
