// SPDX-License-Identifier: GPL-3.0-or-later
#include "MustWrite.h"

#include "Fixture.h"
#include "collection/FileRelease.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

// Measures the least system-call work behind a sort and behind a list or export, and reports an
// action's time as a multiple of it. Both timings are built from the same small helpers, which
// answer false on a failure; one flag carries that through each sequence, so that later steps are
// skipped while open descriptors are still closed. Sizes are taken and buffers filled before the
// clock starts, while the syncs and the removal of helper files are timed. A failure comes back as
// -1, which reportMustWrite turns into a benchmark error.
constexpr std::size_t chunk = 1u << 20;

// pread may return less than was asked, so it is repeated from where the last call ended. Reaching
// the end of the file before `bytes` counts as a failure, like an error. The descriptor's own
// offset stays where it is, which lets a spool be read from its start through the descriptor that
// has just written it.
bool readAll(int fd, char* into, std::size_t bytes, std::size_t from = 0)
{
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t got = ::pread(fd, into + done, bytes - done, static_cast<off_t>(from + done));
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const char* from, std::size_t bytes)
{
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t put = ::write(fd, from + done, bytes - done);
        // A write that takes nothing also ends the loop, which could otherwise go round forever.
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Reads `inBytes` of `in` a megabyte at a time while writing `outBytes` to
// `out` in step with it, as an action that turns what it reads into what it
// writes goes on; both through the one buffer, whose bytes do not matter.
bool stream(int in, std::size_t inBytes, int out, std::size_t outBytes, std::vector<char>& buffer)
{
    std::size_t read = 0, written = 0;
    while (read < inBytes || written < outBytes) {
        const std::size_t n = std::min(chunk, inBytes - read);
        if (n > 0 && !readAll(in, buffer.data(), n, read))
            return false;
        read += n;
        // The output due follows the share of the input read: with 4 MB in and 2 MB out, 1 MB read
        // makes 0.5 MB due. Once all is read the whole of outBytes is due, so rounding down cannot
        // lose the last bytes, and an empty input never becomes a divisor.
        const std::size_t due =
            read == inBytes ? outBytes
                            : static_cast<std::size_t>(static_cast<double>(outBytes) * static_cast<double>(read) /
                                                       static_cast<double>(inBytes));
        while (written < due) {
            const std::size_t m = std::min(chunk, due - written);
            if (!writeAll(out, buffer.data(), m))
                return false;
            written += m;
        }
    }
    return true;
}

// An exchange, rename or removal changes the folder rather than the file, so the folder needs a
// sync of its own for the change to last.
bool syncFolderOf(const std::string& path)
{
    const int fd = ::open(zov::folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::size_t sizeOf(const std::string& path)
{
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

} // namespace

double mustWriteSort(const std::string& path)
{
    const std::size_t bytes = sizeOf(path);
    std::vector<char> records(bytes); // touched here, so that the clock sees no page faults
    const std::string beside = path + ".mustwrite";
    const auto t0 = Clock::now();
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0 && readAll(in, records.data(), bytes);
    if (in >= 0)
        ::close(in);
    const int out = ok ? ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    // `out` is -1 whenever an earlier step failed, so this keeps that failure as well.
    ok = out >= 0;
    for (std::size_t done = 0; ok && done < bytes; done += chunk)
        ok = writeAll(out, records.data() + done, std::min(chunk, bytes - done));
    ok = ok && ::fsync(out) == 0;
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    // Both names exist throughout the exchange; afterwards `beside` names the old file, which is
    // the one removed below.
    ok = ok && ::renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
    ok = ok && syncFolderOf(path);
    ok = ok && zov::removeFile(beside) == 0; // its blocks are freed later, as the sort frees its backup's
    ok = ok && syncFolderOf(path);
    const double seconds = since(t0);
    return ok ? seconds : -1;
}

double mustWriteText(const std::string& collection, std::size_t spoolBytes, const std::string& output,
                     std::size_t outputBytes)
{
    std::vector<char> buffer(chunk, ' ');
    const std::size_t collectionBytes = sizeOf(collection);
    const std::string folder = zov::folderOf(output);
    const std::string spool = folder + "/mustwrite.spool";
    const std::string temp = folder + "/.mustwrite.out";
    const auto t0 = Clock::now();
    const int in = ::open(collection.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    int source = in;
    std::size_t sourceBytes = collectionBytes;
    int spoolFd = -1;
    if (ok && spoolBytes > 0) {
        spoolFd = ::open(spool.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        ok = spoolFd >= 0 && stream(in, collectionBytes, spoolFd, spoolBytes, buffer);
        // From here the output is made from the spool's bytes instead of the collection's, so the
        // spool is read back in full.
        source = spoolFd;
        sourceBytes = spoolBytes;
    }
    const int out = ok ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    ok = out >= 0 && stream(source, sourceBytes, out, outputBytes, buffer);
    ok = ok && ::fsync(out) == 0;
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    if (in >= 0)
        ::close(in);
    // The temporary file lies in the output's own folder because rename cannot move a file to
    // another file system.
    ok = ok && ::rename(temp.c_str(), output.c_str()) == 0;
    ok = ok && syncFolderOf(output);
    if (spoolFd >= 0) {
        ::close(spoolFd);
        ok = zov::removeFile(spool) == 0 && ok;
    }
    const double seconds = since(t0);
    if (!ok) {
        ::unlink(temp.c_str());
        ::unlink(spool.c_str());
    }
    return ok ? seconds : -1;
}

void reportMustWrite(benchmark::State& state, double actionSeconds, double mustWriteSeconds)
{
    // Catches the -1 of a failure and also a 0, which would be divided by below.
    if (mustWriteSeconds <= 0) {
        state.SkipWithError("the raw writes failed");
        return;
    }
    state.counters["mustWriteMs"] = mustWriteSeconds * 1e3;
    state.counters["xMustWrite"] = actionSeconds / mustWriteSeconds;
}

} // namespace bench
