/*
 * Adds a folder's files to a collection file, leaving out names it already holds. loadFolder first
 * gathers the header and the stored names, then lists the folder once for each filter pattern and
 * builds records for the new names in memory. One call at the end writes them together with the
 * new header, so a failure before that leaves the collection file as it was.
 */
#include "managers/mediafiles/MediaFileLoad.h"

#include "managers/mediafiles/FolderScan.h"

#include <unordered_set>
#include <vector>

namespace zov::mediafiles {
namespace {

constexpr std::size_t L = MediaFileRecord::length;

// The header and the file names of items 1 to count, in one opening. A
// collection that has no file yet has no items.
Status readNames(const std::string& path, Header& header, std::unordered_set<std::string>& names)
{
    if (!collection::exists(path))
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, L); !s)
        return s;
    ConstBytes record;
    if (Status s = reader.view(0, record); !s)
        return s;
    // Item 0 is the header: the count in bytes 0 and 1, the revision in bytes 2 and 3, and the
    // stamp in the eight bytes from 4.
    header.count = readInt16(record.data());
    header.revision = readInt16(record.data() + 2);
    header.stamp.assign(reinterpret_cast<const char*>(record.data() + 4), 8);
    // The count is signed. A negative one would turn into a huge size in the reserve below.
    if (header.count < 0) {
        return Status::failure("The collection file \"" + path + "\" is damaged: its header gives " +
                               std::to_string(header.count) + " items. Nothing was loaded.");
    }
    names.reserve(static_cast<std::size_t>(header.count));
    for (int n = 1; n <= header.count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        // Stored without trailing spaces, so that a padded field still equals the plain name from
        // the folder listing.
        names.emplace(trimRight(textView(record, FileName)));
    }
    return {};
}

} // namespace

Status loadFolder(const std::string& path, const std::string& folder, const SubKind& kind, std::string_view stamp,
                  const LoadHooks& hooks, LoadOutcome& outcome)
{
    outcome = LoadOutcome{};
    // These values stand when there is no collection file yet; otherwise readNames replaces all
    // three.
    Header header{0, revision, fixedWidth(stamp, 8)};
    std::unordered_set<std::string> known;
    if (Status s = readNames(path, header, known); !s)
        return s;
    outcome.header = header;

    const int count = header.count;
    std::vector<std::uint8_t> added;
    std::vector<std::string> names;
    const std::vector<std::string> patterns = folderscan::filterPatterns(kind.loadFilter);
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        if (Status s = folderscan::listFiles(folder, patterns[p], names); !s)
            return s;
        if (names.empty()) {
            // An empty listing ends the whole loop, and later patterns are not tried. Only an
            // empty first one can set noFile.
            outcome.noFile = p == 0 && kind.noFileIsError;
            break;
        }
        for (const std::string& name : names) {
            if (outcome.listed++ == 0 && hooks.firstFile)
                hooks.firstFile();
            if (hooks.file)
                hooks.file(name);
            // The whole name is compared with the stored ones, which are cut:
            // a name longer than the field is never found and comes in again.
            if (known.contains(name))
                continue;
            // The loop goes on past the limit so that leftOut counts every new name that found no
            // room.
            if (count + outcome.added >= maxItems) {
                ++outcome.leftOut;
                continue;
            }
            const MediaFileRecord record = loadedRecord(name, folder);
            added.insert(added.end(), record.bytes.begin(), record.bytes.end());
            // Remembered at once, so a file matched by two patterns comes in once if its name fits
            // the field.
            known.emplace(trimRight(textView(record.span(), FileName)));
            ++outcome.added;
        }
    }
    // With nothing to add the file is not written, and it keeps its old revision and stamp.
    if (outcome.noFile || outcome.added == 0)
        return {};

    // With 12 items stored and 3 added, the new ones become items 13 to 15 and the header says 15.
    Header after{static_cast<std::int16_t>(count + outcome.added), revision, fixedWidth(stamp, 8)};
    if (Status s = collection::writeItems(path, L, count + 1, added, &after); !s)
        return s;
    outcome.header = after;
    return {};
}

} // namespace zov::mediafiles
