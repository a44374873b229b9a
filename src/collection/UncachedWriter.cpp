// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/UncachedWriter.h"

#include "collection/FileErrors.h"
#include "collection/SysCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zov {
namespace {

// Large enough that a direct write costs the disk little more than its bytes,
// small enough to be held twice beside the chunk being made.
constexpr std::size_t heldBytes = std::size_t{2} << 20;

// The alignment the file takes direct writes in, at least a page so that no
// page is written both ways; 0 for none.
std::size_t directAlignment(int fd)
{
    struct statx st
    {};
    // With AT_EMPTY_PATH and an empty name, statx looks at the descriptor itself. The mask is
    // tested too, since a system that doesn't know the alignment leaves its bit unset.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_DIOALIGN, &st) != 0 || !(st.stx_mask & STATX_DIOALIGN) ||
        !S_ISREG(st.stx_mode) || st.stx_dio_offset_align == 0 || st.stx_dio_mem_align == 0)
        return 0;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t align = std::max({page, std::size_t{st.stx_dio_offset_align}, std::size_t{st.stx_dio_mem_align}});
    // A full buffer must be a whole number of blocks: 2 MiB holds 512 blocks of 4096 bytes. An
    // alignment that doesn't divide it counts as none.
    return heldBytes % align == 0 ? align : 0;
}

// The flag belongs to the open file, not to a thread, so it affects every write through the
// descriptor while it is on. The caller therefore makes no cached write while the thread may be
// inside direct().
bool setDirect(int fd, bool on)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

} // namespace

void UncachedWriter::Free::operator()(std::uint8_t* p) const
{
    std::free(p);
}

UncachedWriter::UncachedWriter(int fd, std::string path, std::uint64_t offset)
    : fd_(fd), path_(std::move(path)), at_(offset), block_(directAlignment(fd)), align_(block_)
{}

// Doesn't write what is still held; flush() has to be called before this.
UncachedWriter::~UncachedWriter()
{
    if (thread_.joinable()) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            // work() looks at `stopping_` before it takes a job, so a job handed over but not yet
            // begun would be dropped without this wait.
            changed_.wait(hold, [this] { return !busy_; });
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

Status UncachedWriter::put(ConstBytes bytes)
{
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    // Goes through the cache up to the next block boundary. With blocks of 4096 and `at_` at
    // 10000, the head is 2288 bytes and `at_` becomes 12288. If fewer bytes come, the next call
    // goes on with the head.
    if (align_ != 0 && used_ == 0 && at_ % align_ != 0) {
        const std::size_t head = std::min<std::size_t>(n, align_ - at_ % align_);
        if (Status s = cached(p, head, at_); !s)
            return s;
        at_ += head;
        p += head;
        n -= head;
    }
    if (align_ != 0 && n > 0 && !memory_) {
        // In huge pages where the system has them: a fault for every small
        // page of fresh memory costs more than the copying into it.
        constexpr std::size_t huge = std::size_t{2} << 20;
        // aligned_alloc wants a size that is a multiple of the alignment. `align_` divides 2 MiB,
        // so this is 2 MiB, and both halves of the 4 MiB start aligned.
        const std::size_t alignment = std::max(align_, huge);
        memory_.reset(static_cast<std::uint8_t*>(std::aligned_alloc(alignment, 2 * heldBytes)));
        if (memory_) {
            (void)::madvise(memory_.get(), 2 * heldBytes, MADV_HUGEPAGE);
            held_[0] = memory_.get();
            held_[1] = memory_.get() + heldBytes;
        } else {
            align_ = 0;
        }
    }
    // After a refusal, bytes of an earlier call may still be held. They keep their place in
    // `heldAt_` until flush() writes them, so these may reach the file first without harm.
    if (align_ == 0) {
        if (Status s = cached(p, n, at_); !s)
            return s;
        at_ += n;
        return {};
    }
    while (n > 0) {
        if (used_ == 0)
            heldAt_ = at_;
        const std::size_t k = std::min(n, heldBytes - used_);
        std::memcpy(held_[filling_] + used_, p, k);
        used_ += k;
        at_ += k;
        p += k;
        n -= k;
        if (used_ == heldBytes) {
            if (Status s = handOver(); !s)
                return s;
        }
    }
    return {};
}

Status UncachedWriter::flush()
{
    // Must come first: the wait may set `align_` to 0, which the split below depends on, and it
    // ends the time in which the thread has direct writing switched on.
    if (Status s = waitForThread(); !s)
        return s;
    if (used_ == 0)
        return {};
    const std::uint8_t* held = held_[filling_];
    // With 10000 bytes held and blocks of 4096, 8192 are written directly and the last 1808
    // through the cache. Without direct writes all of it is the rest.
    const std::size_t whole = align_ ? used_ / align_ * align_ : 0;
    bool refused = false;
    if (whole > 0) {
        if (Status s = direct({held, whole, heldAt_}, refused); !s)
            return s;
    }
    const std::size_t rest = used_ - whole;
    used_ = 0;
    return cached(held + whole, rest, heldAt_ + whole);
}

Status UncachedWriter::handOver()
{
    // Until the thread is done, `job_` and the other buffer are still its own; only then may the
    // one be overwritten and the other be filled.
    if (Status s = waitForThread(); !s)
        return s;
    if (align_ == 0) {
        // Refused before: the rest goes through the cache.
        const std::size_t n = used_;
        used_ = 0;
        return cached(held_[filling_], n, heldAt_);
    }
    // Started with the first full buffer, so a run that never fills one needs no thread.
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            // Without a thread the buffer is written here, and the same buffer can be filled again
            // afterwards.
            bool refused = false;
            const std::size_t n = used_;
            used_ = 0;
            return direct({held_[filling_], n, heldAt_}, refused);
        }
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        job_ = {held_[filling_], used_, heldAt_};
        busy_ = true;
    }
    changed_.notify_all();
    used_ = 0;
    filling_ ^= 1;
    return {};
}

Status UncachedWriter::waitForThread()
{
    if (!thread_.joinable())
        return {};
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return !busy_; });
    // Carried over here so that `align_` is touched only by the caller's thread; the worker sets
    // just `refused_`, under the lock.
    if (refused_)
        align_ = 0;
    // A failure stays in `written_`, so each later handOver() or flush() reports it again.
    return written_;
}

void UncachedWriter::work()
{
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return busy_ || stopping_; });
        if (stopping_)
            return;
        const Job job = job_;
        // Let go during the write, so that the caller can get the lock while the disk works. The
        // job's bytes stay untouched because the caller fills the other buffer.
        hold.unlock();
        bool refused = false;
        Status s = written_ ? direct(job, refused) : Status{};
        hold.lock();
        if (written_)
            written_ = std::move(s);
        refused_ = refused_ || refused;
        busy_ = false;
        changed_.notify_all();
    }
}

Status UncachedWriter::cached(const std::uint8_t* bytes, std::size_t n, std::uint64_t offset)
{
    return writeAll(fd_, path_, bytes, n, offset);
}

// A whole number of blocks written past the cache; what the file system
// refuses so goes through it after all, and says so in `refused`.
Status UncachedWriter::direct(const Job& job, bool& refused)
{
    std::size_t done = 0;
    if (setDirect(fd_, true)) {
        while (done < job.size) {
            const ssize_t put =
                sys::pwrite(fd_, job.bytes + done, job.size - done, static_cast<off_t>(job.offset + done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0 && errno != EINVAL) {
                (void)setDirect(fd_, false);
                return fileFailure("write", path_, errno);
            }
            // A short direct write leaves the rest unaligned.
            if (put <= 0 || static_cast<std::size_t>(put) % block_ != 0) {
                done += put > 0 ? static_cast<std::size_t>(put) : 0;
                refused = true;
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        (void)setDirect(fd_, false);
    } else {
        refused = true;
    }
    // Reached with direct writing switched off again. After a complete direct write no bytes are
    // left for it.
    return cached(job.bytes + done, job.size - done, job.offset + done);
}

} // namespace zov
