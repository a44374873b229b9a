// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/Conversion.h"

#include "collection/FileErrors.h"
#include "collection/FileRelease.h"
#include "collection/SysCalls.h"
#include "collection/WriteLock.h"
#include "sort/SortEngine.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zov {
namespace {

// Rewrites a collection with its text fields in another encoding, over the old name or as a new
// file, or only tries it as a dry run. convertCollection makes the checks and plans the new
// header, writeConverted passes each live item through convertRecord, and writeNewFile or
// takeCollectionName then gives the finished file its name. Texts that cannot be kept are gathered
// in outcome.unfit while the status stays a success, so a caller must look at both. A single one
// keeps the whole collection from being converted.
constexpr const char* nothingChanged = " Nothing was changed.";
constexpr ReplacementWords words{"converted", "converting", "convert", "conversion"};

// Elements count from 0 in code and from 1 in messages: caption "Song" with element 2 gives "Song
// 3". A field of count 1 keeps its bare caption.
std::string fieldName(const ItemField& f, int element)
{
    std::string name(f.caption());
    if (f.count > 1)
        name += " " + std::to_string(element + 1);
    return name;
}

// One text field in the other encoding; false with `unfit` told when it
// cannot be kept.
bool convertText(Bytes bytes, TextEncoding from, TextEncoding to, const std::string& field, int item,
                 std::vector<Unfit>& unfit)
{
    const std::string_view stored(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // What follows the last character (pad blanks, never-written zero bytes) is no text.
    std::size_t end = stored.size();
    while (end > 0 && (stored[end - 1] == ' ' || stored[end - 1] == '\0'))
        --end;
    const std::string_view text = stored.substr(0, end);
    // The cast matters where char is signed: byte 0xE9 would be negative and pass as plain.
    // Returning here leaves zero bytes after the text as they are.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }))
        return true; // plain letters are the same bytes in both
    const std::string utf8 = stored::toUtf8(text, from);
    bool fits = true;
    std::string converted;
    if (to == TextEncoding::Utf8) {
        converted = utf8;
    } else {
        std::vector<char32_t> told;
        // Goes on past the first misfit to list every character the target lacks, once per field
        // through `told`. A decode of length 0 still moves on one byte, so the loop ends.
        for (std::size_t i = 0; i < utf8.size();) {
            const unicode::Decoded d = unicode::decode(utf8, i);
            const std::size_t n = std::max<std::size_t>(d.length, 1);
            if (d.length > 0 && !stored::holds(d.cp, to) && std::find(told.begin(), told.end(), d.cp) == told.end()) {
                told.push_back(d.cp);
                unfit.push_back({item, field, utf8.substr(i, n), Unfit::Why::NotHeld});
                fits = false;
            }
            i += n;
        }
        if (!fits)
            return false;
        converted = stored::fromUtf8(utf8, to);
    }
    // "Café" is 4 bytes in Windows-1252 and 5 in UTF-8. A field of 10 takes it with 5 blanks; in a
    // field of 4 only "Caf" fits, so `kept` is 3 and "é" is reported.
    if (converted.size() > bytes.size()) {
        const std::size_t kept = stored::fittingLength(converted, bytes.size(), to);
        const unicode::Decoded d = unicode::decode(converted, kept);
        unfit.push_back({item, field, converted.substr(kept, std::max<std::size_t>(d.length, 1)), Unfit::Why::TooLong});
        return false;
    }
    // Filled to the full width so that the copy leaves no old bytes behind; zero bytes that padded
    // the old text become blanks.
    converted.resize(bytes.size(), ' ');
    std::memcpy(bytes.data(), converted.data(), converted.size());
    return true;
}

using sys::FdCloser;

// The converted collection written to `made`, which must not exist yet;
// complete and synced when this succeeds, gone when it fails.
Status writeConverted(const ConversionJob& job, const std::string& made, unsigned mode, const Header& before,
                      ConversionOutcome& outcome, bool& taken)
{
    const TableKind& kind = *job.kind;
    const std::size_t L = kind.recordLength;
    const TextEncoding from = encodingOf(job.kindRevision, before.revision);
    CollectionReader reader;
    if (Status s = reader.open(job.path, L); !s)
        return s;
    FdCloser file;
    if (!job.dryRun) {
        // O_EXCL refuses an existing name, which the caller learns through `taken`, so fail()
        // below unlinks only a file made here. The mode is set by fchmod because the umask would
        // cut one given to open.
        file.fd = sys::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd < 0) {
            taken = errno == EEXIST;
            return fileFailure("create", made, errno);
        }
        (void)::fchmod(file.fd, static_cast<mode_t>(mode));
    }
    // The status is built before this runs, so close and unlink cannot disturb the errno it tells
    // of. The exchange leaves -1, which keeps the descriptor from being closed twice.
    const auto fail = [&](Status s) {
        if (file.fd >= 0) {
            sys::close(std::exchange(file.fd, -1));
            (void)sys::unlink(made.c_str());
        }
        return s;
    };
    std::vector<std::uint8_t> block;
    // Whole records up to 4 MiB, but at least one: a record length of 1000 gives 4194.
    const std::size_t perBlock = std::max<std::size_t>(1, (4u << 20) / L);
    block.reserve(perBlock * L);
    std::vector<std::uint8_t> first(L, 0);
    // Record 0 is the header. Its first 12 bytes are replaced (count at 0, revision at 2, stamp
    // from 4) with what the caller planned in outcome.header; the rest is carried over.
    if (Status s = reader.read(0, first); !s)
        return fail(s);
    writeInt16(first.data(), outcome.header.count);
    writeInt16(first.data() + 2, outcome.header.revision);
    std::memcpy(first.data() + 4, outcome.header.stamp.data(), 8);
    block.insert(block.end(), first.begin(), first.end());
    std::vector<std::uint8_t> record(L);
    std::uint64_t written = 0; // bytes of the new file so far
    for (int item = 1; item <= before.count; ++item) {
        if (Status s = reader.read(item, record); !s)
            return fail(s);
        // A deleted item is copied byte for byte, so its text cannot block the conversion, and the
        // items after it keep their numbers.
        if (!kind.deleted || !kind.deleted(record)) {
            const std::vector<std::uint8_t> was = record;
            const std::size_t unfitBefore = outcome.unfit.size();
            convertRecord(kind, record, from, job.to, item, outcome.unfit);
            if (outcome.unfit.size() == unfitBefore && record != was)
                ++outcome.converted;
        }
        // After the first misfit nothing more is written, but the loop runs on so that the list
        // covers the whole collection.
        if (job.dryRun || !outcome.unfit.empty())
            continue;
        block.insert(block.end(), record.begin(), record.end());
        if (block.size() >= perBlock * L) {
            if (Status s = writeAll(file.fd, made, block.data(), block.size(), written); !s)
                return fail(s);
            written += block.size();
            block.clear();
        }
    }
    if (job.dryRun)
        return {};
    // The file is removed yet success returned: the caller must check outcome.unfit before it uses
    // `made`.
    if (!outcome.unfit.empty())
        return fail({});
    if (Status s = writeAll(file.fd, made, block.data(), block.size(), written); !s)
        return fail(s);
    if (sys::fsync(file.fd) != 0)
        return fail(fileFailure("write", made, errno));
    if (sys::close(std::exchange(file.fd, -1)) != 0) {
        const int err = errno;
        (void)sys::unlink(made.c_str());
        return fileFailure("write", made, err);
    }
    return {};
}

// A new file given by name must be one that can be made: the dry run says
// so as the conversion would.
Status outputRefused(const std::string& out)
{
    struct stat st
    {};
    // lstat does not follow a link, so even one that leads nowhere counts as a taken name.
    if (::lstat(out.c_str(), &st) == 0) {
        return Status::failure(
            "\"" + out + "\" exists already; the converted collection is written only to a new file." + nothingChanged);
    }
    const std::string folder = folderOf(out);
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Status::failure(fileFailure("create", out, ENOENT).message() + nothingChanged);
    return {};
}

// The new file written under a hidden name beside it and named only once it
// is whole and synced, never over a name another program took meanwhile: a
// kill or a power cut leaves no part of a collection under its name.
Status writeNewFile(const ConversionJob& job, const Header& before, ConversionOutcome& outcome)
{
    const std::string& out = job.out;
    const std::size_t slash = out.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // Kept in the same folder so that the rename stays on one file system. "/data/new.dat" has its
    // last slash at 5, so `base` is 6 and the name "/data/.new.dat.converting-" plus the process
    // id.
    const std::string temp = out.substr(0, base) + "." + out.substr(base) + ".converting-" + std::to_string(::getpid());
    bool taken = false;
    if (Status s = writeConverted(job, temp, 0644, before, outcome, taken); !s || !outcome.unfit.empty())
        return s;
    int named = sys::renameNoReplace(temp.c_str(), out.c_str());
    if (named != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A file system that cannot rename without replacing: a hard link
        // is refused as well when the name is taken.
        named = sys::link(temp.c_str(), out.c_str());
        if (named == 0)
            (void)sys::unlink(temp.c_str());
    }
    if (named != 0) {
        // Saved before unlink can overwrite it; after the fallback it is the link's error, not the
        // rename's.
        const int err = errno;
        (void)sys::unlink(temp.c_str());
        if (err == EEXIST)
            return outputRefused(out);
        return Status::failure(fileFailure("create", out, err).message() + nothingChanged);
    }
    (void)syncFolder(folderOf(out));
    return {};
}

} // namespace

// Works on a copy that is written back only when no field added to `unfit`, so a record is
// converted whole or left as it was. `unfit` may hold entries of earlier items, hence the
// comparison of sizes.
bool convertRecord(const TableKind& kind, Bytes record, TextEncoding from, TextEncoding to, int item,
                   std::vector<Unfit>& unfit)
{
    std::vector<std::uint8_t> converted(record.begin(), record.end());
    const std::size_t before = unfit.size();
    for (const ItemField& f : kind.fields) {
        if (f.field.type != FieldType::Text)
            continue;
        for (int i = 0; i < f.count; ++i) {
            const Field e = f.field.element(static_cast<std::size_t>(i));
            if (e.offset + e.width > converted.size())
                continue;
            // The result is passed over so that the remaining fields are examined too.
            convertText(Bytes(converted.data() + e.offset, e.width), from, to, fieldName(f, i), item, unfit);
        }
    }
    if (unfit.size() != before)
        return false;
    std::copy(converted.begin(), converted.end(), record.begin());
    return true;
}

Status convertCollection(const ConversionJob& job, ConversionOutcome& outcome)
{
    outcome = {};
    const TableKind& kind = *job.kind;
    const std::size_t L = kind.recordLength;
    if (const std::string refused = collection::writesRefused(job.path); !refused.empty() && !job.dryRun)
        return Status::failure(refused);
    // Held until the function returns, so the checks, the reading and the replacement all happen
    // under one lock.
    const WriteLock lock(job.path);
    if (!lock)
        return lock.status();
    if (!collection::exists(job.path))
        return Status::failure("The collection file \"" + job.path + "\" does not exist." + nothingChanged);
    if (!job.dryRun) {
        collection::Recovery recovery;
        if (Status s = collection::recover(job.path, L, recovery); !s)
            return s;
    }
    if (const std::string foreign = collection::foreignReason(job.path, L, job.kindRevision); !foreign.empty())
        return Status::failure(collection::foreignMessage(job.path, job.kindName, foreign));
    Header before;
    if (Status s = collection::readHeader(job.path, L, before); !s)
        return s;
    // Must be filled before writeConverted, which copies it into the new file. An empty job.stamp
    // keeps the old stamp.
    outcome.header = before;
    outcome.header.revision = revisionFor(job.kindRevision, job.to);
    if (!job.stamp.empty())
        outcome.header.stamp = fixedWidth(job.stamp, 8);
    // Nothing is written in this case, so the planned revision and stamp are dropped again and
    // outcome.header tells what the file holds.
    if (encodingOf(job.kindRevision, before.revision) == job.to) {
        outcome.header = before;
        outcome.alreadyThere = true;
        return {};
    }
    bool taken = false;
    try {
        if (!job.out.empty()) {
            if (Status s = outputRefused(job.out); !s)
                return s;
        }
        if (job.dryRun)
            return writeConverted(job, {}, 0600, before, outcome, taken);
        if (!job.out.empty())
            return writeNewFile(job, before, outcome);
        ReplacementTarget target;
        if (Status s = replacementTarget(job.path, words, target); !s)
            return s;
        if (Status s = writeConverted(job, target.made, target.mode, before, outcome, taken); !s) {
            if (taken)
                return Status::failure("The collection cannot be converted because its backup file \"" + target.made +
                                       "\" already exists. Move or delete that file and convert again." +
                                       nothingChanged);
            return Status::failure(s.message() + " The collection was not converted and is unchanged.");
        }
        // Has to come before the replacement: writeConverted has already removed target.made.
        if (!outcome.unfit.empty())
            return {};
        bool replaced = false;
        Status s = takeCollectionName(job.path, target.real, target.made, words, replaced, [&](const std::string& why) {
            (void)sys::unlink(target.made.c_str());
            return Status::failure(why + " The collection was not converted and is unchanged.");
        });
        if (replaced)
            collection::revisionWritten(job.path, outcome.header.revision);
        return s;
    } catch (const std::bad_alloc&) {
        return Status::failure("There is not enough memory to convert \"" + job.path + "\"." + nothingChanged);
    }
}

// Counts entries, not fields: two different characters that one field cannot keep make "2 texts
// do". Each entry adds a line such as: item 12, Title: "é" would cross the end of the field.
std::string unfitMessage(const std::string& path, const std::vector<Unfit>& unfit, TextEncoding to)
{
    std::string out = "\"" + path + "\" was not converted to " + std::string(encodingName(to)) + ": " +
                      std::to_string(unfit.size()) + (unfit.size() == 1 ? " text does" : " texts do") +
                      " not fit. Nothing was changed.";
    for (const Unfit& u : unfit) {
        out += "\nitem " + std::to_string(u.item) + ", " + u.field + ": \"" + u.character + "\" ";
        out += u.why == Unfit::Why::NotHeld ? "cannot be stored in " + std::string(encodingName(to))
                                            : "would cross the end of the field";
    }
    return out;
}

} // namespace zov
