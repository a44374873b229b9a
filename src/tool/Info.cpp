// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Fields.h"
#include "tool/Commands.h"
#include "tool/Text.h"

namespace zov::tool {
namespace {

// Prints a block of facts about each collection file: what the header says, how many records are
// deleted, and whether the file's length agrees with the item count. Files are handled one by one;
// one that cannot be opened or read is told as a failure and passed over, the rest are still
// shown, and the exit status stays Failed.
std::string lengthText(const Collection& c)
{
    std::string text = std::to_string(c.size) + " bytes";
    const std::optional<std::uint64_t> wanted = lengthForCount(c);
    if (!wanted)
        return text + ", which a negative item count cannot agree with";
    if (c.size == *wanted)
        return text + ", agrees with the item count";
    const std::string need = " than the " + std::to_string(*wanted) + " that the item count needs";
    // The sizes are unsigned, so the smaller is always taken from the larger: 900 bytes against
    // 1000 wanted reads as 100 fewer, not as a huge number.
    if (c.size < *wanted)
        return text + ", disagrees with the item count: " + std::to_string(*wanted - c.size) + " fewer" + need;
    return text + ", disagrees with the item count: " + std::to_string(c.size - *wanted) + " more" + need;
}

void row(Output& out, std::string_view label, const std::string& value)
{
    std::string line = "  ";
    line += label;
    line += ':';
    // Pads to one column for all values. The longest labels have 13 letters, 16 with the indent
    // and colon; a label above 16 letters would be cut.
    line.resize(19, ' ');
    out.line(line + value);
}

} // namespace

int info(const std::vector<std::string>& files, Streams io)
{
    int status = Done;
    bool first = true;
    for (const std::string& path : files) {
        Collection c;
        if (!openCollection(path, c, io.err)) {
            status = Failed;
            continue;
        }
        const std::size_t L = c.kind->info->recordLength;
        int deleted = 0;
        if (c.header.count > 0) {
            CollectionReader reader;
            Status s = reader.open(path, L);
            ConstBytes record;
            // Every record is looked at before the first line is printed, so a read that fails
            // midway leaves no half block behind.
            for (int n = 1; s && n <= c.header.count; ++n) {
                s = reader.view(n, record);
                if (s && isDeleted(*c.kind, record))
                    ++deleted;
            }
            if (!s) {
                fail(io.err, s);
                status = Failed;
                continue;
            }
        }
        if (!first)
            io.out.line("");
        // Set only once a file gets its block, so skipped files leave no stray blank line.
        first = false;
        const int count = c.header.count;
        io.out.line(path);
        row(io.out, "kind", std::string(c.kind->name) + " collection (." + std::string(c.kind->info->ending) + ")");
        row(io.out, "record length", std::to_string(L) + " bytes");
        row(io.out, "item count", std::to_string(count) + (count < 0 ? " (negative: the header is damaged)" : ""));
        row(io.out, "revision", std::to_string(c.header.revision) + revisionNote(*c.kind, c.header.revision));
        row(io.out, "version stamp", "\"" + printable(trimRight(c.header.stamp), c.encoding) + "\"");
        // A count of 10 with 3 deleted gives 7; a negative count gives 0 here.
        row(io.out, "live items", std::to_string(count > 0 ? count - deleted : 0));
        row(io.out, "deleted items", std::to_string(deleted));
        row(io.out, "file length", lengthText(c));
    }
    if (Status s = io.out.flush(); !s) {
        fail(io.err, s);
        return Failed;
    }
    return status;
}

} // namespace zov::tool
