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
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

// The records of one sort, taken straight from the system: on huge pages
// where it offers them, so that holding a whole collection costs a few page
// faults instead of tens of thousands.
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
        return true;
    }

    std::uint8_t* data() const { return data_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Writes records from the working set, many to a system call, and starts
// their way to the disk at once so that the final sync waits less. Small
// records are gathered into one buffer first: a system call over a thousand
// pieces of a few hundred bytes costs more than copying them together.
class RecordWriter
{
public:
    RecordWriter(int fd, const std::string& path, const SortFaults* faults) : fd_(fd), path_(path), faults_(faults)
    {
        batch_.reserve(IOV_MAX);
    }

    Status add(const std::uint8_t* bytes, std::size_t n)
    {
        if (n <= gatheredRecord) {
            if (gathered_.empty())
                gathered_.resize(gatherBytes);
            if (used_ + n > gathered_.size()) {
                if (Status s = flush(); !s)
                    return s;
            }
            std::uint8_t* at = gathered_.data() + used_;
            std::memcpy(at, bytes, n);
            used_ += n;
            pending_ += n;
            if (!batch_.empty() && static_cast<std::uint8_t*>(batch_.back().iov_base) + batch_.back().iov_len == at)
                batch_.back().iov_len += n;
            else
                batch_.push_back({at, n});
        } else {
            batch_.push_back({const_cast<std::uint8_t*>(bytes), n});
            pending_ += n;
        }
        if (batch_.size() == IOV_MAX)
            return flush();
        return {};
    }

    Status flush()
    {
        int injected = 0;
        if (faults_ && faults_->failWriteAtByte && *faults_->failWriteAtByte < written_ + pending_) {
            cutAt(static_cast<std::size_t>(std::max(*faults_->failWriteAtByte, written_) - written_));
            injected = faults_->error;
        }
        const std::uint64_t start = written_;
        std::size_t first = 0;
        while (first < batch_.size()) {
            const ssize_t put = sys::writev(fd_, batch_.data() + first, static_cast<int>(batch_.size() - first));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return fileFailure("write", path_, put < 0 ? errno : ENOSPC);
            written_ += static_cast<std::uint64_t>(put);
            // A short write goes on with what it left.
            for (auto done = static_cast<std::size_t>(put); done > 0;) {
                iovec& v = batch_[first];
                const std::size_t step = std::min(done, v.iov_len);
                v.iov_base = static_cast<std::uint8_t*>(v.iov_base) + step;
                v.iov_len -= step;
                done -= step;
                if (v.iov_len == 0)
                    ++first;
            }
            while (first < batch_.size() && batch_[first].iov_len == 0)
                ++first;
        }
        batch_.clear();
        pending_ = 0;
        used_ = 0;
        if (injected)
            return fileFailure("write", path_, injected);
        if (written_ > start)
            (void)::sync_file_range(fd_, static_cast<off_t>(start), static_cast<off_t>(written_ - start),
                                    SYNC_FILE_RANGE_WRITE); // a head start only; fsync reports any failure
        return {};
    }

private:
    // Keeps the first `bytes` of the batch.
    void cutAt(std::size_t bytes)
    {
        std::size_t kept = 0;
        while (kept < batch_.size() && bytes >= batch_[kept].iov_len)
            bytes -= batch_[kept++].iov_len;
        if (kept < batch_.size() && bytes > 0)
            batch_[kept++].iov_len = bytes;
        batch_.resize(kept);
    }

    static constexpr std::size_t gatheredRecord = 4096;
    static constexpr std::size_t gatherBytes = 1u << 20;

    int fd_;
    const std::string& path_;
    const SortFaults* faults_;
    std::vector<iovec> batch_;
    std::vector<std::uint8_t> gathered_; // small records, in the order they are written
    std::size_t used_ = 0;
    std::uint64_t pending_ = 0;
    std::uint64_t written_ = 0;
};

// Closes a file descriptor when it goes out of scope.
struct FdCloser
{
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            sys::close(fd);
    }
};

// Reading, sorting and writing, once the collection lies at the backup path.
class Rewrite
{
public:
    Rewrite(const SortJob& job, const std::string& backup, mode_t mode, TextEncoding encoding)
        : job_(job), backup_(backup), mode_(mode), encoding_(encoding)
    {
        for (std::size_t i = 0; i < job.keys.size(); ++i)
            rowWidth_ += keyWidth(job, i, encoding_);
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
        if (Status s = readAll(header.count); !s)
            return s;
        sortSlots();
        return writeAll(file, header);
    }

    bool created() const { return created_; }
    bool taken() const { return taken_; }
    int kept() const { return static_cast<int>(order_.size()); }

private:
    void report(SortProgress::Stage stage, int done, int total, int key = -1) const
    {
        if (job_.progress)
            job_.progress(SortProgress{stage, done, total, key});
    }

    // Items 1 to n in large reads straight into the working set. What the
    // file does not hold stays as the fresh mapping has it, zero bytes: a
    // record never written. The keys of each record are taken while it is
    // fresh in the cache. Ordinary reads, not a mapping of the file: a disk
    // error or a file cut short by another program meanwhile comes back as a
    // failure to report, where a mapped page would end the program.
    Status readAll(int n)
    {
        FdCloser file{sys::open(job_.path.c_str(), O_RDONLY | O_CLOEXEC)};
        if (file.fd < 0)
            return fileFailure("open", job_.path, errno);
        const int fd = file.fd;
        const std::size_t length = job_.recordLength;
        const std::size_t total = static_cast<std::size_t>(n) * length;
        keys_.resize(static_cast<std::size_t>(n) * rowWidth_);
        order_.reserve(static_cast<std::size_t>(n));
        if (!slots_.allocate(total))
            return Status::failure("There is not enough memory to sort \"" + job_.path + "\".");
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        const std::size_t chunk = std::max<std::size_t>(1, (4u << 20) / length) * length;
        std::size_t have = 0;
        bool atEnd = false;
        int item = 0;
        while (item < n) {
            const std::size_t want = std::min(chunk, total - have);
            std::size_t got = 0;
            while (got < want && !atEnd) {
                const ssize_t r =
                    sys::pread(fd, slots_.data() + have + got, want - got, static_cast<off_t>(length + have + got));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r < 0)
                    return fileFailure("read", job_.path, errno);
                if (r == 0)
                    atEnd = true;
                got += static_cast<std::size_t>(r);
            }
            have += want;
            for (; item < n && static_cast<std::size_t>(item + 1) * length <= have; ++item) {
                report(SortProgress::Stage::Reading, item + 1, n);
                if (job_.faults && job_.faults->failReadOfItem == item + 1)
                    return fileFailure("read", job_.path, job_.faults->error);
                take(static_cast<std::uint32_t>(item));
            }
        }
        return {};
    }

    // Compaction keeps the records in place: only the kept ones enter the order.
    void take(std::uint32_t slot)
    {
        const std::uint8_t* record = slots_.data() + slot * job_.recordLength;
        if (job_.dropped && job_.dropped(ConstBytes(record, job_.recordLength)))
            return;
        std::uint8_t* row = keys_.data() + slot * rowWidth_;
        for (std::size_t i = 0; i < job_.keys.size(); ++i) {
            if (const KeyEncoding* e = customKey(job_, i))
                (encoding_ == TextEncoding::Utf8 && e->encodeUtf8 ? e->encodeUtf8 : e->encode)(
                    ConstBytes(record, job_.recordLength), row);
            else
                encodeKey(record, job_.keys[i], encoding_, row, scratch_);
            row += keyWidth(job_, i, encoding_);
        }
        order_.push_back(slot);
    }

    // One stable sort over all keys in rank order gives the order of the
    // exchange passes, one per key from the last rank to the first: each pass
    // keeps among its equal keys the order that the passes before it left.
    // The sort runs over the first 16 key bytes of each record held beside
    // its slot, so that most comparisons touch neither the rows nor memcmp;
    // slots ascend in file order, so ties broken by slot give the stable order.
    void sortSlots()
    {
        for (std::size_t pass = job_.keys.size(); pass-- > 0;)
            report(SortProgress::Stage::Sorting, 0, kept(), static_cast<int>(pass));
        if (rowWidth_ == 0)
            return;
        struct Entry
        {
            std::uint64_t high;
            std::uint64_t low;
            std::uint32_t slot;
        };
        const std::uint8_t* rows = keys_.data();
        const std::size_t width = rowWidth_;
        auto bigEndian = [](const std::uint8_t* p, std::size_t n) {
            std::uint64_t v = 0;
            for (std::size_t i = 0; i < 8; ++i)
                v = v << 8 | (i < n ? p[i] : 0);
            return v;
        };
        std::vector<Entry> entries;
        entries.reserve(order_.size());
        for (const std::uint32_t slot : order_) {
            const std::uint8_t* row = rows + slot * width;
            entries.push_back({bigEndian(row, width), width > 8 ? bigEndian(row + 8, width - 8) : 0, slot});
        }
        const std::size_t rest = width > 16 ? width - 16 : 0;
        std::sort(entries.begin(), entries.end(), [rows, width, rest](const Entry& a, const Entry& b) {
            if (a.high != b.high)
                return a.high < b.high;
            if (a.low != b.low)
                return a.low < b.low;
            if (rest > 0) {
                if (const int c = std::memcmp(rows + a.slot * width + 16, rows + b.slot * width + 16, rest); c != 0)
                    return c < 0;
            }
            return a.slot < b.slot;
        });
        for (std::size_t i = 0; i < entries.size(); ++i)
            order_[i] = entries[i].slot;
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
        std::vector<std::uint8_t> first(std::max(length, headerBytes), 0);
        writeInt16(first.data(), static_cast<std::int16_t>(k));
        writeInt16(first.data() + 2, header.revision);
        const std::string stamp = fixedWidth(header.stamp, 8);
        std::memcpy(first.data() + 4, stamp.data(), 8);
        RecordWriter out(fd, backup_, job_.faults);
        if (Status s = out.add(first.data(), length); !s)
            return s;
        for (int i = 0; i < k; ++i) {
            report(SortProgress::Stage::Writing, i + 1, k);
            if (Status s = out.add(slots_.data() + order_[static_cast<std::size_t>(i)] * length, length); !s)
                return s;
        }
        return out.flush();
    }

    const SortJob& job_;
    const std::string& backup_;
    mode_t mode_;
    TextEncoding encoding_;
    std::size_t rowWidth_ = 0;
    std::string scratch_; // a UTF-8 key's upper case
    WorkingSet slots_;
    std::vector<std::uint8_t> keys_; // rowWidth_ bytes of key per slot
    std::vector<std::uint32_t> order_;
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
    struct stat st
    {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return Status::failure("The collection file \"" + path + "\" does not exist." + nothingChanged);
        return Status::failure(fileFailure("open", path, errno).message() + nothingChanged);
    }
    if (!S_ISREG(st.st_mode))
        return Status::failure("\"" + path + "\" is not a collection file but a folder or device." + nothingChanged);
    // The sorted file takes the place of one name; other names of the same
    // file would go on showing the unsorted collection.
    if (st.st_nlink > 1) {
        return Status::failure("The collection \"" + path + "\" cannot be sorted: the file has " +
                               std::to_string(st.st_nlink) +
                               " names (hard links), and a sort would give the sorted collection to one of them "
                               "only. Copy it to a file of one name, sort that, and put it back." +
                               nothingChanged);
    }
    // Through a link, the file it names is sorted, with its backup beside it;
    // the link stays.
    const std::string real = linkTarget(path);
    // The sorted file takes the collection's place by a change of names, which
    // a read-only file would not stop: a collection that may not be written
    // is not sorted either.
    if (FdCloser probe{sys::open(real.c_str(), O_WRONLY | O_CLOEXEC)}; probe.fd < 0)
        return Status::failure(fileFailure("write", path, errno).message() + nothingChanged);

    const std::string backup = backupPath(real);
    if (backup == real) {
        return Status::failure("The collection \"" + path +
                               "\" cannot be sorted: its name is the one its backup file would take. Rename it and "
                               "sort again." +
                               nothingChanged);
    }
    // The collection stays where it is, whole, until the sorted file is
    // complete and synced at the backup path; then the two change names in one
    // step, and the backup path holds the collection as it was until it is
    // deleted. A kill at any moment leaves the collection as it was or sorted.
    Rewrite rewrite(job, backup, st.st_mode & 07777, storedEncoding(job, header));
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

    // Locked before it takes the collection's name, so that the lock goes
    // with the name: a writer waiting for the sort finds the sorted file
    // locked until the sort is done with it.
    FdCloser sortedLock{::open(backup.c_str(), O_RDONLY | O_CLOEXEC)};
    if (sortedLock.fd >= 0)
        (void)::flock(sortedLock.fd, LOCK_EX | LOCK_NB);
    bool exchanged = true;
    if (sys::exchange(backup.c_str(), real.c_str()) != 0) {
        // A file system that cannot swap two names: the sorted file, complete
        // and synced, takes the collection's name in one step all the same.
        exchanged = false;
        if ((errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) || sys::rename(backup.c_str(), real.c_str()) != 0)
            return discardUnfinished(job, backup, true,
                                     fileFailure("rename \"" + backup + "\" to", path, errno).message());
    }
    header.count = static_cast<std::int16_t>(rewrite.kept());
    if (rewritten)
        *rewritten = true;
    (void)syncFolder(folderOf(real)); // the new name is what a power cut must keep
    collection::changed(path);
    if (exchanged) {
        if (const int err = removeFile(backup); err != 0) {
            return Status::failure("The collection was sorted, but its backup file could not be deleted. " +
                                   fileFailure("delete", backup, err).message() +
                                   " Delete that file before sorting again.");
        }
        // So that a power cut now cannot bring the backup back to block the next sort.
        (void)syncFolder(folderOf(backup));
    }
    return {};
}

} // namespace zov
