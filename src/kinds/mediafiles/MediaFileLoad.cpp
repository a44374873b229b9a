// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileLoad.h"

#include "collection/Cp1252.h"
#include "kinds/mediafiles/FolderScan.h"

#include <algorithm>
#include <functional>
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
// character of it became "?".
std::string stored(std::string_view utf8, bool& inexact)
{
    std::size_t unheld = 0;
    std::string text = cp1252::fromUtf8(utf8, unheld);
    inexact = unheld > 0;
    return text;
}

std::string_view storedName(ConstBytes record)
{
    return trimRight(textView(record, FileName));
}

// The header and the file-name fields of items 1 to count, in one opening. A
// collection that has no file yet has no items.
Status readNames(const std::string& path, Header& header, std::vector<std::uint8_t>& names)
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
    names.resize(static_cast<std::size_t>(header.count) * FileName.width);
    for (int n = 1; n <= header.count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        const auto field = record.subspan(FileName.offset, FileName.width);
        std::copy(field.begin(), field.end(), names.begin() + static_cast<std::ptrdiff_t>((n - 1) * FileName.width));
    }
    return {};
}

} // namespace

Status loadFolder(const std::string& path, const std::string& folder, const SubKind& kind, std::string_view stamp,
                  const LoadHooks& hooks, LoadOutcome& outcome)
{
    outcome = LoadOutcome{};
    Header header{0, revision, fixedWidth(stamp, 8)};
    std::vector<std::uint8_t> storedNames;
    if (Status s = readNames(path, header, storedNames); !s)
        return s;
    outcome.header = header;

    // Each pattern's files in the order the file system lists them, pattern
    // after pattern: a folder of GIF pictures alone is loaded as well as one
    // that holds JPEG files too.
    std::vector<std::vector<std::string>> lists;
    std::size_t listed = 0;
    for (const std::string& pattern : folderscan::filterPatterns(kind.loadFilter)) {
        std::vector<std::string> names;
        if (Status s = folderscan::listFiles(folder, pattern, names); !s)
            return s;
        listed += names.size();
        lists.push_back(std::move(names));
    }
    outcome.noFile = listed == 0 && kind.noFileIsError;
    if (outcome.noFile)
        return {};

    const int count = header.count;
    NameSet known(static_cast<std::size_t>(count) + listed);
    for (int n = 0; n < count; ++n)
        known.insert(trimRight(std::string_view(reinterpret_cast<const char*>(storedNames.data()) +
                                                    static_cast<std::size_t>(n) * FileName.width,
                                                FileName.width)));
    bool folderInexact = false;
    const std::string storedFolder = stored(folder, folderInexact);
    // Room for every file: the names of the items added are views into it.
    std::vector<std::uint8_t> added;
    added.reserve(listed * L);
    for (const std::vector<std::string>& names : lists) {
        for (const std::string& listedName : names) {
            bool inexact = false;
            const std::string name = stored(listedName, inexact);
            if (outcome.listed++ == 0 && hooks.firstFile)
                hooks.firstFile();
            if (hooks.file)
                hooks.file(name);
            // The whole name is compared with the stored ones, which are cut:
            // a name longer than the field is never found and comes in again.
            if (known.contains(name))
                continue;
            if (count + outcome.added >= maxItems) {
                ++outcome.leftOut;
                continue;
            }
            const MediaFileRecord record = loadedRecord(name, storedFolder);
            added.insert(added.end(), record.bytes.begin(), record.bytes.end());
            known.insert(storedName(ConstBytes(added.data() + added.size() - L, L)));
            ++outcome.added;
            outcome.inexact += inexact ? 1 : 0;
        }
    }
    if (outcome.added == 0)
        return {};
    outcome.inexactFolder = folderInexact;

    Header after{static_cast<std::int16_t>(count + outcome.added), revision, fixedWidth(stamp, 8)};
    if (Status s = collection::writeItems(path, L, count + 1, std::move(added), &after); !s)
        return s;
    outcome.header = after;
    return {};
}

} // namespace zov::mediafiles
