// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/CollectionFile.h"

#include "collection/FileErrors.h"
#include "collection/FileRelease.h"
#include "collection/Journal.h"
#include "collection/Paths.h"
#include "collection/StoredText.h"
#include "collection/SysCalls.h"
#include "collection/UncachedWriter.h"
#include "collection/WriteLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

// An open file descriptor that closes itself.
class Fd
{
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            sys::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports what close() says.
    int close()
    {
        const int r = sys::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

Status openFailure(const std::string& path, int err, bool writing)
{
    if (err == ENOENT && !writing)
        return Status::failure("The collection file \"" + path + "\" does not exist.");
    return fileFailure(writing ? "write" : "open", path, err);
}

// Reads up to n bytes at offset; what the file does not hold stays zero.
Status readAt(int fd, const std::string& path, std::uint8_t* out, std::size_t n, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = sys::pread(fd, out + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fileFailure("read", path, errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done < n) // an empty read may have no buffer at all
        std::memset(out + done, 0, n - done);
    return {};
}

std::uint64_t fileSize(int fd)
{
    struct stat st
    {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

void encodeHeader(const Header& header, std::uint8_t* out)
{
    writeInt16(out, header.count);
    writeInt16(out + 2, header.revision);
    const std::string stamp = fixedWidth(header.stamp, 8);
    std::memcpy(out + 4, stamp.data(), 8);
}

Header decodeHeader(const std::uint8_t* in)
{
    Header h;
    h.count = readInt16(in);
    h.revision = readInt16(in + 2);
    h.stamp.assign(reinterpret_cast<const char*>(in + 4), 8);
    return h;
}

std::uint64_t recordOffset(int item, std::size_t recordLength)
{
    return static_cast<std::uint64_t>(item) * recordLength;
}

// A batch of positioned writes applied in order, all or nothing: when one
// fails, the bytes the batch changed are put back, the file is cut back to
// its old length so that an append leaves nothing behind; a file the batch
// would create is not there.
struct Write
{
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
};

// A new file's whole contents, synced to the disk, and the file closed: a
// journal is only one once all of it is there.
Status writeSyncedAndClose(Fd& fd, const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    Status s = writeAll(fd.get(), path, bytes.data(), bytes.size(), 0);
    if (s && sys::fsync(fd.get()) != 0)
        s = fileFailure("write", path, errno);
    if (fd.close() != 0 && s)
        s = fileFailure("write", path, errno);
    return s;
}

// A hidden name beside `path` in its folder: ".Rock.MKX<ending>".
std::string hiddenBeside(const std::string& path, const std::string& ending)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." + path + ending
                                      : path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ending;
}

// A file that a batch creates is written under a temporary name beside it,
// locked before it has its name, so that no other writer can take it
// between the rename and this writer's next step; nobody else can have it
// yet, so the lock does not wait. `locked` keeps the lock for the new name.
Status openCreated(const std::string& path, const std::string& target, std::string& temp, int& fd, int& locked)
{
    const std::string stem = hiddenBeside(target, ".");
    fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = sys::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return openFailure(path, errno, true);
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    locked = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return {};
}

// Syncs the file written under `temp` and gives it the name `target` in one
// step, never over a file that took the name meanwhile. On a failure the
// temporary file is gone.
Status nameCreated(const std::string& path, const std::string& target, const std::string& temp, Fd& fd, Fd& locked)
{
    auto discard = [&](Status failure) {
        if (fd.valid())
            fd.close();
        (void)sys::unlink(temp.c_str());
        return failure;
    };
    if (sys::fsync(fd.get()) != 0)
        return discard(fileFailure("write", path, errno));
    if (fd.close() != 0)
        return discard(fileFailure("write", path, errno));
    int named = sys::renameNoReplace(temp.c_str(), target.c_str());
    if (named != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A file system that cannot rename without replacing: a hard link
        // fails as well when the name is taken, or else a plain rename.
        named = sys::link(temp.c_str(), target.c_str());
        struct stat st
        {};
        if (named == 0)
            (void)sys::unlink(temp.c_str());
        else if (errno != EEXIST && ::lstat(target.c_str(), &st) != 0)
            named = sys::rename(temp.c_str(), target.c_str());
    }
    if (named != 0)
        return discard(fileFailure("write", path, errno));
    if (locked.valid())
        WriteLock::adoptCreated(path, locked.get());
    (void)syncFolder(folderOf(target)); // so that a power cut keeps the new name
    return {};
}

// A file that the batch creates takes its name only once it is whole: it is
// written and synced under a temporary name beside it, then renamed in one
// step, so that a kill part way leaves no file rather than a header of zeros.
Status createWhole(const std::string& path, const std::string& target, const std::vector<Write>& writes)
{
    std::string temp;
    int opened = -1, lockedFd = -1;
    if (Status s = openCreated(path, target, temp, opened, lockedFd); !s)
        return s;
    Fd fd(opened), locked(lockedFd);
    for (const Write& w : writes) {
        if (Status s = writeAll(fd.get(), path, w.bytes.data(), w.bytes.size(), w.offset); !s) {
            fd.close();
            (void)sys::unlink(temp.c_str());
            return s;
        }
    }
    return nameCreated(path, target, temp, fd, locked);
}

struct Refusals
{
    std::mutex lock;
    std::map<std::string, std::string> byPath;
};

Refusals& refusals()
{
    static Refusals r;
    return r;
}

// The revisions this process's windows write in (expectRevision).
struct Expected
{
    struct Revisions
    {
        std::int16_t kind = 0; // the kind's own, of Windows-1252 text
        std::int16_t read = 0; // as the writer read or wrote it
    };
    std::mutex lock;
    std::map<std::string, Revisions> byPath;
};

Expected& expected()
{
    static Expected e;
    return e;
}

// Under the lock, before anything is written: a file whose header names
// another revision than the one its writer read was converted meanwhile,
// and the writer's text is in the other encoding.
Status convertedMeanwhile(int fd, const std::string& path, std::uint64_t size)
{
    Expected::Revisions wanted;
    {
        Expected& e = expected();
        std::lock_guard guard(e.lock);
        const auto it = e.byPath.find(path);
        if (it == e.byPath.end())
            return {};
        wanted = it->second;
    }
    if (size < 4)
        return {};
    std::uint8_t onDisk[2];
    if (Status s = readAt(fd, path, onDisk, 2, 2); !s)
        return s;
    // A revision of neither encoding is no conversion: the foreign-file checks speak of it.
    const std::optional<TextEncoding> now = encodingOfRevision(wanted.kind, readInt16(onDisk));
    if (!now || now == encodingOfRevision(wanted.kind, wanted.read))
        return {};
    return Status::failure("The collection \"" + path +
                           "\" was converted to other text by another program since it was opened here. Nothing was "
                           "written; open it again to go on.");
}

// A header this process writes is the revision its later writes carry.
void followWrittenRevision(const std::string& path, const std::vector<Write>& writes)
{
    for (const Write& w : writes) {
        if (w.offset == 0 && w.bytes.size() >= 4)
            collection::revisionWritten(path, readInt16(w.bytes.data() + 2));
    }
}

// A batch that changes more than one block of the file in place is not
// written straight away: what it replaces, and digests of what it writes,
// go into a journal first, synced with its name, so that a power cut part
// way through, which may keep any of the blocks written and lose the others,
// can be undone at the next opening. A batch within one block is safe as it
// is: the disk writes a block whole or not at all.
constexpr std::uint64_t blockBytes = 4096;

bool spansBlocks(const std::vector<Write>& writes)
{
    std::uint64_t block = ~std::uint64_t{0};
    for (const Write& w : writes) {
        if (w.bytes.empty())
            continue;
        const std::uint64_t first = w.offset / blockBytes;
        const std::uint64_t last = (w.offset + w.bytes.size() - 1) / blockBytes;
        if (first != last || (block != ~std::uint64_t{0} && block != first))
            return true;
        block = first;
    }
    return false;
}

// The journal of a batch on a file of `oldSize` bytes, whose old bytes are
// read from `fd`. Writes that overlap are one region, holding what the
// later write leaves.
Status journalOf(int fd, const std::string& path, std::uint64_t oldSize, const std::vector<Write>& writes,
                 std::optional<std::uint64_t> cutAt, journal::Record& record)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans; // from, to
    for (const Write& w : writes) {
        if (!w.bytes.empty())
            spans.emplace_back(w.offset, w.offset + w.bytes.size());
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::uint64_t, std::uint64_t>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first < merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    record = {oldSize, oldSize, {}};
    for (const auto& [from, to] : merged) {
        std::vector<std::uint8_t> news(to - from);
        for (const Write& w : writes) {
            if (w.offset >= from && w.offset + w.bytes.size() <= to && !w.bytes.empty())
                std::copy(w.bytes.begin(), w.bytes.end(), news.begin() + static_cast<std::ptrdiff_t>(w.offset - from));
        }
        std::vector<std::uint8_t> old(from < oldSize ? std::min(to, oldSize) - from : 0);
        if (Status s = readAt(fd, path, old.data(), old.size(), from); !s)
            return s;
        record.newSize = std::max(record.newSize, to);
        record.regions.push_back(journal::regionOf(from, news.data(), news.size(), oldSize, std::move(old)));
    }
    if (cutAt) {
        // What the cut takes away is kept whole; the file then ends at the cut.
        std::vector<std::uint8_t> old(oldSize - *cutAt);
        if (Status s = readAt(fd, path, old.data(), old.size(), *cutAt); !s)
            return s;
        const std::vector<std::uint8_t> gone(old.size(), 0);
        record.regions.push_back(journal::regionOf(*cutAt, gone.data(), gone.size(), oldSize, std::move(old)));
        record.newSize = *cutAt;
    }
    return {};
}

// A journal's name in the user's state folder, for a collection whose own
// folder cannot take it: the collection's name and a digest of its full path.
std::string stateJournalPath(const std::string& real)
{
    const std::string folder = stateFolder("journals");
    if (folder.empty())
        return {};
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : real)
        h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return folder + "/" + std::string(fileNamePart(real).substr(0, 100)) + "-" + hex + ".journal";
}

int makeFolders(const std::string& folder)
{
    struct stat st
    {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (const int err = makeFolders(folder.substr(0, slash)); err != 0)
            return err;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Creates the journal as a new file of its own, never through a link or over
// anything that is there, and makes it lasting with its name. It goes beside
// the collection, or into the state folder where the collection's folder
// cannot take it; where neither can, nothing is written. Failures name the
// collection: the journal is the collection's business, not the user's.
Status writeJournal(const std::string& path, const std::string& real, const std::vector<std::uint8_t>& bytes,
                    std::string& journal)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    journal = collection::journalPath(real);
    int opened = sys::open(journal.c_str(), flags, 0600);
    int openErr = opened < 0 ? errno : 0;
    if ((openErr == EACCES || openErr == EPERM || openErr == EROFS) && !folderWritable(folderOf(journal))) {
        const int besideErr = openErr;
        const std::string kept = stateJournalPath(real);
        int err = kept.empty() ? ENOENT : makeFolders(std::string(folderOf(kept)));
        if (err == 0) {
            opened = sys::open(kept.c_str(), flags, 0600);
            err = opened < 0 ? errno : 0;
        }
        if (opened < 0) {
            return Status::failure(
                "Nothing was written to \"" + path + "\": its folder cannot be written (" + fileErrorReason(besideErr) +
                "), and the journal that keeps a change safe from a power cut could not " + "be kept in " +
                (kept.empty() ? std::string("a state folder either (no home folder is set)")
                              : "\"" + folderOf(kept) + "\" either (" + fileErrorReason(err) + ")") +
                ".");
        }
        journal = kept;
        openErr = 0;
    }
    if (opened < 0 && openErr == EEXIST)
        return Status::failure("Nothing was written to \"" + path + "\": \"" + journal +
                               "\" stands where its journal goes. Move it away and try again.");
    Fd fd(opened);
    if (!fd.valid())
        return fileFailure("write", path, openErr);
    Status s = writeSyncedAndClose(fd, path, bytes);
    if (s) {
        if (const int err = syncFolder(folderOf(journal)); err != 0)
            s = fileFailure("write", path, err);
    }
    if (!s)
        (void)sys::unlink(journal.c_str());
    return s;
}

// Puts back what a journal says the collection held, syncs it, and only then
// lets the journal go.
Status rollBack(int fd, const std::string& path, const std::string& journal, const journal::Record& record)
{
    for (const journal::Region& r : record.regions) {
        if (Status s = writeAll(fd, path, r.old.data(), r.old.size(), r.offset); !s)
            return s;
    }
    if (fileSize(fd) > record.oldSize && sys::ftruncate(fd, static_cast<off_t>(record.oldSize)) != 0)
        return fileFailure("write", path, errno);
    if (sys::fsync(fd) != 0 && errno != EINVAL)
        return fileFailure("write", path, errno);
    if (sys::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return fileFailure("delete", journal, errno);
    (void)syncFolder(folderOf(journal));
    return {};
}

// A journal that does not belong to the collection is kept under a name of
// its own beside where it was, and never applied.
Status setAside(const std::string& journal, std::string& keptAs)
{
    for (int attempt = 1; attempt <= 100; ++attempt) {
        keptAs = journal + ".stale" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
        int r = sys::renameNoReplace(journal.c_str(), keptAs.c_str());
        if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            struct stat st
            {};
            if (::lstat(keptAs.c_str(), &st) == 0)
                continue;
            r = sys::rename(journal.c_str(), keptAs.c_str());
        }
        if (r == 0) {
            (void)syncFolder(folderOf(journal));
            return {};
        }
        if (errno != EEXIST)
            return fileFailure("rename", journal, errno);
    }
    return fileFailure("rename", journal, EEXIST);
}

// Rolls back the journal at one of its names when it fits the collection at
// `real` as it stands; sets aside whatever else stands there.
Status recoverFrom(const std::string& path, const std::string& real, std::size_t recordLength,
                   const std::string& journal, collection::Recovery& done)
{
    struct stat st
    {};
    if (::lstat(journal.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Status{} : fileFailure("open", journal, errno);
    if (!collection::exists(real)) {
        // Left without its collection: there is nothing for it to put back.
        if (S_ISREG(st.st_mode) && sys::unlink(journal.c_str()) != 0 && errno != ENOENT)
            return fileFailure("delete", journal, errno);
        return {};
    }
    std::string stale;
    journal::Record record;
    // Not blocking on a pipe, not following a link, not reading more than
    // any change to such a collection can need.
    Fd jfd(sys::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!jfd.valid() && errno != ELOOP && errno != ENXIO)
        return fileFailure("open", journal, errno);
    if (!jfd.valid() || ::fstat(jfd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        stale = "it is not a plain file but a link, a folder or a device";
    } else if (static_cast<std::uint64_t>(st.st_size) > journal::sizeBound(recordLength)) {
        stale = "it is larger than any change to the collection can need";
    } else {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
        if (Status s = readAt(jfd.get(), journal, bytes.data(), bytes.size(), 0); !s)
            return s;
        const journal::Decoded what = journal::decode(bytes, record);
        if (what == journal::Decoded::Unfinished) {
            // Cut short before it was synced, when the collection had not been touched yet.
            if (sys::unlink(journal.c_str()) != 0 && errno != ENOENT)
                return fileFailure("delete", journal, errno);
            return {};
        }
        if (what == journal::Decoded::Unknown)
            stale = "it is no journal that this version of the program can check";
    }
    if (jfd.valid())
        jfd.close();
    if (stale.empty()) {
        Fd fd(sys::open(real.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid())
            return openFailure(path, errno, false);
        const std::uint64_t largest = (static_cast<std::uint64_t>(maxItems) + 1) * recordLength;
        if (!journal::mismatch(fd.get(), fileSize(fd.get()), record, std::max(largest, fileSize(fd.get()))).empty())
            stale = "it does not fit the collection as it is now, which was copied over, changed by another program "
                    "or sorted since";
    }
    if (!stale.empty()) {
        std::string keptAs;
        if (Status s = setAside(journal, keptAs); !s)
            return Status::failure("\"" + journal + "\" does not belong to \"" + path + "\" as it is now, and " +
                                   "it could not be set aside: " + s.message() + " Nothing was written.");
        done.setAside.push_back({journal, keptAs, stale});
        return {};
    }
    Fd fd(sys::open(real.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd.valid())
        return fileFailure("write", path, errno);
    if (Status s = rollBack(fd.get(), path, journal, record); !s)
        return s;
    done.rolledBack = true;
    return {};
}

// The journal may stand beside the collection or in the state folder.
Status recoverJournal(const std::string& path, const std::string& real, std::size_t recordLength,
                      collection::Recovery& done)
{
    done = {};
    const std::string journals[] = {collection::journalPath(real), stateJournalPath(real)};
    struct stat st
    {};
    if (std::none_of(std::begin(journals), std::end(journals),
                     [&](const std::string& j) { return !j.empty() && ::lstat(j.c_str(), &st) == 0; }))
        return {};
    // A journal whose collection is locked belongs to a writer that is still
    // at work: it is not rolled back under its feet.
    const WriteLock lock(path, WriteLock::Wait::None);
    if (!lock)
        return {};
    for (const std::string& journal : journals) {
        if (journal.empty())
            continue;
        if (Status s = recoverFrom(path, real, recordLength, journal, done); !s)
            return s;
    }
    return {};
}

// The collections whose item count this thread may lower (CountMayFall).
thread_local std::multiset<std::string> countMayFall;

// A header written with a count below the one on the disk would drop the
// items another program added since the writer read the header; the count
// on the disk stays, unless the writer means to lower it.
Status keepRaisedCount(int fd, const std::string& path, std::uint64_t size, std::vector<Write>& writes)
{
    if (size < headerBytes || countMayFall.contains(path))
        return {};
    std::uint8_t onDisk[2];
    if (Status s = readAt(fd, path, onDisk, 2, 0); !s)
        return s;
    const std::int16_t count = readInt16(onDisk);
    if (count <= 0 || count > maxItems)
        return {};
    for (Write& w : writes) {
        if (w.offset == 0 && w.bytes.size() >= 2 && readInt16(w.bytes.data()) >= 0 && readInt16(w.bytes.data()) < count)
            writeInt16(w.bytes.data(), count);
    }
    return {};
}

// Makes the writes; with `cutAt` given, the file then ends there (the bytes
// cut off go into the journal, so that a cut-short batch comes back whole).
Status applyWrites(const std::string& path, std::size_t recordLength, std::vector<Write> writes,
                   std::optional<std::uint64_t> cutAt = std::nullopt)
{
    if (const std::string refused = collection::writesRefused(path); !refused.empty())
        return Status::failure(refused);
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    // Through a link, the file it names is written, its journal beside it.
    const std::string real = realPathOf(path);
    collection::Recovery recovered;
    if (Status s = recoverJournal(path, real, recordLength, recovered); !s)
        return s;
    const int opened = sys::open(real.c_str(), O_RDWR | O_CLOEXEC);
    if (opened < 0 && errno == ENOENT && !cutAt) {
        Status s = createWhole(path, real, writes);
        if (s)
            followWrittenRevision(path, writes);
        return s;
    }
    Fd fd(opened);
    if (!fd.valid())
        return openFailure(path, errno, true);
    const std::uint64_t oldSize = fileSize(fd.get());
    if (Status s = convertedMeanwhile(fd.get(), path, oldSize); !s)
        return s;
    if (Status s = keepRaisedCount(fd.get(), path, oldSize, writes); !s)
        return s;
    std::vector<Write> undo; // what each write replaces, as far as the file held it
    for (const Write& w : writes) {
        if (w.offset < oldSize) {
            Write old{w.offset, std::vector<std::uint8_t>(std::min<std::uint64_t>(w.bytes.size(), oldSize - w.offset))};
            if (Status s = readAt(fd.get(), path, old.bytes.data(), old.bytes.size(), w.offset); !s)
                return s;
            undo.push_back(std::move(old));
        }
    }
    const bool cutting = cutAt && *cutAt < oldSize;
    if (cutting) {
        Write old{*cutAt, std::vector<std::uint8_t>(oldSize - *cutAt)};
        if (Status s = readAt(fd.get(), path, old.bytes.data(), old.bytes.size(), *cutAt); !s)
            return s;
        undo.push_back(std::move(old));
    }
    struct stat st
    {};
    // A device named as a collection (the tests' /dev/full) has no blocks to tear.
    const bool journaled = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && (spansBlocks(writes) || cutting);
    std::string journal;
    if (journaled) {
        journal::Record record;
        if (Status s = journalOf(fd.get(), path, oldSize, writes, cutting ? cutAt : std::nullopt, record); !s)
            return s;
        if (Status s = writeJournal(path, real, journal::encode(record), journal); !s)
            return s;
    }
    // Best effort on a failure: the message tells the user all the same, and
    // the journal puts back what this cannot at the next opening.
    auto putBack = [&](Status failure) {
        for (auto u = undo.rbegin(); u != undo.rend(); ++u)
            (void)writeAll(fd.get(), path, u->bytes.data(), u->bytes.size(), u->offset);
        if (fileSize(fd.get()) > oldSize)
            (void)sys::ftruncate(fd.get(), static_cast<off_t>(oldSize));
        if (journaled && sys::fsync(fd.get()) == 0)
            (void)sys::unlink(journal.c_str());
        fd.close();
        return failure;
    };
    for (const Write& w : writes) {
        if (Status s = writeAll(fd.get(), path, w.bytes.data(), w.bytes.size(), w.offset); !s)
            return putBack(s);
    }
    if (cutting && sys::ftruncate(fd.get(), static_cast<off_t>(*cutAt)) != 0)
        return putBack(fileFailure("write", path, errno));
    if (journaled) {
        // The batch is on the disk before its journal goes; a journal that
        // cannot go would undo the batch at the next opening, so it is undone now.
        if (sys::fsync(fd.get()) != 0)
            return putBack(fileFailure("write", path, errno));
        if (sys::unlink(journal.c_str()) != 0)
            return putBack(fileFailure("write", path, errno));
    }
    if (fd.close() != 0) // close() can report a deferred write error (NFS, quotas)
        return fileFailure("write", path, errno);
    if (journaled)
        (void)syncFolder(folderOf(journal)); // so that the journal cannot come back after a power cut
    followWrittenRevision(path, writes);
    return {};
}

// A journal put in the place of the one at `journal` in one step: written
// and synced under a name of its own beside it, then renamed over it.
Status replaceJournal(const std::string& path, const std::string& journal, const std::vector<std::uint8_t>& bytes)
{
    const std::string next = journal + ".next";
    struct stat st
    {};
    // What a cut-short replacement left there is this writer's own.
    if (::lstat(next.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)sys::unlink(next.c_str());
    Fd fd(sys::open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid())
        return fileFailure("write", path, errno);
    Status s = writeSyncedAndClose(fd, path, bytes);
    if (s && sys::rename(next.c_str(), journal.c_str()) != 0)
        s = fileFailure("write", path, errno);
    if (!s) {
        (void)sys::unlink(next.c_str());
        return s;
    }
    if (const int err = syncFolder(folderOf(journal)); err != 0)
        return fileFailure("write", path, err);
    return {};
}

// Items appended a chunk at a time, then the header: all or nothing, as one
// batch of applyWrites, without the records ever being held together.
// Appended to a collection, the chunks go past its end under a journal that
// cuts the file back to where it ended; once they are all synced, a journal
// that also puts the old header back takes its place, and only then is the
// header written. A new collection is written whole under a temporary name.
// A file holding bytes past its items (a device, an append cut short by
// another program) gets the one batch of applyWrites, which keeps them.
class Appending
{
public:
    Appending(const std::string& path, std::size_t recordLength, int first)
        : path_(path), recordLength_(recordLength), first_(first), at_(recordOffset(first, recordLength))
    {}
    ~Appending() { abandon(); }
    Appending(const Appending&) = delete;
    Appending& operator=(const Appending&) = delete;

    Status put(ConstBytes records)
    {
        if (records.empty())
            return {};
        if (how_ == How::NotYet) {
            if (Status s = start(); !s) {
                how_ = How::Failed;
                return s;
            }
        }
        switch (how_) {
        case How::Gathered:
            gathered_.insert(gathered_.end(), records.begin(), records.end());
            return {};
        case How::Appended:
        case How::Created:
            if (!writer_)
                writer_.emplace(fd_, path_, at_);
            if (Status s = writer_->put(records); !s) {
                abandon();
                how_ = How::Failed;
                return s;
            }
            // The disk may start on each chunk while the next is made: the
            // sync at the end then has less left to wait for. Only a hint.
            (void)::sync_file_range(fd_, static_cast<off_t>(at_), static_cast<off_t>(records.size()),
                                    SYNC_FILE_RANGE_WRITE);
            at_ += records.size();
            return {};
        case How::NotYet:
        case How::Failed:
        case How::Done:
            break;
        }
        return Status::failure("Nothing was written to \"" + path_ + "\".");
    }

    // Nothing put writes nothing.
    Status finish(const Header& header)
    {
        std::vector<std::uint8_t> headerBytes(zov::headerBytes);
        encodeHeader(header, headerBytes.data());
        const How how = how_;
        how_ = How::Done;
        switch (how) {
        case How::NotYet:
            return {};
        case How::Failed:
        case How::Done:
            return Status::failure("Nothing was written to \"" + path_ + "\".");
        case How::Gathered: {
            std::vector<Write> writes;
            writes.push_back({recordOffset(first_, recordLength_), std::move(gathered_)});
            writes.push_back({0, std::move(headerBytes)});
            return applyWrites(path_, recordLength_, std::move(writes));
        }
        case How::Created: {
            Status s = writer_ ? writer_->flush() : Status{};
            if (s)
                s = writeAll(fd_, path_, headerBytes.data(), headerBytes.size(), 0);
            if (!s) {
                how_ = How::Created;
                abandon();
                return s;
            }
            Fd fd(fd_), locked(locked_);
            fd_ = locked_ = -1;
            return nameCreated(path_, real_, temp_, fd, locked);
        }
        case How::Appended:
            break;
        }
        how_ = How::Appended; // what fails from here on is undone
        if (writer_) {
            if (Status s = writer_->flush(); !s)
                return fail(s);
        }
        std::vector<Write> writes{{0, headerBytes}};
        if (Status s = keepRaisedCount(fd_, path_, oldSize_, writes); !s)
            return fail(s);
        // The chunks are on the disk before the header counts them.
        if (sys::fsync(fd_) != 0)
            return fail(fileFailure("write", path_, errno));
        const journal::Record record{oldSize_,
                                     at_,
                                     {journal::regionOf(0, writes[0].bytes.data(), writes[0].bytes.size(), oldSize_,
                                                        {oldHeader_, oldHeader_ + zov::headerBytes})}};
        if (Status s = replaceJournal(path_, journal_, journal::encode(record)); !s)
            return fail(s);
        if (Status s = writeAll(fd_, path_, writes[0].bytes.data(), writes[0].bytes.size(), 0); !s)
            return fail(s);
        if (sys::fsync(fd_) != 0)
            return fail(fileFailure("write", path_, errno));
        if (sys::unlink(journal_.c_str()) != 0)
            return fail(fileFailure("write", path_, errno));
        how_ = How::Done;
        const int closed = sys::close(fd_);
        fd_ = -1;
        if (closed != 0)
            return fileFailure("write", path_, errno);
        (void)syncFolder(folderOf(journal_));
        return {};
    }

private:
    enum class How
    {
        NotYet,   // nothing put yet
        Gathered, // in memory, for one batch at the end
        Appended, // past the end of the collection, under a journal
        Created,  // into a new file under a temporary name
        Failed,
        Done,
    };

    Status start()
    {
        if (const std::string refused = collection::writesRefused(path_); !refused.empty())
            return Status::failure(refused);
        lock_.emplace(path_);
        if (!*lock_)
            return lock_->status();
        real_ = realPathOf(path_);
        collection::Recovery recovered;
        if (Status s = recoverJournal(path_, real_, recordLength_, recovered); !s)
            return s;
        fd_ = sys::open(real_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) {
            if (Status s = openCreated(path_, real_, temp_, fd_, locked_); !s)
                return s;
            how_ = How::Created;
            return {};
        }
        if (fd_ < 0)
            return openFailure(path_, errno, true);
        struct stat st
        {};
        oldSize_ = fileSize(fd_);
        if (Status s = convertedMeanwhile(fd_, path_, oldSize_); !s) {
            closeFd();
            return s;
        }
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || oldSize_ > at_ || oldSize_ < zov::headerBytes) {
            how_ = How::Gathered;
            closeFd();
            return {};
        }
        if (Status s = readAt(fd_, path_, oldHeader_, zov::headerBytes, 0); !s) {
            closeFd();
            return s;
        }
        // Until the header is written, a cut-short append only needs the
        // file cut back; it can reach as far as any collection of the kind.
        const std::uint64_t largest =
            std::max<std::uint64_t>(oldSize_, (static_cast<std::uint64_t>(maxItems) + 1) * recordLength_);
        if (Status s = writeJournal(path_, real_, journal::encode({oldSize_, largest, {}}), journal_); !s) {
            closeFd();
            return s;
        }
        how_ = How::Appended;
        return {};
    }

    Status fail(Status failure)
    {
        abandon();
        how_ = How::Failed;
        return failure;
    }

    // Best effort, as applyWrites' own: the journal puts back what this cannot.
    void abandon()
    {
        if (how_ == How::Appended) {
            (void)writeAll(fd_, path_, oldHeader_, zov::headerBytes, 0);
            if (fileSize(fd_) > oldSize_)
                (void)sys::ftruncate(fd_, static_cast<off_t>(oldSize_));
            if (sys::fsync(fd_) == 0)
                (void)sys::unlink(journal_.c_str());
        } else if (how_ == How::Created) {
            (void)sys::unlink(temp_.c_str());
        }
        closeFd();
        if (locked_ >= 0)
            sys::close(locked_);
        locked_ = -1;
        how_ = How::Failed;
    }

    void closeFd()
    {
        if (fd_ >= 0)
            sys::close(fd_);
        fd_ = -1;
    }

    std::string path_, real_, temp_, journal_;
    std::size_t recordLength_;
    int first_;
    std::uint64_t at_; // where the next chunk goes
    std::optional<UncachedWriter> writer_;
    How how_ = How::NotYet;
    std::optional<WriteLock> lock_;
    int fd_ = -1, locked_ = -1;
    std::uint64_t oldSize_ = 0;
    std::uint8_t oldHeader_[zov::headerBytes] = {};
    std::vector<std::uint8_t> gathered_;
};

struct Listeners
{
    std::mutex lock;
    int next = 0;
    std::vector<std::pair<int, collection::ChangeListener>> all;
};

Listeners& listeners()
{
    static Listeners l;
    return l;
}

// Tells the listeners when the write succeeded; hands the status on.
Status told(Status s, const std::string& path, int first, int count)
{
    if (s)
        collection::changed(path, first, count);
    return s;
}

} // namespace

namespace collection {

CountMayFall::CountMayFall(std::string path) : path_(std::move(path))
{
    countMayFall.insert(path_);
}

CountMayFall::~CountMayFall()
{
    countMayFall.erase(countMayFall.find(path_));
}

std::string journalPath(const std::string& path)
{
    return hiddenBeside(realPathOf(path), ".journal");
}

std::string keptJournalPath(const std::string& path)
{
    return stateJournalPath(realPathOf(path));
}

Status recover(const std::string& path, std::size_t recordLength, Recovery& done)
{
    return recoverJournal(path, realPathOf(path), recordLength, done);
}

std::string rolledBackMessage(const std::string& path)
{
    return "The last change to \"" + path +
           "\" was cut short: the program or the computer stopped while it was being written. It has been undone, "
           "and the collection is as it was before that change.";
}

std::string setAsideMessage(const std::string& path, const Recovery::SetAside& journal)
{
    return "The journal \"" + journal.journal + "\" of a change to \"" + path + "\" was not applied: " + journal.why +
           ". The collection was left as it is, and the journal was kept as \"" + journal.keptAs + "\".";
}

std::string recoveryMessage(const std::string& path, const Recovery& done)
{
    std::string message = done.rolledBack ? rolledBackMessage(path) : std::string();
    for (const Recovery::SetAside& journal : done.setAside)
        message += (message.empty() ? "" : " ") + setAsideMessage(path, journal);
    return message;
}

std::string foreignReason(const std::string& path, std::size_t recordLength, std::int16_t revision)
{
    Fd fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return {}; // nothing there yet, or a failure the reading tells
    const std::uint64_t size = fileSize(fd.get());
    if (size < headerBytes)
        return "it is " + std::to_string(size) + " bytes long, shorter than a collection's header";
    std::uint8_t bytes[headerBytes];
    if (!readAt(fd.get(), path, bytes, headerBytes, 0))
        return {};
    const Header h = decodeHeader(bytes);
    if (h.count < 0 || h.count > maxItems)
        return "its header counts " + std::to_string(h.count) + " items, where a collection holds 0 to 32766";
    if (!encodingOfRevision(revision, h.revision))
        return "its format revision is " + std::to_string(h.revision) + ", where this kind's is " +
               std::to_string(revision);
    const std::uint64_t needed = (static_cast<std::uint64_t>(h.count) + 1) * recordLength;
    if (size < needed)
        return "it is " + std::to_string(size) + " bytes long, where its " + std::to_string(h.count) +
               " items and header take " + std::to_string(needed);
    return {};
}

std::string foreignMessage(const std::string& path, std::string_view kindName, const std::string& reason)
{
    return "\"" + path + "\" does not look like a " + std::string(kindName) + " collection: " + reason +
           ". Nothing was written to it.";
}

void refuseWrites(const std::string& path, const std::string& reason)
{
    Refusals& r = refusals();
    std::lock_guard guard(r.lock);
    r.byPath[path] = "Nothing was written to \"" + path + "\": it does not look like a collection of its kind (" +
                     reason + "), so it was opened to be read only.";
}

void allowWrites(const std::string& path)
{
    Refusals& r = refusals();
    std::lock_guard guard(r.lock);
    r.byPath.erase(path);
}

std::string writesRefused(const std::string& path)
{
    Refusals& r = refusals();
    std::lock_guard guard(r.lock);
    const auto it = r.byPath.find(path);
    return it == r.byPath.end() ? std::string() : it->second;
}

void expectRevision(const std::string& path, std::int16_t kindRevision, std::int16_t revision)
{
    Expected& e = expected();
    std::lock_guard guard(e.lock);
    e.byPath[path] = {kindRevision, revision};
}

void revisionWritten(const std::string& path, std::int16_t revision)
{
    Expected& e = expected();
    std::lock_guard guard(e.lock);
    if (const auto it = e.byPath.find(path); it != e.byPath.end())
        it->second.read = revision;
}

int addChangeListener(ChangeListener listener)
{
    Listeners& l = listeners();
    std::lock_guard guard(l.lock);
    l.all.emplace_back(++l.next, std::move(listener));
    return l.next;
}

void removeChangeListener(int id)
{
    Listeners& l = listeners();
    std::lock_guard guard(l.lock);
    std::erase_if(l.all, [id](const auto& entry) { return entry.first == id; });
}

void changed(const std::string& path, int first, int count)
{
    std::vector<ChangeListener> call;
    {
        Listeners& l = listeners();
        std::lock_guard guard(l.lock);
        for (const auto& entry : l.all)
            call.push_back(entry.second);
    }
    for (const ChangeListener& listener : call)
        listener(path, first, count);
}

bool exists(const std::string& path)
{
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0;
}

Status readHeader(const std::string& path, std::size_t, Header& header)
{
    Fd fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return openFailure(path, errno, false);
    std::uint8_t bytes[headerBytes];
    if (Status s = readAt(fd.get(), path, bytes, headerBytes, 0); !s)
        return s;
    header = decodeHeader(bytes);
    return {};
}

Status writeHeader(const std::string& path, std::size_t recordLength, const Header& header)
{
    Write w{0, std::vector<std::uint8_t>(headerBytes)};
    encodeHeader(header, w.bytes.data());
    std::vector<Write> writes{w};
    // A file shorter than one record is completed to a whole header record so
    // that the items that follow start on their record boundaries.
    struct stat st
    {};
    const bool shortFile = ::stat(path.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) < recordLength;
    if (shortFile && recordLength > headerBytes) {
        const std::uint64_t have = ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        const std::uint64_t from = std::max<std::uint64_t>(have, headerBytes);
        if (from < recordLength)
            writes.push_back({from, std::vector<std::uint8_t>(recordLength - from, 0)});
    }
    return told(applyWrites(path, recordLength, std::move(writes)), path, 1, shortFile ? everyItem : 0);
}

Status readItem(const std::string& path, std::size_t recordLength, int item, Bytes record)
{
    Fd fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return openFailure(path, errno, false);
    return readAt(fd.get(), path, record.data(), std::min(record.size(), recordLength),
                  recordOffset(item, recordLength));
}

Status writeItem(const std::string& path, std::size_t recordLength, int item, ConstBytes record, const Header* header)
{
    std::vector<Write> writes;
    // The record goes first: should it fail, the header still describes the
    // file as it was.
    writes.push_back({recordOffset(item, recordLength), std::vector<std::uint8_t>(record.begin(), record.end())});
    writes.back().bytes.resize(recordLength, 0);
    if (header) {
        Write h{0, std::vector<std::uint8_t>(headerBytes)};
        encodeHeader(*header, h.bytes.data());
        writes.push_back(std::move(h));
    }
    return told(applyWrites(path, recordLength, std::move(writes)), path, item, 1);
}

Status writeItems(const std::string& path, std::size_t recordLength, int first, std::vector<std::uint8_t> records,
                  const Header* header)
{
    std::vector<Write> writes;
    const std::size_t whole = (records.size() + recordLength - 1) / recordLength * recordLength;
    const auto count = static_cast<int>(whole / recordLength);
    records.resize(whole, 0);
    writes.push_back({recordOffset(first, recordLength), std::move(records)});
    if (header) {
        Write h{0, std::vector<std::uint8_t>(headerBytes)};
        encodeHeader(*header, h.bytes.data());
        writes.push_back(std::move(h));
    }
    return told(applyWrites(path, recordLength, std::move(writes)), path, first, count);
}

Status appendItems(const std::string& path, std::size_t recordLength, int first,
                   const std::function<Status(const PutRecords& put, Header& header)>& make)
{
    Appending appending(path, recordLength, first);
    Header header;
    std::size_t bytes = 0;
    const Status made = make(
        [&](ConstBytes records) {
            bytes += records.size();
            return appending.put(records);
        },
        header);
    if (!made)
        return made; // the appending undoes itself
    const auto count = static_cast<int>(bytes / recordLength);
    return told(appending.finish(header), path, first, count);
}

Status removeItemsAfter(const std::string& path, std::size_t recordLength, const Header& header)
{
    Write h{0, std::vector<std::uint8_t>(headerBytes)};
    encodeHeader(header, h.bytes.data());
    const int first = std::max<int>(header.count, 0) + 1;
    const CountMayFall cut(path); // lowering the count is what this is for
    return told(applyWrites(path, recordLength, {std::move(h)}, recordOffset(first, recordLength)), path, first,
                everyItem);
}

Status create(const std::string& path, std::size_t recordLength, std::int16_t revision, const std::string& stamp)
{
    if (exists(path))
        return {};
    return writeHeader(path, recordLength, Header{0, revision, stamp});
}

} // namespace collection

CollectionReader::~CollectionReader()
{
    close();
}

Status CollectionReader::open(const std::string& path, std::size_t recordLength)
{
    close();
    fd_ = sys::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return openFailure(path, errno, false);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    path_ = path;
    recordLength_ = recordLength;
    blockStart_ = blockEnd_ = 0;
    block_.clear();
    return {};
}

Status CollectionReader::fill(std::uint64_t offset)
{
    // About a megabyte at a time, in whole records. A walk backwards (Previous
    // over deleted items) gets the block that ends with the record asked for.
    const std::size_t records = std::max<std::size_t>(1, (1u << 20) / recordLength_);
    block_.resize(records * recordLength_); // what the file does not hold is zeroed by the read
    const bool backwards = blockEnd_ > 0 && offset < blockStart_;
    const std::uint64_t span = (records - 1) * static_cast<std::uint64_t>(recordLength_);
    if (backwards)
        offset = offset > span ? offset - span : 0;
    blockStart_ = offset;
    auto* out = reinterpret_cast<std::uint8_t*>(block_.data());
    if (Status s = readAt(fd_, path_, out, block_.size(), offset); !s)
        return s;
    blockEnd_ = offset + block_.size();
    return {};
}

Status CollectionReader::view(int item, ConstBytes& record)
{
    const std::uint64_t offset = recordOffset(item, recordLength_);
    if (offset < blockStart_ || offset + recordLength_ > blockEnd_) {
        if (Status s = fill(offset); !s)
            return s;
    }
    record = ConstBytes(reinterpret_cast<const std::uint8_t*>(block_.data()) + (offset - blockStart_), recordLength_);
    return {};
}

Status CollectionReader::read(int item, Bytes record)
{
    ConstBytes in;
    if (Status s = view(item, in); !s)
        return s;
    std::memcpy(record.data(), in.data(), std::min(record.size(), in.size()));
    return {};
}

void CollectionReader::close()
{
    if (fd_ >= 0)
        sys::close(fd_);
    fd_ = -1;
}

} // namespace zov
