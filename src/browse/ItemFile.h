// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"

#include <functional>
#include <string>
#include <vector>

// What every manager window does with the items of its collection file, each
// in one opening of the file: stepping over deleted items, finding the first
// deleted slot, adding an item. Each kind brings its own deleted test.
namespace zov::items {

// Whether an item record is deleted, by the kind's own rule.
using DeletedTest = std::function<bool(ConstBytes record)>;

enum class Direction
{
    Forward,
    Backward,
};

// How Previous or Next moves: one item at a time in `direction`. A walk that
// wraps goes on from the last item to item 1 (or from item 1 to the last) and
// takes at most one whole turn; one that does not ends at item 1 or at the
// last item.
struct Walk
{
    Direction direction;
    bool wraps;
};

// Walks from item `from` (0 or below stands before item 1, which a wrapping
// walk backwards takes for the last item) and stops at the first item that
// is not deleted: `found` is its number and `record` its bytes. `found` is 0
// and `record` untouched when the walk met only deleted items.
Status walkToLive(const std::string& path, std::size_t recordLength, int count, int from, Walk walk,
                  const DeletedTest& isDeleted, int& found, Bytes record);

// The first deleted item among items 1 to count, 0 when there is none;
// `record`, when given, gets its bytes.
Status firstDeleted(const std::string& path, std::size_t recordLength, int count, const DeletedTest& isDeleted,
                    int& slot, std::vector<std::uint8_t>* record = nullptr);

// Adds a new item: it takes the first deleted slot among items 1 to
// header.count (no slot is reused without `isDeleted`), otherwise it is
// appended and the count raised. The record is written first and then the
// header, in the same opening of the file, all under the write lock; the
// count is the one the file holds then, whatever `header` says. A reused
// slot writes the header too only with `headerOnReuse`. A collection that already holds the most
// items, or whose count is negative, is refused and nothing is written. On
// success `header.count` and `item` hold the new values, and `replaced`,
// when given, the bytes the slot held before (for an undo; empty when they
// could not be read).
Status addItem(const std::string& path, std::size_t recordLength, ConstBytes record, Header& header,
               const DeletedTest& isDeleted, bool headerOnReuse, int& item,
               std::vector<std::uint8_t>* replaced = nullptr);

} // namespace zov::items
