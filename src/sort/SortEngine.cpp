#include "sort/SortEngine.h"

#include "collection/Cp1252.h"
#include "collection/FileErrors.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

const std::string nothingChanged = " Nothing was changed.";

// 0 or the errno of the failure. Never replaces a file that holds `to`.
int renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Without RENAME_NOREPLACE in the file system a hard link refuses a taken
    // name just as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        const int err = errno;
        ::unlink(to.c_str());
        return err;
    }
    return 0;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the file itself is synced by then.
    return err == EINVAL ? 0 : err;
}

const std::array<std::uint8_t, 256>& upperTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = cp1252::upper(static_cast<std::uint8_t>(c));
        return t;
    }();
    return table;
}

std::size_t keyWidth(const Field& key)
{
    return key.type == FieldType::Text ? key.width : 2;
}

// Key bytes that memcmp orders as the key orders records: upper-cased text,
// or the 16-bit integer big-endian with its sign bit flipped.
void encodeKey(const std::uint8_t* record, const Field& key, std::uint8_t* out)
{
    const std::uint8_t* in = record + key.offset;
    if (key.type == FieldType::Text) {
        const auto& upper = upperTable();
        for (std::size_t i = 0; i < key.width; ++i)
            out[i] = upper[in[i]];
    } else {
        const auto biased = static_cast<std::uint16_t>(static_cast<std::uint16_t>(readInt16(in)) ^ 0x8000u);
        out[0] = static_cast<std::uint8_t>(biased >> 8);
        out[1] = static_cast<std::uint8_t>(biased & 0xFF);
    }
}

// Writes the new file sequentially in large blocks.
class BlockWriter
{
public:
    BlockWriter(int fd, const std::string& path, std::size_t recordLength, const SortFaults* faults)
        : fd_(fd), path_(path), faults_(faults),
          block_(std::max<std::size_t>(1, (4u << 20) / recordLength) * recordLength)
    {}

    Status append(const std::uint8_t* bytes, std::size_t n)
    {
        if (used_ + n > block_.size()) {
            if (Status s = flush(); !s)
                return s;
        }
        std::memcpy(block_.data() + used_, bytes, n);
        used_ += n;
        return {};
    }

    Status flush()
    {
        std::size_t limit = used_;
        int injected = 0;
        if (faults_ && faults_->failWriteAtByte && *faults_->failWriteAtByte < written_ + used_) {
            limit = static_cast<std::size_t>(std::max(*faults_->failWriteAtByte, written_) - written_);
            injected = faults_->error;
        }
        std::size_t done = 0;
        while (done < limit) {
            const ssize_t put = ::write(fd_, block_.data() + done, limit - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return fileFailure("write", path_, put < 0 ? errno : ENOSPC);
            done += static_cast<std::size_t>(put);
        }
        written_ += done;
        used_ = 0;
        if (injected)
            return fileFailure("write", path_, injected);
        return {};
    }

private:
    int fd_;
    const std::string& path_;
    const SortFaults* faults_;
    std::vector<std::uint8_t> block_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
};

// One run of steps 4 to 7 once the collection lies at the backup path.
class Rewrite
{
public:
    Rewrite(const SortJob& job, const std::string& backup, mode_t mode) : job_(job), backup_(backup), mode_(mode) {}

    // On failure, created() tells whether a partial file lies at the collection path.
    Status run(const Header& header)
    {
        if (Status s = readAll(header.count); !s)
            return s;
        sortSlots();
        return writeAll(header);
    }

    bool created() const { return created_; }
    int kept() const { return static_cast<int>(order_.size()); }

private:
    void report(SortProgress::Stage stage, int done, int total, int key = -1) const
    {
        if (job_.progress)
            job_.progress(SortProgress{stage, done, total, key});
    }

    Status readAll(int n)
    {
        const std::size_t length = job_.recordLength;
        slots_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(n) * length);
        CollectionReader reader;
        if (Status s = reader.open(backup_, length); !s)
            return s;
        std::size_t kept = 0;
        for (int item = 1; item <= n; ++item) {
            report(SortProgress::Stage::Reading, item, n);
            if (job_.faults && job_.faults->failReadOfItem == item)
                return fileFailure("read", backup_, job_.faults->error);
            const Bytes slot(slots_.get() + kept * length, length);
            if (Status s = reader.read(item, slot); !s)
                return s;
            if (!job_.dropped || !job_.dropped(slot))
                ++kept;
        }
        order_.resize(kept);
        std::iota(order_.begin(), order_.end(), 0u);
        return {};
    }

    // One stable pass per key from the last rank to the first gives the order
    // of the exchange passes: each pass keeps the order of the previous ones
    // among its equal keys.
    void sortSlots()
    {
        const int k = kept();
        std::vector<std::uint8_t> keys;
        for (std::size_t pass = job_.keys.size(); pass-- > 0;) {
            const Field& key = job_.keys[pass];
            report(SortProgress::Stage::Sorting, 0, k, static_cast<int>(pass));
            const std::size_t width = keyWidth(key);
            keys.resize(order_.size() * width);
            for (std::size_t slot = 0; slot < order_.size(); ++slot)
                encodeKey(slots_.get() + slot * job_.recordLength, key, keys.data() + slot * width);
            const std::uint8_t* base = keys.data();
            std::stable_sort(order_.begin(), order_.end(), [base, width](std::uint32_t a, std::uint32_t b) {
                return std::memcmp(base + a * width, base + b * width, width) < 0;
            });
        }
    }

    Status writeAll(const Header& header)
    {
        const std::string& path = job_.path;
        const int k = kept();
        report(SortProgress::Stage::Writing, 0, k);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return fileFailure("create", path, errno);
        created_ = true;
        // The sorted file keeps the collection's permissions where the file
        // system allows it; a file system without them changes nothing.
        (void)::fchmod(fd, mode_);
        Status s = writeRecords(fd, header, k);
        if (s && ::fsync(fd) != 0)
            s = fileFailure("write", path, errno);
        if (::close(fd) != 0 && s)
            s = fileFailure("write", path, errno);
        if (!s)
            return s;
        if (const int err = syncFolder(folderOf(path)); err != 0)
            return fileFailure("write", path, err);
        return {};
    }

    Status writeRecords(int fd, const Header& header, int k)
    {
        const std::size_t length = job_.recordLength;
        BlockWriter out(fd, job_.path, length, job_.faults);
        std::vector<std::uint8_t> first(std::max(length, headerBytes), 0);
        writeInt16(first.data(), static_cast<std::int16_t>(k));
        writeInt16(first.data() + 2, header.revision);
        const std::string stamp = fixedWidth(header.stamp, 8);
        std::memcpy(first.data() + 4, stamp.data(), 8);
        if (Status s = out.append(first.data(), length); !s)
            return s;
        for (int i = 0; i < k; ++i) {
            report(SortProgress::Stage::Writing, i + 1, k);
            if (Status s = out.append(slots_.get() + order_[static_cast<std::size_t>(i)] * length, length); !s)
                return s;
        }
        return out.flush();
    }

    const SortJob& job_;
    const std::string& backup_;
    mode_t mode_;
    std::unique_ptr<std::uint8_t[]> slots_;
    std::vector<std::uint32_t> order_;
    bool created_ = false;
};

// After a failure part-way: the partial file goes and the backup takes the
// collection's name again, never over a file that took it meanwhile.
Status putBack(const SortJob& job, const std::string& backup, bool created, const std::string& reason)
{
    const std::string& path = job.path;
    bool partialLeft = false;
    if (created && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        partialLeft = true;
    const int err = job.faults && job.faults->failRestore ? job.faults->error : renameNoReplace(backup, path);
    if (err == 0)
        return Status::failure(reason + " The collection was not sorted and is unchanged.");
    std::string message = reason + " The collection was not sorted, and it could not be put back under its own name. " +
                          fileFailure("rename \"" + backup + "\" back to", path, err).message() +
                          " The complete collection is now the file \"" + backup + "\".";
    if (partialLeft)
        message += " \"" + path + "\" holds an unfinished copy and can be deleted.";
    return Status::failure(message);
}

} // namespace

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
    for (const Field& key : job.keys) {
        const bool usable =
            (key.type == FieldType::Text && key.width > 0) || (key.type == FieldType::Integer && key.width == 2);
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

    const std::string backup = backupPath(path);
    if (backup == path) {
        return Status::failure("The collection \"" + path +
                               "\" cannot be sorted: its name is the one its backup file would take. Rename it and "
                               "sort again." +
                               nothingChanged);
    }
    if (const int err = renameNoReplace(path, backup); err != 0) {
        if (err == EEXIST) {
            return Status::failure("The collection cannot be sorted because its backup file \"" + backup +
                                   "\" already exists. Move or delete that file and sort again." + nothingChanged);
        }
        return Status::failure("The collection cannot be sorted: it could not be moved to its backup file. " +
                               fileFailure("rename \"" + path + "\" to", backup, err).message() + nothingChanged);
    }

    // From here on the backup is the only complete copy until the new file is
    // safely on disk.
    Rewrite rewrite(job, backup, st.st_mode & 07777);
    Status outcome;
    try {
        outcome = rewrite.run(header);
    } catch (const std::bad_alloc&) {
        outcome = Status::failure("There is not enough memory to sort \"" + path + "\".");
    } catch (...) {
        putBack(job, backup, rewrite.created(), {});
        throw;
    }
    if (!outcome)
        return putBack(job, backup, rewrite.created(), outcome.message());

    header.count = static_cast<std::int16_t>(rewrite.kept());
    if (rewritten)
        *rewritten = true;
    if (::unlink(backup.c_str()) != 0) {
        return Status::failure("The collection was sorted, but its backup file could not be deleted. " +
                               fileFailure("delete", backup, errno).message() +
                               " Delete that file before sorting again.");
    }
    return {};
}

} // namespace zov
