// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "import/Mapping.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The rows of a source turned into the records an import appends, and the
// rows it leaves out with the reason for each.
namespace zov::imports {

struct Options
{
    // The platform's forms: the short date pattern that dates are read in,
    // the decimal point numbers may carry, the music media types of the INI file.
    ShowStyle style;
    // Today, for a date box that Write Data fills in when it is empty.
    int year = 2000, month = 1, day = 1;
    // A text longer than its field is cut to it; otherwise its row is left out.
    bool cutLongTexts = true;
    // An item the collection holds already, equal in every field a row gives,
    // is not imported again.
    bool leaveOutRepeats = true;
};

// The items a collection holds: found by their main fields as stored, then
// compared field by field through a digest of each field.
struct Existing
{
    int count = 0;
    std::unordered_multimap<std::string, int> items; // the main fields as stored -> item number
    std::size_t fieldCount = 0;
    std::vector<std::uint64_t> digests; // (item - 1) x fieldCount + field
};
// Reads items 1 to `count` in one opening; deleted items are passed over.
Status readExisting(const std::string& path, const ImportKind& kind, int count, Existing& existing);

struct LeftOut
{
    std::size_t row = 0;
    std::string reason;  // UTF-8
    bool unheld = false; // for characters the collection's encoding cannot hold
};

// An item of the file that the collection holds already.
struct Repeat
{
    std::size_t row = 0; // its first row
    int item = 0;        // the item of the collection it equals
};

struct Plan
{
    std::size_t recordLength = 0;
    int items = 0;
    std::vector<std::uint8_t> records; // items x recordLength
    std::vector<int> itemOfRow;        // per row: the item it makes or adds to (from 0), -1 when left out
    std::vector<int> slotOfRow;        // per row: the slot of a list it fills one entry a row, else -1
    std::vector<LeftOut> leftOut;      // in row order
    std::vector<std::size_t> deleted;  // rows of deleted items (a media file export has them), passed over
    std::vector<Repeat> repeats;       // in row order, whether left out or not
    // Per row: a value that did not fit its field, which was left as a new
    // item has it, or was cut or rounded to fit.
    std::map<std::size_t, std::vector<std::string>> warnings;
    // The rows kept with a field left blank for characters the collection's
    // encoding cannot hold, in row order.
    std::vector<std::size_t> unheldKept;

    // The items whose records are kept: all but those past what any collection holds.
    int kept() const { return static_cast<int>(recordLength ? records.size() / recordLength : 0); }
    ConstBytes record(int item) const
    {
        return ConstBytes(records).subspan(static_cast<std::size_t>(item) * recordLength, recordLength);
    }
};

// Whether the source suits the kind: a Tellico file must hold a collection
// of the kind's Tellico type.
Status suits(const ImportKind& kind, const Source& source);

Plan makePlan(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
              const Existing& existing);
// The same plan, its records handed to `sink` as they are made, whole items
// of about `chunkBytes` at a time, in place of being kept: the plan's
// records are then empty. Once the sink says false, the rest is let go of.
using RecordSink = std::function<bool(ConstBytes records)>;
Plan makePlan(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
              const Existing& existing, const RecordSink* sink, std::size_t chunkBytes);

// A column's value in a row as it will be stored and then shown, UTF-8; the
// value as the file gives it for a row left out.
std::string shownValue(const ImportKind& kind, const Source& source, const Plan& plan, std::size_t row,
                       std::size_t column, Target target, const ShowStyle& style);

// "12 items imported, 1 left out."
std::string closingMessage(int imported, std::size_t leftOut);
// What the plan says of its rows, in row order: "line 12: left out: ...",
// "line 12: Genre "Jazz" is none of the entries of its list; left blank",
// and the repeats that come in all the same.
std::vector<std::string> rowMessages(const Source& source, const Plan& plan, bool repeatsLeftOut);
// The first of those lines for a message box, "\n\n" before them, with how
// many more there are; empty for none.
std::string shortList(const std::vector<std::string>& lines);
// "3 warnings" (and "1 warning").
std::string counted(std::size_t n, std::string_view one, std::string_view many);

// Appends the plan's items after the items the collection holds and then
// writes the header with the new count, in one opening of the file, all or
// nothing, under the write lock: the count is the one on the disk then,
// which may be above the `header.count` the plan was made after. A plan
// larger than the collection's room writes nothing and says how many items
// would fit; so does a file that is no collection of the kind. On success
// `written` (when given) gets the header the file holds now: the new items
// are the last plan.items of its count.
Status writePlan(const std::string& path, const ImportKind& kind, const Header& header, const std::string& stamp,
                 Plan& plan, Header* written = nullptr);
// Makes the plan and writes its items as writePlan does, but as they are
// made, a chunk of about `chunkBytes` at a time: a full collection's records
// are never held together. `plan` is the plan made, its records empty; it is
// made after the count on the disk and `existing`, which the caller read
// under the lock it holds through this.
inline constexpr std::size_t importChunk = std::size_t{256} << 10;
Status planAndWrite(const std::string& path, const ImportKind& kind, const Header& header, const std::string& stamp,
                    const Source& source, const Mapping& mapping, const Options& options, const Existing& existing,
                    Plan& plan, Header* written = nullptr, std::size_t chunkBytes = importChunk);
// The message of a plan that does not fit; empty when it fits.
std::string roomProblem(const std::string& path, int count, int items);

} // namespace zov::imports
