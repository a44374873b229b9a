// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zov {

// Writes one run of bytes into a file from `offset` on, as they come, in
// whole aligned blocks past the system's cache where the file system takes
// direct writes: an import writes tens of megabytes of new records, and the
// fresh cache pages they would take cost more than the disk does. A block
// is written on a thread of its own while the next is being filled, for a
// direct write waits for the disk. What lies before the first aligned block
// and after the last goes through the cache, as does everything where
// direct writes are refused. The owner syncs the file as before: a direct
// write is no sync.
class UncachedWriter
{
public:
    UncachedWriter(int fd, std::string path, std::uint64_t offset);
    ~UncachedWriter();
    UncachedWriter(const UncachedWriter&) = delete;
    UncachedWriter& operator=(const UncachedWriter&) = delete;

    // Writes `bytes` after what was put before, or holds them for a later write.
    Status put(ConstBytes bytes);
    // Writes all that is held and waits for it.
    Status flush();

private:
    struct Free
    {
        void operator()(std::uint8_t* p) const;
    };
    // A whole number of blocks being written by the thread.
    struct Job
    {
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        std::uint64_t offset = 0;
    };

    Status cached(const std::uint8_t* bytes, std::size_t n, std::uint64_t offset);
    Status direct(const Job& job, bool& refused);
    // Hands the full buffer to the thread, once it has written the one before.
    Status handOver();
    // The thread's last write, once it is done.
    Status waitForThread();
    void work();

    int fd_;
    std::string path_;
    std::uint64_t at_;                           // where the next byte held or written goes
    const std::size_t block_;                    // what direct writes are aligned to; 0 where there are none
    std::size_t align_;                          // the same, or 0 once direct writes were refused
    std::unique_ptr<std::uint8_t, Free> memory_; // the two buffers
    std::uint8_t* held_[2] = {};
    int filling_ = 0;          // the buffer being filled; the thread may be writing the other
    std::size_t used_ = 0;     // of it
    std::uint64_t heldAt_ = 0; // where its first byte goes

    std::thread thread_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool busy_ = false, stopping_ = false;
    Job job_;
    Status written_;
    bool refused_ = false;
};

} // namespace zov
