// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/SortEngine.h"

#include "collection/Cp1252.h"
#include "collection/FileErrors.h"
#include "collection/FileRelease.h"
#include "collection/Paths.h"
#include "collection/SysCalls.h"
#include "collection/WriteLock.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace zov {
namespace {

constexpr const char* nothingChanged = " Nothing was changed.";

// The encoding the job gives key i, or nullptr when it orders by its field.
const KeyEncoding* customKey(const SortJob& job, std::size_t i)
{
    return i < job.encodings.size() && job.encodings[i].encode ? &job.encodings[i] : nullptr;
}

TextEncoding storedEncoding(const SortJob& job, const Header& header)
{
    return job.kindRevision ? encodingOf(*job.kindRevision, header.revision) : TextEncoding::Windows1252;
}

std::size_t keyWidth(const SortJob& job, std::size_t i, TextEncoding encoding)
{
    if (const KeyEncoding* e = customKey(job, i))
        return e->width;
    return job.keys[i].type == FieldType::Text ? upperKeyWidth(job.keys[i].width, encoding) : 2;
}

// Key bytes that memcmp orders as the key orders records: upper-cased text,
// or the 16-bit integer big-endian with its sign bit flipped.
void encodeKey(const std::uint8_t* record, const Field& key, TextEncoding encoding, std::uint8_t* out,
               std::string& scratch)
{
    const std::uint8_t* in = record + key.offset;
    if (key.type == FieldType::Text) {
        // Plain ASCII, most of what is stored, is upper-cased eight bytes at
        // a time; a word with a byte from 0x80 goes through the table, or in
        // UTF-8 the whole field through the Unicode mapping.
        const bool utf8 = encoding == TextEncoding::Utf8;
        const auto unicodeKey = [&] {
            upperKey(std::string_view(reinterpret_cast<const char*>(in), key.width), encoding,
                     upperKeyWidth(key.width, encoding), out, scratch);
        };
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const auto& upper = cp1252::upperTable();
        std::size_t i = 0;
        for (; i + 8 <= key.width; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            if ((word & highs) != 0) {
                if (utf8)
                    return unicodeKey();
                for (std::size_t j = i; j < i + 8; ++j)
                    out[j] = upper[in[j]];
                continue;
            }
            // The top bit of each byte from 'a', and of each byte past 'z'.
            const std::uint64_t fromA = word + ones * (0x80 - 'a');
            const std::uint64_t pastZ = word + ones * (0x80 - 'z' - 1);
            word ^= (fromA & ~pastZ & highs) >> 2;
            std::memcpy(out + i, &word, 8);
        }
        for (; i < key.width; ++i) {
            if (utf8 && in[i] >= 0x80)
                return unicodeKey();
            out[i] = upper[in[i]];
        }
        if (utf8)
            std::memset(out + key.width, ' ', upperKeyWidth(key.width, encoding) - key.width);
    } else {
        const auto biased = static_cast<std::uint16_t>(static_cast<std::uint16_t>(readInt16(in)) ^ 0x8000u);
        out[0] = static_cast<std::uint8_t>(biased >> 8);
        out[1] = static_cast<std::uint8_t>(biased & 0xFF);
    }
}

// The records of one sort where they are held, taken straight from the
// system: on huge pages where it offers them, so that holding a collection
// costs a few page faults instead of tens of thousands.
class WorkingSet
{
public:
    WorkingSet() = default;
    ~WorkingSet()
    {
        if (size_ > 0)
            ::munmap(data_, size_);
    }
    WorkingSet(const WorkingSet&) = delete;
    WorkingSet& operator=(const WorkingSet&) = delete;

    // Zero bytes throughout, as the system hands them out.
    bool allocate(std::size_t bytes)
    {
        if (bytes == 0)
            return true;
        constexpr std::size_t hugePage = 2u << 20;
        const std::size_t size = (bytes + hugePage - 1) / hugePage * hugePage;
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        (void)::madvise(p, size, MADV_HUGEPAGE); // only a wish; ordinary pages do as well
        data_ = static_cast<std::uint8_t*>(p);
        size_ = size;
        touchAhead(hugePage);
        return true;
    }

    std::uint8_t* data() const { return data_; }

private:
    // A fresh page is handed over on its first touch, and where the system
    // has given its free memory back to a host (a virtual machine) that
    // touch is slow: a large set touched in shares at once, one for each
    // processor the sort may run on, is ready sooner than under the reads.
    // Below 16 MB a share the threads cost more than they save. Only a head
    // start: what it leaves, the reads touch.
    void touchAhead(std::size_t grain) const
    {
#ifdef MADV_POPULATE_WRITE
        cpu_set_t cpus;
        const int usable = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
        const std::size_t shares =
            std::min({static_cast<std::size_t>(std::max(usable, 1)), std::size_t{4}, size_ / (8 * grain)});
        if (shares < 2)
            return;
        const std::size_t share = (size_ / shares + grain - 1) / grain * grain;
        try {
            std::vector<std::jthread> touching;
            for (std::size_t from = share; from < size_; from += share)
                touching.emplace_back([this, from, n = std::min(share, size_ - from)] {
                    (void)::madvise(data_ + from, n, MADV_POPULATE_WRITE);
                });
            (void)::madvise(data_, share, MADV_POPULATE_WRITE);
        } catch (const std::system_error&) {
            // No thread to spare: the reads touch the pages as they come.
        }
#else
        (void)grain;
#endif
    }

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Writes the new file, either from records handed over where they lie
// (put) or through one buffer that records are read into (reserve, flush),
// and starts each megabyte on its way to the disk at once so that the final
// sync waits less.
class RecordWriter
{
public:
    RecordWriter(int fd, const std::string& path, std::size_t recordLength, const SortFaults* faults)
        : fd_(fd), path_(path), faults_(faults),
          capacity_(std::max<std::size_t>(1, gatherBytes / recordLength) * recordLength)
    {}

    // Room for the next `n` bytes of the file (n at most a record), once
    // what the buffer holds is written where that is needed to make it.
    Status reserve(std::size_t n, std::uint8_t*& at)
    {
        if (!buffer_)
            buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
        if (used_ + n > capacity_) {
            if (Status s = flush(); !s)
                return s;
        }
        at = buffer_.get() + used_;
        used_ += n;
        return {};
    }

    Status flush()
    {
        if (used_ == 0)
            return {};
        iovec piece{buffer_.get(), std::exchange(used_, 0)};
        return put(&piece, 1);
    }

    // Writes the `count` pieces (at most IOV_MAX) as the next bytes of the
    // file; it may change them as it goes.
    Status put(iovec* pieces, int count)
    {
        std::uint64_t bytes = 0;
        for (int i = 0; i < count; ++i)
            bytes += pieces[i].iov_len;
        int injected = 0;
        if (faults_ && faults_->failWriteAtByte && *faults_->failWriteAtByte < written_ + bytes) {
            std::uint64_t keep = std::max(*faults_->failWriteAtByte, written_) - written_;
            injected = faults_->error;
            for (int i = 0; i < count; ++i) {
                pieces[i].iov_len = std::min<std::uint64_t>(pieces[i].iov_len, keep);
                keep -= pieces[i].iov_len;
            }
        }
        for (int first = 0;;) {
            while (first < count && pieces[first].iov_len == 0)
                ++first;
            if (first == count)
                break;
            const ssize_t n = sys::writev(fd_, pieces + first, count - first);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fileFailure("write", path_, n < 0 ? errno : ENOSPC);
            written_ += static_cast<std::uint64_t>(n);
            // A short write goes on with what it left.
            for (auto left = static_cast<std::size_t>(n); left > 0; ++first) {
                const std::size_t used = std::min(left, pieces[first].iov_len);
                pieces[first].iov_base = static_cast<std::uint8_t*>(pieces[first].iov_base) + used;
                pieces[first].iov_len -= used;
                left -= used;
                if (pieces[first].iov_len > 0)
                    break;
            }
        }
        if (injected)
            return fileFailure("write", path_, injected);
        if (written_ - started_ >= capacity_) {
            (void)::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                                    SYNC_FILE_RANGE_WRITE); // a head start only; fsync reports any failure
            started_ = written_;
        }
        return {};
    }

private:
    static constexpr std::size_t gatherBytes = 1u << 20;

    int fd_;
    const std::string& path_;
    const SortFaults* faults_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t started_ = 0; // the bytes up to here are on their way to the disk
};

using sys::FdCloser;

// Reading, sorting and writing, once the collection lies at the backup path.
class Rewrite
{
public:
    Rewrite(const SortJob& job, const std::string& backup, mode_t mode, TextEncoding encoding)
        : job_(job), backup_(backup), mode_(mode), encoding_(encoding)
    {
        for (std::size_t i = 0; i < job.keys.size(); ++i)
            rowWidth_ += keyWidth(job, i, encoding_);
        restWidth_ = rowWidth_ > prefixBytes ? rowWidth_ - prefixBytes : 0;
        row_.resize(rowWidth_);
    }

    // The sorted file is written at the backup path, next to the untouched
    // collection. On failure, created() tells whether an unfinished file lies
    // there; taken() that the backup path belongs to someone else.
    Status run(const Header& header)
    {
        FdCloser file{sys::open(backup_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (file.fd < 0) {
            taken_ = errno == EEXIST;
            return fileFailure("create", backup_, errno);
        }
        created_ = true;
        FdCloser collection{sys::open(job_.path.c_str(), O_RDONLY | O_CLOEXEC)};
        if (collection.fd < 0)
            return fileFailure("open", job_.path, errno);
        source_ = collection.fd;
        if (Status s = readAll(header.count); !s)
            return s;
        sortSlots();
        return writeAll(file, header);
    }

    bool created() const { return created_; }
    bool taken() const { return taken_; }
    int kept() const { return static_cast<int>(entries_.size()); }

private:
    void report(SortProgress::Stage stage, int done, int total, int key = -1) const
    {
        if (job_.progress)
            job_.progress(SortProgress{stage, done, total, key});
    }

    // Items 1 to n in large reads, their keys taken while they are fresh in
    // the cache. Records of 4 KB and more are read through one block and read
    // again, in their new order, as they are written: holding them would cost
    // up to 659 MB of fresh memory, which the system must clear before they
    // could be read into it, and each is worth a read of its own. Smaller
    // ones are held, read straight into the working set. What the file does
    // not hold reads as zero bytes, a record never written. Ordinary reads,
    // not a mapping of the file: a disk error or a file cut short by another
    // program meanwhile comes back as a failure to report, where a mapped
    // page would end the program.
    Status readAll(int n)
    {
        const std::size_t length = job_.recordLength;
        const std::size_t total = static_cast<std::size_t>(n) * length;
        held_ = length < readAgainFrom;
        if (restWidth_ > 0)
            rests_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(n) * restWidth_);
        entries_.reserve(static_cast<std::size_t>(n));
        if (held_ && !slots_.allocate(total))
            return Status::failure("There is not enough memory to sort \"" + job_.path + "\".");
        ::posix_fadvise(source_, 0, 0, POSIX_FADV_SEQUENTIAL);
        const std::size_t chunk = std::min(std::max<std::size_t>(1, (4u << 20) / length) * length, total);
        std::unique_ptr<std::uint8_t[]> buffer;
        if (!held_)
            buffer = std::make_unique_for_overwrite<std::uint8_t[]>(chunk);
        std::size_t have = 0;
        int item = 0;
        while (item < n) {
            std::uint8_t* block = held_ ? slots_.data() + have : buffer.get();
            const std::size_t want = std::min(chunk, total - have);
            const std::size_t got = fileHolds_ < have ? 0 : std::min(want, fileHolds_ - have);
            std::size_t read = 0;
            if (Status s = readSome(block, have, got, read); !s)
                return s;
            if (read < got)
                fileHolds_ = have + read; // the end of the file, as it is now
            std::memset(block + read, 0, want - read);
            for (std::size_t at = 0; item < n && at + length <= want; ++item, at += length) {
                report(SortProgress::Stage::Reading, item + 1, n);
                if (job_.faults && job_.faults->failReadOfItem == item + 1)
                    return fileFailure("read", job_.path, job_.faults->error);
                take(static_cast<std::uint32_t>(item), block + at);
            }
            have += want;
        }
        return {};
    }

    // Up to `n` bytes of the records from byte `from` of them into `into`;
    // `got` falls short of `n` only at the end of the file.
    Status readSome(std::uint8_t* into, std::size_t from, std::size_t n, std::size_t& got) const
    {
        got = 0;
        while (got < n) {
            const ssize_t r =
                sys::pread(source_, into + got, n - got, static_cast<off_t>(job_.recordLength + from + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                return fileFailure("read", job_.path, errno);
            if (r == 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        return {};
    }

    // Compaction keeps the records in place: only the kept ones enter the order.
    void take(std::uint32_t slot, const std::uint8_t* record)
    {
        if (job_.dropped && job_.dropped(ConstBytes(record, job_.recordLength)))
            return;
        encodeKeys(record);
        const std::uint8_t* row = row_.data();
        entries_.push_back({bigEndian(row, rowWidth_), rowWidth_ > 8 ? bigEndian(row + 8, rowWidth_ - 8) : 0, slot});
        if (rests_)
            std::memcpy(rests_.get() + static_cast<std::size_t>(slot) * restWidth_, row + prefixBytes, restWidth_);
    }

    // The record's keys into row_, each at its place in the row.
    void encodeKeys(const std::uint8_t* record)
    {
        std::uint8_t* row = row_.data();
        for (std::size_t i = 0; i < job_.keys.size(); ++i) {
            if (const KeyEncoding* e = customKey(job_, i))
                (encoding_ == TextEncoding::Utf8 && e->encodeUtf8 ? e->encodeUtf8 : e->encode)(
                    ConstBytes(record, job_.recordLength), row);
            else
                encodeKey(record, job_.keys[i], encoding_, row, scratch_);
            row += keyWidth(job_, i, encoding_);
        }
    }

    static std::uint64_t bigEndian(const std::uint8_t* p, std::size_t n)
    {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < 8; ++i)
            v = v << 8 | (i < n ? p[i] : 0);
        return v;
    }

    // One stable sort over all keys in rank order gives the order of the
    // exchange passes, one per key from the last rank to the first: each pass
    // keeps among its equal keys the order that the passes before it left.
    // A stable radix sort orders the entries by the first 16 key bytes they
    // hold; slots ascend in file order, so each run of equal prefixes is
    // then ordered by the rest of its keys alone, stably.
    void sortSlots()
    {
        for (std::size_t pass = job_.keys.size(); pass-- > 0;)
            report(SortProgress::Stage::Sorting, 0, kept(), static_cast<int>(pass));
        if (rowWidth_ == 0 || entries_.size() < 2)
            return;
        radixSort();
        if (restWidth_ == 0)
            return;
        for (std::size_t from = 0; from < entries_.size();) {
            std::size_t to = from + 1;
            while (to < entries_.size() && entries_[to].high == entries_[from].high &&
                   entries_[to].low == entries_[from].low)
                ++to;
            if (to - from > 1)
                orderTies(from, to);
            from = to;
        }
    }

    // Least significant byte first, each byte a counting pass; a byte that
    // all entries share needs no pass.
    void radixSort()
    {
        const std::size_t n = entries_.size();
        std::vector<std::array<std::uint32_t, 256>> counts(prefixBytes);
        const auto byteOf = [](const Entry& e, std::size_t b) {
            return static_cast<std::uint8_t>(b < 8 ? e.high >> (56 - 8 * b) : e.low >> (56 - 8 * (b - 8)));
        };
        for (const Entry& e : entries_) {
            for (std::size_t b = 0; b < prefixBytes; ++b)
                ++counts[b][byteOf(e, b)];
        }
        std::vector<Entry> other(n);
        for (std::size_t b = prefixBytes; b-- > 0;) {
            std::array<std::uint32_t, 256>& count = counts[b];
            if (count[byteOf(entries_[0], b)] == n)
                continue;
            std::uint32_t at = 0;
            for (std::uint32_t& c : count)
                at += std::exchange(c, at);
            for (const Entry& e : entries_)
                other[count[byteOf(e, b)]++] = e;
            entries_.swap(other);
        }
    }

    // Entries [from, to) share their first 16 key bytes and stand in file
    // order: the rest of their keys decides, and where it is the same, that
    // order stays.
    void orderTies(std::size_t from, std::size_t to)
    {
        const std::uint8_t* rests = rests_.get();
        const std::size_t width = restWidth_;
        std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(from),
                         entries_.begin() + static_cast<std::ptrdiff_t>(to),
                         [rests, width](const Entry& a, const Entry& b) {
                             return std::memcmp(rests + a.slot * width, rests + b.slot * width, width) < 0;
                         });
    }

    Status writeAll(FdCloser& file, const Header& header)
    {
        const std::string& path = backup_;
        const int k = kept();
        report(SortProgress::Stage::Writing, 0, k);
        // The sorted file keeps the collection's permissions where the file
        // system allows it; a file system without them changes nothing.
        (void)::fchmod(file.fd, mode_);
        Status s = writeRecords(file.fd, header, k);
        if (s && sys::fsync(file.fd) != 0)
            s = fileFailure("write", path, errno);
        if (sys::close(std::exchange(file.fd, -1)) != 0 && s) // close() can report a deferred write error
            s = fileFailure("write", path, errno);
        return s;
    }

    Status writeRecords(int fd, const Header& header, int k)
    {
        const std::size_t length = job_.recordLength;
        RecordWriter out(fd, backup_, length, job_.faults);
        std::vector<std::uint8_t> first(length, 0);
        std::array<std::uint8_t, headerBytes> head{};
        writeInt16(head.data(), static_cast<std::int16_t>(k));
        writeInt16(head.data() + 2, header.revision);
        const std::string stamp = fixedWidth(header.stamp, 8);
        std::memcpy(head.data() + 4, stamp.data(), 8);
        std::memcpy(first.data(), head.data(), std::min(length, head.size()));
        if (held_ && length >= ownPieceFrom)
            return writeHeld(out, first, k);
        std::uint8_t* at = nullptr;
        if (Status s = out.reserve(length, at); !s)
            return s;
        std::memcpy(at, first.data(), length);
        for (int i = 0; i < k; ++i) {
            report(SortProgress::Stage::Writing, i + 1, k);
            if (Status s = out.reserve(length, at); !s)
                return s;
            const std::uint32_t slot = entries_[static_cast<std::size_t>(i)].slot;
            if (held_)
                std::memcpy(at, slots_.data() + static_cast<std::size_t>(slot) * length, length);
            else if (Status s = readRecord(slot, at); !s)
                return s;
        }
        return out.flush();
    }

    // Held records go to the file from where they lie, IOV_MAX at a time.
    Status writeHeld(RecordWriter& out, std::vector<std::uint8_t>& first, int k)
    {
        const std::size_t length = job_.recordLength;
        std::array<iovec, IOV_MAX> pieces;
        int count = 0;
        pieces[count++] = {first.data(), length};
        for (int i = 0; i < k; ++i) {
            report(SortProgress::Stage::Writing, i + 1, k);
            if (count == IOV_MAX) {
                if (Status s = out.put(pieces.data(), std::exchange(count, 0)); !s)
                    return s;
            }
            const std::uint32_t slot = entries_[static_cast<std::size_t>(i)].slot;
            pieces[count++] = {slots_.data() + static_cast<std::size_t>(slot) * length, length};
        }
        return out.put(pieces.data(), count);
    }

    // The record in `slot` as the first reading found it: where the file held
    // it then it must hold it still.
    Status readRecord(std::uint32_t slot, std::uint8_t* into) const
    {
        const std::size_t length = job_.recordLength;
        const std::size_t from = static_cast<std::size_t>(slot) * length;
        const std::size_t held = fileHolds_ <= from ? 0 : std::min(length, fileHolds_ - from);
        std::size_t got = 0;
        if (Status s = readSome(into, from, held, got); !s)
            return s;
        if (got < held) {
            return Status::failure("The collection file \"" + job_.path +
                                   "\" became shorter while it was being sorted: another program changed it.");
        }
        std::memset(into + held, 0, length - held);
        return {};
    }

    const SortJob& job_;
    const std::string& backup_;
    mode_t mode_;
    TextEncoding encoding_;
    static constexpr std::size_t readAgainFrom = 4096;
    // Held records of this size and more go to the file from where they lie;
    // smaller ones cost less copied together than as pieces of their own.
    static constexpr std::size_t ownPieceFrom = 2048;
    static constexpr std::size_t prefixBytes = 16;
    std::size_t rowWidth_ = 0;
    std::size_t restWidth_ = 0; // key bytes past the prefix

    int source_ = -1;                  // the collection, open for both readings
    std::size_t fileHolds_ = SIZE_MAX; // bytes of records the file held at the first reading
    bool held_ = false;                // the records are in slots_, else read again as they are written
    std::string scratch_;              // a UTF-8 key's upper case
    WorkingSet slots_;
    // A kept record's first 16 key bytes as two big-endian numbers, what the
    // radix sort orders by.
    struct Entry
    {
        std::uint64_t high;
        std::uint64_t low;
        std::uint32_t slot;
    };
    std::vector<Entry> entries_;            // the kept records, in file order until sorted
    std::vector<std::uint8_t> row_;         // one record's keys
    std::unique_ptr<std::uint8_t[]> rests_; // the key bytes past the prefix per slot; only kept slots' are set
    bool created_ = false;
    bool taken_ = false;
};

// After a failure part-way the collection is as it was; the unfinished
// sorted file goes.
Status discardUnfinished(const SortJob& job, const std::string& backup, bool created, const std::string& reason)
{
    std::string message = reason + " The collection was not sorted and is unchanged.";
    const bool left =
        created && ((job.faults && job.faults->failRestore) || (sys::unlink(backup.c_str()) != 0 && errno != ENOENT));
    if (left)
        message += " \"" + backup + "\" holds an unfinished sorted copy and can be deleted.";
    return Status::failure(message);
}

} // namespace

void upperKey(std::string_view text, TextEncoding encoding, std::size_t width, std::uint8_t* out, std::string& scratch)
{
    scratch.clear();
    stored::appendUpper(scratch, text, encoding);
    const std::size_t n = std::min(scratch.size(), width);
    std::memcpy(out, scratch.data(), n);
    std::memset(out + n, ' ', width - n);
}

std::string backupPath(const std::string& collectionPath)
{
    const std::size_t dot = collectionPath.find('.');
    if (dot == std::string::npos)
        return collectionPath + ".bak";
    return collectionPath.substr(0, dot + 1) + "bak";
}

Status sortCollection(const SortJob& job, Header& header, bool* rewritten)
{
    if (rewritten)
        *rewritten = false;
    const std::string& path = job.path;
    if (const std::string refused = collection::writesRefused(path); !refused.empty())
        return Status::failure(refused);
    // Held from the first read to the exchange of the names.
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    for (std::size_t i = 0; i < job.keys.size(); ++i) {
        const Field& key = job.keys[i];
        const bool usable = customKey(job, i) || (key.type == FieldType::Text && key.width > 0) ||
                            (key.type == FieldType::Integer && key.width == 2);
        if (!usable || key.offset + key.width > job.recordLength) {
            return Status::failure("The collection cannot be sorted by \"" + std::string(key.name) +
                                   "\": only text and integer fields of the record can be sort keys." + nothingChanged);
        }
    }
    if (header.count < 0) {
        return Status::failure("The collection file \"" + path + "\" is damaged: its header gives " +
                               std::to_string(header.count) + " items." + nothingChanged);
    }
    if (header.count > maxSortItems) {
        return Status::failure("The collection \"" + path + "\" holds " + std::to_string(header.count) +
                               " items, and a sort takes at most " + std::to_string(maxSortItems) + "." +
                               nothingChanged);
    }
    ReplacementTarget target;
    if (Status s = replacementTarget(path, {"sorted", "sorting", "sort", "sort"}, target); !s)
        return s;
    const std::string& real = target.real;
    const std::string& backup = target.made;
    // The collection stays where it is, whole, until the sorted file is
    // complete and synced at the backup path; then the two change names in one
    // step, and the backup path holds the collection as it was until it is
    // deleted. A kill at any moment leaves the collection as it was or sorted.
    Rewrite rewrite(job, backup, target.mode, storedEncoding(job, header));
    Status outcome;
    try {
        outcome = rewrite.run(header);
    } catch (const std::bad_alloc&) {
        outcome = Status::failure("There is not enough memory to sort \"" + path + "\".");
    } catch (...) {
        discardUnfinished(job, backup, rewrite.created(), {});
        throw;
    }
    if (!outcome && rewrite.taken()) {
        return Status::failure("The collection cannot be sorted because its backup file \"" + backup +
                               "\" already exists. Move or delete that file and sort again." + nothingChanged);
    }
    if (!outcome)
        return discardUnfinished(job, backup, rewrite.created(), outcome.message());

    bool replaced = false;
    const Status placed =
        takeCollectionName(path, real, backup, {"sorted", "sorting", "sort", "sort"}, replaced,
                           [&](const std::string& why) { return discardUnfinished(job, backup, true, why); });
    if (replaced) {
        header.count = static_cast<std::int16_t>(rewrite.kept());
        if (rewritten)
            *rewritten = true;
    }
    return placed;
}

Status replacementTarget(const std::string& path, const ReplacementWords& words, ReplacementTarget& target)
{
    const std::string done(words.done), verb(words.verb);
    struct stat st
    {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return Status::failure("The collection file \"" + path + "\" does not exist." + nothingChanged);
        return Status::failure(fileFailure("open", path, errno).message() + nothingChanged);
    }
    if (!S_ISREG(st.st_mode))
        return Status::failure("\"" + path + "\" is not a collection file but a folder or device." + nothingChanged);
    // The new file takes the place of one name; other names of the same
    // file would go on showing the collection as it was.
    if (st.st_nlink > 1) {
        return Status::failure("The collection \"" + path + "\" cannot be " + done + ": the file has " +
                               std::to_string(st.st_nlink) + " names (hard links), and a " + std::string(words.noun) +
                               " would give the " + done +
                               " collection to one of them only. Copy it to a file of one name, " + verb +
                               " that, and put it back." + nothingChanged);
    }
    // Through a link, the file it names is replaced, with its backup beside
    // it; the link stays.
    target.real = linkTarget(path);
    const std::string& real = target.real;
    // The new file takes the collection's place by a change of names, which
    // a read-only file would not stop: a collection that may not be written
    // is not replaced either.
    if (FdCloser probe{sys::open(real.c_str(), O_WRONLY | O_CLOEXEC)}; probe.fd < 0)
        return Status::failure(fileFailure("write", path, errno).message() + nothingChanged);

    target.made = backupPath(real);
    target.mode = st.st_mode & 07777;
    if (target.made == real) {
        return Status::failure("The collection \"" + path + "\" cannot be " + done +
                               ": its name is the one its backup file would take. Rename it and " + verb + " again." +
                               nothingChanged);
    }
    return {};
}

Status takeCollectionName(const std::string& path, const std::string& real, const std::string& made,
                          const ReplacementWords& words, bool& replaced,
                          const std::function<Status(const std::string& why)>& discard)
{
    replaced = false;
    // Locked before it takes the collection's name, so that the lock goes
    // with the name: a writer waiting for the sort finds the new file
    // locked until the sort is done with it.
    FdCloser madeLock{::open(made.c_str(), O_RDONLY | O_CLOEXEC)};
    if (madeLock.fd >= 0)
        (void)::flock(madeLock.fd, LOCK_EX | LOCK_NB);
    bool exchanged = true;
    if (sys::exchange(made.c_str(), real.c_str()) != 0) {
        // A file system that cannot swap two names: the new file, complete
        // and synced, takes the collection's name in one step all the same.
        exchanged = false;
        if ((errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) || sys::rename(made.c_str(), real.c_str()) != 0)
            return discard(fileFailure("rename \"" + made + "\" to", path, errno).message());
    }
    replaced = true;
    (void)syncFolder(folderOf(real)); // the new name is what a power cut must keep
    collection::changed(path);
    if (exchanged) {
        if (const int err = removeFile(made); err != 0) {
            return Status::failure("The collection was " + std::string(words.done) +
                                   ", but its backup file could not be deleted. " +
                                   fileFailure("delete", made, err).message() + " Delete that file before " +
                                   std::string(words.doing) + " again.");
        }
        // So that a power cut now cannot bring the backup back to block the next sort.
        (void)syncFolder(folderOf(made));
    }
    return {};
}

} // namespace zov
