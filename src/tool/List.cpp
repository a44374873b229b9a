// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ListKind.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"
#include "tool/Commands.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace zov::tool {
namespace {

// The spool of the tool's printout lives in a folder of its own under the
// temporary folder, never in the working directory, where a window's
// printout may be under way: the bytes of the list are the same.
char spoolFolder[PATH_MAX];
// The paths are kept in fixed arrays because the signal handler takes no argument for them and
// must not allocate memory.
char spoolFile[PATH_MAX];

// Uses only calls that POSIX allows in a signal handler. The file goes before the folder, since
// rmdir takes only an empty one.
extern "C" void removeSpoolAndDie(int signal)
{
    ::unlink(spoolFile);
    ::rmdir(spoolFolder);
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so the calling shell sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Owns the spool folder for one printout: create() makes it and sets the handlers, and the
// destructor undoes both. The paths are global, so one object at a time may be in use.
class PrivateSpool
{
public:
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

    Status create()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/zovaria-tool.XXXXXX";
        // The sum leaves out the closing NUL, so a sum of PATH_MAX is already too long for the
        // arrays. A long TMPDIR then gives way to /tmp.
        if (folder.size() + std::strlen("/") + std::strlen(PrintSpool::fileName) >= PATH_MAX)
            folder = "/tmp/zovaria-tool.XXXXXX";
        if (!::mkdtemp(folder.data()))
            return Status::failure("Cannot create a folder for the print spool in \"" + folder +
                                   "\": " + std::strerror(errno) + ".");
        const std::string file = folder + "/" + PrintSpool::fileName;
        // Copied after mkdtemp, which replaces the X's in place with the real name; the + 1 takes
        // the NUL along.
        std::memcpy(spoolFolder, folder.c_str(), folder.size() + 1);
        std::memcpy(spoolFile, file.c_str(), file.size() + 1);
        // The handlers come after both copies because they read the paths as soon as a signal
        // arrives.
        for (int s : signals)
            previous_[index(s)] = std::signal(s, removeSpoolAndDie);
        created_ = true;
        return {};
    }
    std::string file() const { return spoolFile; }

    ~PrivateSpool()
    {
        // Without a successful create() there are no earlier handlers to put back.
        if (!created_)
            return;
        ::unlink(spoolFile);
        ::rmdir(spoolFolder);
        // Put back after the removal, so a signal during it still reaches the handler that cleans
        // up.
        for (int s : signals)
            std::signal(s, previous_[index(s)]);
    }

private:
    static std::size_t index(int signal)
    {
        for (std::size_t i = 0; i < std::size(signals); ++i) {
            if (signals[i] == signal)
                return i;
        }
        return 0;
    }
    bool created_ = false;
    void (*previous_[std::size(signals)])(int) = {};
};

} // namespace

int listCollection(const std::string& file, int linesPerPage, const SettingsOptions& options,
                   const std::optional<std::string>& output, Streams io)
{
    Collection c;
    if (!openItems(file, c, io.err, "lists nothing"))
        return Failed;
    std::vector<std::string> warnings;
    const Settings settings = settingsFor(c.kind->needs, options, warnings);
    for (const std::string& w : warnings)
        warn(io.err, w);
    const ListKind kind = c.kind->listKind(*c.kind->info, settings);
    const std::string stamp = programStamp();

    // An output that cannot be created is told before the collection is spooled.
    TextFileWriter out;
    Status s = output ? out.create(*output) : out.attach(io.out.fd(), "standard output");
    if (!s) {
        fail(io.err, s);
        return Failed;
    }
    PrivateSpool folder;
    s = folder.create();
    if (!s) {
        fail(io.err, s);
        return Failed;
    }
    // The window lays a list file out in pages of the printer's printable
    // height in 10-point type; this height gives the lines asked for.
    constexpr double fontSize = 10;
    const double height = (linesPerPage + std::floor(fontSize / 2)) * fontSize;

    PrintSpool spool(folder.file());
    PrintLines lines;
    lines.encoding = c.encoding;
    int count = 0;
    s = spool.reset(lines, count);
    lines[0] = pageHeaderText(kind, stamp);
    if (s) {
        s = spoolItems(c.path, kind, c.header.count, lines, [&spool, height](PrintLines& l, int n) {
            return spool.add(l, n, PrintToFile, height, fontSize);
        });
    }
    int pages = 0;
    if (s)
        s = spool.query(pages);
    if (s && pages <= 0) {
        spool.discard();
        fail(io.err, file, "the collection holds no items, and Print List writes no list file for it");
        return Failed;
    }
    if (s)
        s = writeListText(out, spool.file(), listTitle(kind, stamp), pages, {}, spool.textLengths());
    spool.discard();
    if (!s) {
        fail(io.err, s);
        return Failed;
    }
    return Done;
}

} // namespace zov::tool
