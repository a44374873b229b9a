// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileLoad.h"

#include "collection/StoredText.h"
#include "collection/WriteLock.h"
#include "kinds/mediafiles/FolderScan.h"
#include "kinds/mediafiles/WorkerPool.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace zov::mediafiles {
namespace {

constexpr std::size_t L = MediaFileRecord::length;

// The names a Load compares with: the collection's and those it adds,
// without their trailing blanks. Open addressing over views of names held
// elsewhere, sized once: a Load may meet tens of thousands of names, and a
// node or a string for each would cost more than the listing.
class NameSet
{
public:
    explicit NameSet(std::size_t most)
    {
        std::size_t size = 16;
        while (size < 2 * most)
            size *= 2;
        slots_.assign(size, {});
        mask_ = size - 1;
    }

    bool contains(std::string_view name) const
    {
        if (name.empty())
            return hasEmpty_;
        for (std::size_t i = std::hash<std::string_view>{}(name)&mask_;; i = (i + 1) & mask_) {
            if (slots_[i].data() == nullptr)
                return false;
            if (slots_[i] == name)
                return true;
        }
    }

    // The view must stay valid as long as the set.
    void insert(std::string_view name)
    {
        if (name.empty()) {
            hasEmpty_ = true;
            return;
        }
        std::size_t i = std::hash<std::string_view>{}(name)&mask_;
        for (; slots_[i].data() != nullptr; i = (i + 1) & mask_) {
            if (slots_[i] == name)
                return;
        }
        slots_[i] = name;
    }

private:
    std::vector<std::string_view> slots_; // a view without data is a free slot
    std::size_t mask_ = 0;
    bool hasEmpty_ = false;
};

// A name of the file system as a collection stores it, and whether a
// character of it became "?": one Windows-1252 cannot hold, or a byte of a
// name that is no UTF-8.
std::string stored(std::string_view utf8, TextEncoding encoding, bool& inexact)
{
    std::size_t unheld = 0;
    std::string text = zov::stored::fromUtf8(utf8, encoding, unheld);
    inexact = unheld > 0;
    return text;
}

// A text cut to a field whole characters at a time, as setText then stores it.
std::string_view fitted(std::string_view text, const Field& field, TextEncoding encoding)
{
    return text.substr(0, zov::stored::fittingLength(text, field.width, encoding));
}

std::string_view storedName(ConstBytes record)
{
    return trimRight(textView(record, FileName));
}

// A description as the item stores it: one line, what the codec cannot hold
// as "?", cut to the field by setText.
std::string storedDescription(std::string_view utf8, TextEncoding encoding, bool& inexact)
{
    std::string text = stored(utf8, encoding, inexact);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    }
    return std::string(trim(text));
}

// The header and, for items 1 to count, the file-name field (and with
// `paths` the path field after it), in one opening. A collection that has no
// file yet has no items.
Status readNames(const std::string& path, bool paths, Header& header, std::vector<std::uint8_t>& names)
{
    if (!collection::exists(path))
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, L); !s)
        return s;
    ConstBytes record;
    if (Status s = reader.view(0, record); !s)
        return s;
    header.count = readInt16(record.data());
    header.revision = readInt16(record.data() + 2);
    header.stamp.assign(reinterpret_cast<const char*>(record.data() + 4), 8);
    if (header.count < 0) {
        return Status::failure("The collection file \"" + path + "\" is damaged: its header gives " +
                               std::to_string(header.count) + " items. Nothing was loaded.");
    }
    // The path field follows the name: both are one run of the record.
    const std::size_t width = paths ? FileName.width + Path.width : FileName.width;
    names.resize(static_cast<std::size_t>(header.count) * width);
    for (int n = 1; n <= header.count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        const auto field = record.subspan(FileName.offset, width);
        std::copy(field.begin(), field.end(), names.begin() + static_cast<std::ptrdiff_t>((n - 1) * width));
    }
    return {};
}

// What tells one file from another: its name alone, or with sub-folders its
// folder too ("/music/a" and "b" against "/music" and "a/b": a NUL cannot
// be in either).
std::string folderAndName(std::string_view folder, std::string_view name)
{
    std::string key;
    key.reserve(folder.size() + 1 + name.size());
    key.append(folder).push_back('\0');
    key.append(name);
    return key;
}

double sizeOf(const std::string& file)
{
    struct stat st
    {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
}

} // namespace

Status loadFolder(const std::string& path, const LoadScan& scan, const SubKind& kind, std::string_view stamp,
                  const LoadHooks& hooks, LoadOutcome& outcome)
{
    outcome = LoadOutcome{};
    // The names are read and the new items appended after the count under
    // one lock: a file another program adds meanwhile is neither lost nor
    // loaded twice.
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    const bool byFolder = scan.subFolders;
    Header header{0, revisionFor(revision, scan.encoding), fixedWidth(stamp, 8)};
    std::vector<std::uint8_t> storedNames;
    if (Status s = readNames(path, byFolder, header, storedNames); !s)
        return s;
    outcome.header = header;
    // The names are stored as the collection stores its text, which its header tells.
    const TextEncoding encoding = encodingOf(revision, header.revision);

    // Each pattern's files in the order the file system lists them, pattern
    // after pattern: a folder of GIF pictures alone is loaded as well as one
    // that holds JPEG files too.
    folderscan::Tree tree;
    const std::vector<std::string> patterns = folderscan::filterPatterns(loadDialogFilter(kind), scan.filterIndex);
    if (Status s = folderscan::listTree(scan.folder, patterns, scan.subFolders, tree); !s)
        return s;
    std::size_t listed = 0;
    for (const std::vector<folderscan::Tree::File>& files : tree.byPattern)
        listed += files.size();
    outcome.unreadFolders = tree.unread;
    outcome.noFile = listed == 0 && kind.noFileIsError;
    if (outcome.noFile)
        return {};

    struct Folder
    {
        std::string text; // as stored
        bool inexact = false;
        bool counted = false; // among the inexact folders of the outcome
    };
    std::vector<Folder> folders(tree.folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        folders[i].text = stored(tree.folders[i], encoding, folders[i].inexact);

    const int count = header.count;
    NameSet known(static_cast<std::size_t>(count) + listed);
    // With sub-folders the keys are made here; reserved once, so that the views stay put.
    std::vector<std::string> keys;
    if (byFolder)
        keys.reserve(static_cast<std::size_t>(count) + listed);
    const std::size_t width = byFolder ? FileName.width + Path.width : FileName.width;
    for (int n = 0; n < count; ++n) {
        const auto* item = reinterpret_cast<const char*>(storedNames.data()) + static_cast<std::size_t>(n) * width;
        const std::string_view name = trimRight(std::string_view(item, FileName.width));
        if (byFolder)
            known.insert(
                keys.emplace_back(folderAndName(trimRight(std::string_view(item + FileName.width, Path.width)), name)));
        else
            known.insert(name);
    }
    // Room for every file: the names of the items added are views into it.
    std::vector<std::uint8_t> added;
    added.reserve(listed * L);
    // The files added wait in batches for their sizes and descriptions, which
    // a few threads read at once: the file's bytes are quickly read, its tags
    // less quickly parsed. The progress goes on batch by batch.
    struct Pending
    {
        std::size_t record; // into `added`
        std::string onDisk;
        double size = 0;
        std::string description;
        bool inexact = false;
    };
    constexpr std::size_t batch = 256;
    std::vector<Pending> pending;
    std::optional<WorkerPool> workers; // started by the first file added
    auto readPending = [&] {
        if (pending.empty())
            return;
        if (!workers)
            workers.emplace(WorkerPool::threadsHere(8));
        workers->run(pending.size(), [&](std::size_t i) {
            Pending& p = pending[i];
            p.size = sizeOf(p.onDisk);
            if (hooks.describe) {
                try {
                    p.description = storedDescription(hooks.describe(p.onDisk), encoding, p.inexact);
                } catch (...) {
                    p.description.clear(); // what cannot be read tells nothing
                }
            }
        });
        for (const Pending& p : pending) {
            const Bytes record(added.data() + p.record * L, L);
            setDouble(record, FileSize, p.size);
            setText(record, Description, fitted(p.description, Description, encoding));
            outcome.inexactDescriptions += p.inexact ? 1 : 0;
        }
        pending.clear();
    };
    for (const std::vector<folderscan::Tree::File>& files : tree.byPattern) {
        for (const folderscan::Tree::File& file : files) {
            Folder& folder = folders[file.folder];
            bool inexact = false;
            const std::string name = stored(file.name, encoding, inexact);
            if (outcome.listed++ == 0 && hooks.firstFile)
                hooks.firstFile();
            if (hooks.file)
                hooks.file(name);
            // The whole name is compared with the stored ones, which are cut:
            // a name longer than the field is never found and comes in again.
            const std::string key = byFolder ? folderAndName(folder.text, name) : std::string();
            if (known.contains(byFolder ? std::string_view(key) : std::string_view(name)))
                continue;
            // A folder cut to the field would name another folder, or none.
            if (folder.text.size() > Path.width) {
                ++outcome.longFolders;
                continue;
            }
            if (count + outcome.added >= maxItems) {
                ++outcome.leftOut;
                continue;
            }
            const MediaFileRecord record = loadedRecord(fitted(name, FileName, encoding), folder.text);
            added.insert(added.end(), record.bytes.begin(), record.bytes.end());
            const std::string_view addedName = storedName(ConstBytes(added.data() + added.size() - L, L));
            if (byFolder)
                known.insert(keys.emplace_back(folderAndName(folder.text, addedName)));
            else
                known.insert(addedName);
            const std::string& onDisk = tree.folders[file.folder];
            pending.push_back({static_cast<std::size_t>(outcome.added),
                               onDisk + (onDisk == "/" ? "" : "/") + file.name,
                               0,
                               {},
                               false});
            if (pending.size() == batch)
                readPending();
            ++outcome.added;
            outcome.inexact += inexact ? 1 : 0;
            if (folder.inexact && !folder.counted) {
                folder.counted = true;
                ++outcome.inexactFolders;
            }
        }
    }
    readPending();
    if (outcome.added == 0)
        return {};

    Header after{static_cast<std::int16_t>(count + outcome.added), header.revision, fixedWidth(stamp, 8)};
    if (Status s = collection::writeItems(path, L, count + 1, std::move(added), &after); !s)
        return s;
    outcome.header = after;
    return {};
}

} // namespace zov::mediafiles
