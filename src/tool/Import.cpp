// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/WriteLock.h"
#include "import/ImportPlan.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "tool/Commands.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace zov::tool {
namespace {

// Imports the rows of a source file into a collection, new or existing: it settles the header,
// maps columns to fields, plans the items, and reports on the rows. A dry run and a real one share
// the mapping and options, then part: the dry run plans in memory and shows each item, while the
// real one takes the write lock, reads the header again and writes as it plans. The header in the
// local collection is what ties the steps together, giving the item count, the revision and
// through it the text encoding, so a step that needs these must follow the last read.
const imports::ImportKind& importKindOf(Kind kind)
{
    switch (kind) {
    case Kind::Music:
        return music::importKind;
    case Kind::Video:
        return video::importKind;
    case Kind::Comics:
        return comics::importKind;
    case Kind::Software:
        return software::importKind;
    case Kind::Books:
        return books::importKind;
    case Kind::CompParts:
        return compparts::importKind;
    default:
        return mediafiles::importKind;
    }
}

// "Artist: The Beatles; Album Title: Abbey Road; Song List: 17 entries"
std::string describe(const imports::ImportKind& kind, const imports::Mapping& mapping, ConstBytes record,
                     const ShowStyle& style)
{
    std::string out;
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        const bool mapped = std::any_of(mapping.begin(), mapping.end(),
                                        [&](imports::Target t) { return t.field == static_cast<int>(f); });
        if (!mapped)
            continue;
        const ItemField& field = kind.fields[f];
        if (!out.empty())
            out += "; ";
        out += std::string(field.caption()) + ": ";
        if (field.count == 1) {
            out += stored::toUtf8(shownText(field, record, style), style.encoding);
            continue;
        }
        int written = 0;
        for (int e = 0; e < field.count; ++e)
            written += record[field.field.element(static_cast<std::size_t>(e)).offset] > ' ';
        // An array field is summed up, not spelled out: a slot counts when its first byte is above
        // a blank, so one that starts with a NUL or a blank is no entry.
        out += std::to_string(written) + (written == 1 ? " entry" : " entries");
    }
    return out;
}

int importInto(const ImportRequest& request, Streams io)
{
    const std::string& path = request.collection;
    Collection c;
    c.path = path;
    c.kind = toolKindForPath(path);
    struct stat st
    {};
    // Only ENOENT means a new collection. An ending of no known kind, or a stat that fails in
    // another way, goes to openCollection, which tells the failure; past that branch c.kind is
    // never null.
    bool missing = c.kind && ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
    if (missing) {
        // A collection that does not exist yet is made by the import, as a
        // window makes one for a new name.
        const TextEncoding encoding = request.unicode ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        // The count of 0 makes the first imported item number 1. The chosen encoding lives on only
        // in the revision, from which encodingOf reads it back further down.
        c.header =
            Header{0, revisionFor(importKindOf(c.kind->info->kind).revision, encoding), fixedWidth(programStamp(), 8)};
    } else if (!openCollection(path, c, io.err)) {
        return Failed;
    }
    if (revisionRefused(*c.kind, c.header.revision)) {
        fail(io.err, path,
             "format revision " + std::to_string(c.header.revision) +
                 ": the music window refuses a file of revision 4 or lower, and nothing is imported into it");
        return Failed;
    }
    // New items are numbered on from this count, so a negative one gives nothing to build on.
    if (c.header.count < 0) {
        fail(io.err, path,
             "its header gives " + std::to_string(c.header.count) + " items; nothing is imported into it");
        return Failed;
    }
    // A dry run goes on here, as it writes nothing to the file.
    if (!missing && !request.dryRun && refusedAsForeign(c, io.err))
        return Failed;
    const imports::ImportKind& kind = importKindOf(c.kind->info->kind);

    imports::Source source;
    if (Status s = imports::readSource(request.file, request.format, source); !s) {
        fail(io.err, s);
        return Failed;
    }
    if (Status s = imports::suits(kind, source); !s) {
        fail(io.err, s);
        return Failed;
    }
    imports::Mapping mapping = imports::automaticMapping(kind, source);
    // The maps are laid over the automatic mapping in the order given, so when two name the same
    // column or the same field, the later one wins.
    for (const auto& [column, field] : request.maps) {
        const std::optional<std::size_t> col = imports::columnByName(source, column);
        if (!col) {
            fail(io.err, request.file, "--map " + column + "=" + field + ": the file has no column \"" + column + "\"");
            return Failed;
        }
        const std::optional<imports::Target> target = imports::targetByName(kind, field);
        if (!target) {
            fail(io.err, request.file,
                 "--map " + column + "=" + field + ": a " + std::string(kind.name) + " item has no field \"" + field +
                     "\"");
            return Failed;
        }
        // A field takes one column: the one named here.
        for (imports::Target& t : mapping) {
            // If column A was matched to a field and --map gives that field to column B, A is
            // reset. Slots 3 and 4 of one array field can come from two columns, but an element
            // below 0 clashes with every slot of its field. A target that leaves its column out
            // takes nothing from the others.
            if (!target->leftOut() && t.field == target->field &&
                (t.element < 0 || target->element < 0 || t.element == target->element))
                t = {};
        }
        // This must come after the loop, which would otherwise reset the very target just named.
        mapping[*col] = *target;
    }

    std::vector<std::string> warnings;
    // Dates and numbers are read in the platform's forms, whatever the kind.
    SettingsNeeds needs = c.kind->needs;
    needs.dates = needs.numbers = true;
    const Settings settings = settingsFor(needs, request.settings, warnings);
    for (const std::string& w : warnings)
        warn(io.err, w);
    imports::Options options;
    options.style = showStyle(settings);
    options.cutLongTexts = request.cut;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become 2025 and 1.
    options.year = local.tm_year + 1900;
    options.month = local.tm_mon + 1;
    options.day = local.tm_mday;

    // What the plan relies on (the count, the items it must not repeat) is
    // read again under the lock that the write is made under: another
    // program may have imported meanwhile, or made the collection.
    std::optional<WriteLock> lock;
    if (!request.dryRun) {
        // The lock sits in the function's scope, not in this block, so that it is still held while
        // planAndWrite runs.
        lock.emplace(path);
        if (!*lock) {
            fail(io.err, lock->status());
            return Failed;
        }
        // If the file is there by now, its header replaces the one read or made above, and
        // clearing missing gets its items read as existing ones. If it is still not there, the new
        // header made above stands.
        if (collection::exists(path)) {
            if (refusedAsForeign(c, io.err))
                return Failed;
            if (Status s = collection::readHeader(path, kind.recordLength, c.header); !s) {
                fail(io.err, s);
                return Failed;
            }
            missing = false;
        }
    }
    imports::Existing existing;
    if (!missing) {
        if (Status s = imports::readExisting(path, kind, c.header.count, existing); !s) {
            fail(io.err, s);
            return Failed;
        }
    }
    // An import writes its items as it makes them, a chunk at a time, so a
    // full collection's records are never held together; a dry run keeps
    // them to show them.
    // The header read last says how the collection stores its text.
    options.style.encoding = encodingOf(kind.revision, c.header.revision);
    imports::Plan plan;
    Status written;
    if (request.dryRun)
        plan = imports::makePlan(kind, source, mapping, options, existing);
    else
        written = imports::planAndWrite(path, kind, c.header, programStamp(), source, mapping, options, existing, plan,
                                        &c.header);

    auto rowLine = [&](std::size_t row) {
        return request.file + ": " + std::string(source.unit) + " " + std::to_string(source.rows[row].line) + ": ";
    };
    if (request.dryRun) {
        io.out.line(request.file + ": columns:");
        for (std::size_t col = 0; col < source.columns.size(); ++col)
            io.out.line("  " + source.columns[col] + " -> " + imports::targetName(kind, mapping[col]));
        // An item can come from several rows, and its line names the first. Going through the rows
        // backwards lets the lowest win: rows 6, 5 and 4 of one item leave 4. Rows with a negative
        // item number belong to none and are passed over.
        std::vector<std::size_t> firstRow(static_cast<std::size_t>(plan.items), source.rows.size());
        for (std::size_t r = source.rows.size(); r-- > 0;) {
            if (plan.itemOfRow[r] >= 0)
                firstRow[static_cast<std::size_t>(plan.itemOfRow[r])] = r;
        }
        for (int i = 0; i < plan.kept(); ++i) {
            const std::size_t r = firstRow[static_cast<std::size_t>(i)];
            // With 120 items in the collection, i = 0 is shown as item 121.
            io.out.line(rowLine(r) + "item " + std::to_string(c.header.count + 1 + i) + ": " +
                        describe(kind, mapping, plan.record(i), options.style));
        }
    }
    for (const std::string& line : imports::rowMessages(source, plan, options.leaveOutRepeats))
        io.out.line(request.file + ": " + line);

    if (request.dryRun) {
        // Room is checked only after the items and row messages are listed, so a dry run that ends
        // in Failed has still shown its plan.
        if (const std::string problem = imports::roomProblem(path, c.header.count, plan.items); !problem.empty()) {
            fail(io.err, Status::failure(problem));
            return Failed;
        }
        io.out.line(path + ": " + std::to_string(plan.items) + (plan.items == 1 ? " item" : " items") +
                    " would be imported, " + std::to_string(plan.leftOut.size()) +
                    " left out; nothing was written (--dry-run).");
    } else {
        // A failed write is told only here, after the messages about the rows.
        if (!written) {
            fail(io.err, written);
            return Failed;
        }
        io.out.line(path + ": " + imports::closingMessage(plan.items, plan.leftOut.size()));
    }
    if (!io.out.flush())
        return Failed;
    // Rows left out give 1 even though the others were imported; a dry run returns the same status
    // for the same plan.
    return plan.leftOut.empty() ? Done : SomeLeftOut;
}

} // namespace

int importCollection(const ImportRequest& request, Streams io)
{
    // What the import makes is bounded, yet the system may have less to give.
    try {
        // An allocation that fails anywhere below unwinds importInto first, so its lock object is
        // gone before the message is written.
        return importInto(request, io);
    } catch (const std::bad_alloc&) {
        fail(io.err, request.file, "there is not enough memory to import it; nothing was imported");
        return Failed;
    }
}

} // namespace zov::tool
