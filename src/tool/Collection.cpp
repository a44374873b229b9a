// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"
#include "app/Version.h"
#include "collection/CollectionFile.h"
#include "collection/FileErrors.h"
#include "collection/SysCalls.h"
#include "tool/Commands.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace zov::tool {

// Opens collections for the tool's commands and words failures and warnings for the error output.
// openCollection finds the kind by the path, makes sure a plain file can be read, runs the
// recovery and only then takes size, header and encoding; openItems adds the refusal of old
// revisions. The functions that take a filled Collection use its kind without a test, so it must
// have been set first.
void fail(Output& err, const std::string& path, const std::string& reason)
{
    err.line("zovaria-tool: " + path + ": " + reason);
}

// No path is put in front here, so the status message has to name its file itself.
void fail(Output& err, const Status& status)
{
    err.line("zovaria-tool: " + status.message());
}

void warn(Output& err, const std::string& text)
{
    err.line("zovaria-tool: warning: " + text);
}

std::optional<std::uint64_t> lengthForCount(const Collection& c)
{
    if (c.header.count < 0)
        return std::nullopt;
    // The 1 is for the header record: 3 items of 100 bytes need 400. The count is widened before
    // the addition, so the largest int does not overflow.
    return (static_cast<std::uint64_t>(c.header.count) + 1) * c.kind->info->recordLength;
}

std::string programStamp()
{
    return versionStamp(version::major, version::minor, version::revision);
}

// True means refused, with the message already written; an empty reason means the file is
// accepted.
bool refusedAsForeign(const Collection& c, Output& err)
{
    const std::string reason = collection::foreignReason(c.path, c.kind->info->recordLength, c.kind->info->revision);
    if (reason.empty())
        return false;
    fail(err, Status::failure(collection::foreignMessage(c.path, c.kind->name, reason)));
    return true;
}

// On false the reason has been written to `err` and `c` may be only partly filled.
bool openCollection(const std::string& path, Collection& c, Output& err)
{
    c.path = path;
    c.kind = toolKindForPath(path);
    if (!c.kind) {
        std::string endings;
        for (const KindInfo& k : kinds)
            endings += (endings.empty() ? "." : ", .") + std::string(k.ending);
        fail(err, path, "its ending names no kind of collection (" + endings + ")");
        return false;
    }
    struct stat st
    {};
    if (::stat(path.c_str(), &st) != 0) {
        fail(err, path, errno == ENOENT ? "no such file" : fileErrorReason(errno));
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        fail(err, path, "it is a folder, not a collection file");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        fail(err, path, "it is not a plain file");
        return false;
    }
    // Opened only to learn whether the file can be read, so that a refusal is reported before the
    // recovery starts.
    const int fd = sys::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(err, path, fileErrorReason(errno));
        return false;
    }
    sys::close(fd);
    collection::Recovery recovery;
    // Must run before the size and header are taken, as it can change which file lies at the path.
    if (Status s = collection::recover(path, c.kind->info->recordLength, recovery); !s) {
        fail(err, s);
        return false;
    }
    if (const std::string told = collection::recoveryMessage(path, recovery); !told.empty())
        warn(err, told);
    if (recovery.rolledBack) {
        // After a rollback the earlier stat describes the file from before it, so the size is
        // measured again.
        if (::stat(path.c_str(), &st) != 0) {
            fail(err, path, fileErrorReason(errno));
            return false;
        }
    }
    c.size = static_cast<std::uint64_t>(st.st_size);
    if (Status s = collection::readHeader(path, c.kind->info->recordLength, c.header); !s) {
        fail(err, s);
        return false;
    }
    c.encoding = encodingOf(c.kind->info->revision, c.header.revision);
    return true;
}

// `refused` ends the sentence of the message, after "and". On that refusal `c` is already filled,
// but the result is still false.
bool openItems(const std::string& path, Collection& c, Output& err, std::string_view refused)
{
    if (!openCollection(path, c, err))
        return false;
    if (!revisionRefused(*c.kind, c.header.revision))
        return true;
    fail(err, path,
         "format revision " + std::to_string(c.header.revision) +
             ": the music window refuses a file of revision 4 or lower, and " + std::string(refused));
    return false;
}

} // namespace zov::tool
