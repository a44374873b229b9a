// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/WriteLock.h"
#include "sort/SortEngine.h"
#include "tool/Commands.h"
#include "tool/SortKeysByName.h"

namespace zov::tool {

// Sorts a collection file by the named keys and reports how many items were kept and left out. The
// kind and revision are checked first, then the write lock is taken and held to the end of the
// function, over the second reading of the header, the choice of keys and the sort itself. Each
// refusal before the sort prints its reason and returns Failed with the file not yet handed to the
// sort.
int sortCollection(const std::string& file, const std::vector<std::string>& keys, const SettingsOptions& options,
                   Streams io)
{
    Collection c;
    if (!openCollection(file, c, io.err))
        return Failed;
    const ToolKind& kind = *c.kind;
    if (!kind.sortJob) {
        fail(io.err, file, std::string(kind.name) + " collections have no sort (their window has none)");
        return Failed;
    }
    if (revisionRefused(kind, c.header.revision)) {
        fail(io.err, file,
             "format revision " + std::to_string(c.header.revision) +
                 ": the music window refuses a file of revision 4 or lower, and sorts nothing");
        return Failed;
    }
    // Held until the sorted file has the collection's name; the header is
    // read again under it.
    const WriteLock lock(file);
    if (!lock) {
        fail(io.err, lock.status());
        return Failed;
    }
    if (refusedAsForeign(c, io.err))
        return Failed;
    // The count read before the lock may be out of date by now, and the number of items left out
    // is worked out from this one.
    if (Status s = collection::readHeader(file, c.kind->info->recordLength, c.header); !s) {
        fail(io.err, s);
        return Failed;
    }
    Ticks ticks = ticksFor(kind, keys);
    if (!ticks.problem.empty()) {
        fail(io.err, file, ticks.problem);
        return Failed;
    }
    // A kind with oneSortKey gets all its keys ticked, whatever names were given, as long as
    // ticksFor found no problem with them. Other kinds need at least one name, so an empty list is
    // refused.
    if (kind.oneSortKey) {
        ticks.ticked.assign(kind.sortKeys.size(), true);
    } else if (keys.empty()) {
        fail(io.err, file,
             "--by must name at least one key, as the sort window must have one ticked; the " + std::string(kind.name) +
                 " sort's keys are " + keyNames(kind));
        return Failed;
    }

    std::vector<std::string> warnings;
    const Settings settings = settingsFor(kind.sortNeeds, options, warnings);
    for (const std::string& w : warnings)
        warn(io.err, w);

    // The header as the window holds it once it has opened the file.
    Header header = c.header;
    // Tells two failures apart: with it still false the run ends as Failed, with it true the
    // result is reported all the same and ProblemsFound is returned.
    bool rewritten = false;
    const Status s = zov::sortCollection(kind.sortJob(file, ticks.ticked, settings), header, &rewritten);
    if (!s) {
        fail(io.err, s);
        if (!rewritten)
            return Failed;
    }
    std::string by;
    for (std::size_t i = 0; i < ticks.ticked.size(); ++i) {
        if (ticks.ticked[i])
            by += (by.empty() ? "" : ", ") + keyName(kind.sortKeys[i]);
    }
    // The sort was given the copy, so c.header still has the count from before: 120 there and 117
    // in header make 3 left out.
    const int left = c.header.count - header.count;
    io.out.line(file + ": sorted by " + by + ": " + std::to_string(header.count) + " items, " + std::to_string(left) +
                (left == 1 ? " deleted or empty item" : " deleted or empty items") + " left out");
    // The line may still be in the buffer, and the destructor ignores a failed flush, so a write
    // error has to be caught here.
    if (Status f = io.out.flush(); !f) {
        fail(io.err, f);
        return Failed;
    }
    return s ? Done : ProblemsFound;
}

} // namespace zov::tool
