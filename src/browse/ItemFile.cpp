// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemFile.h"

#include "collection/WriteLock.h"

#include <algorithm>

namespace zov::items {

// Steps over deleted items and fills deleted slots in a collection file whose items are numbered
// from 1. walkToLive and firstDeleted look at records through a reader's view and copy out only
// the one they stop at; addItem takes its slot from firstDeleted, or the one after the last item,
// and then writes. A failed open, read or write ends the call with its Status.
Status walkToLive(const std::string& path, std::size_t recordLength, int count, int from, Walk walk,
                  const DeletedTest& isDeleted, int& found, Bytes record)
{
    found = 0;
    if (count <= 0)
        return {};
    const bool forward = walk.direction == Direction::Forward;
    // A wrapping walk takes one whole turn at most; the others stop at the end.
    int steps = count;
    // With 10 items, forward from 7 leaves 3 steps (8, 9, 10) and backward from 4 leaves 3 (3, 2,
    // 1). Backward from 15 is first brought down to 11, which gives all 10; from 0 it gives -1,
    // and the loop does not run.
    if (!walk.wraps)
        steps = forward ? count - std::max(from, 0) : std::min(from, count + 1) - 1;
    CollectionReader reader;
    if (steps > 0) {
        if (Status s = reader.open(path, recordLength); !s)
            return s;
    }
    ConstBytes candidate;
    // A wrapping walk comes to its starting item last: forward from 3 of 5 it views 4, 5, 1, 2, 3.
    // So when that item is the only live one, it is found again.
    for (int n = from; steps-- > 0;) {
        if (forward)
            n = n >= count ? 1 : std::max(n, 0) + 1;
        else
            n = n > 1 && n <= count ? n - 1 : count;
        if (Status s = reader.view(n, candidate); !s)
            return s;
        if (!isDeleted(candidate)) {
            std::copy_n(candidate.begin(), std::min(record.size(), candidate.size()), record.begin());
            found = n;
            return {};
        }
    }
    return {};
}

Status firstDeleted(const std::string& path, std::size_t recordLength, int count, const DeletedTest& isDeleted,
                    int& slot, std::vector<std::uint8_t>* record)
{
    slot = 0;
    // An empty test cannot be called, so it counts as no deleted items, and addItem then appends.
    if (count <= 0 || !isDeleted)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, recordLength); !s)
        return s;
    ConstBytes buffer;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, buffer); !s)
            return s;
        if (isDeleted(buffer)) {
            slot = n;
            if (record)
                record->assign(buffer.begin(), buffer.end());
            return {};
        }
    }
    return {};
}

Status addItem(const std::string& path, std::size_t recordLength, ConstBytes record, Header& result,
               const DeletedTest& isDeleted, bool headerOnReuse, int& item, std::vector<std::uint8_t>* replaced)
{
    // The slot and the count come from the file as it is under the lock:
    // another program may have added items since the window read the header.
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    Header header = result;
    // A file that cannot be read is not written either, and the write says why.
    if (Header onDisk; collection::exists(path) && collection::readHeader(path, recordLength, onDisk))
        header.count = onDisk.count;
    if (header.count < 0) {
        return Status::failure("The collection file \"" + path + "\" is damaged: its header gives " +
                               std::to_string(header.count) + " items. Nothing was written.");
    }
    int slot = 0;
    std::vector<std::uint8_t> held;
    if (Status s = firstDeleted(path, recordLength, header.count, isDeleted, slot, replaced ? &held : nullptr); !s)
        return s;
    Header next = header;
    if (slot == 0) {
        if (header.count >= maxItems) {
            return Status::failure("The collection \"" + path + "\" is full: it already holds " +
                                   std::to_string(maxItems) + " items, the most a collection can hold. " +
                                   "The new item was not written.");
        }
        slot = header.count + 1;
        next.count = static_cast<std::int16_t>(slot);
        // What lies beyond the count (zero bytes, or nothing at all) is put
        // back by an undo; when it cannot be read the write goes on without
        // it, and says so by leaving `replaced` empty.
        if (replaced) {
            held.assign(recordLength, 0);
            if (collection::exists(path) && !collection::readItem(path, recordLength, slot, held))
                held.clear();
        }
    }
    const bool withHeader = headerOnReuse || next.count != header.count;
    if (Status s = collection::writeItem(path, recordLength, slot, record, withHeader ? &next : nullptr); !s)
        return s;
    result = next;
    item = slot;
    if (replaced)
        *replaced = std::move(held);
    return {};
}

} // namespace zov::items
