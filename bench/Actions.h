// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fixture.h"
#include "browse/ItemFile.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "search/SearchScan.h"
#include "sort/SortEngine.h"

#include <functional>

// The actions every kind's benchmarks time on its full collection, with the
// ratios to the raw costs of the same file; the actions that write add the
// ratio to the raw cost of what they must read and write (MustWrite.h),
// timed after each run of the action.
namespace bench {

// A fresh copy of the collection under another name in its folder, synced
// before any clock starts.
std::string scratchCopy(benchmark::State& state, const Collection& c, const std::string& name);

// The sort of a fresh copy of the collection's first 32 765 items (a sort
// takes one fewer than a collection holds): reading, compaction, the key
// passes, writing and syncing the new file, deleting the backup.
void sortCollection(benchmark::State& state, const Collection& c,
                    const std::function<zov::SortJob(const std::string& path)>& job);

// A search that goes through every item and finds nothing, with the window's
// progress line formatted for each.
void searchFindingNothing(benchmark::State& state, const Collection& c, const zov::search::ItemPredicate& matches);

// Adding an item when no deleted slot is free: every item is read before the
// new one is appended. A copy one short of full, with every deleted slot
// taken, is put back between iterations outside the timing.
void addWithoutFreeSlot(benchmark::State& state, const Collection& c, const zov::items::DeletedTest& isDeleted,
                        zov::ConstBytes added, bool headerOnReuse);

// The whole collection printed to a list file: spooled into pages of a Letter
// page in 10-point type, then the list file written from the spool.
void listFile(benchmark::State& state, const Collection& c, const zov::ListKind& kind);

// The kind's export of every item.
void exportAll(benchmark::State& state, const Collection& c, const zov::ExportKind& kind);

// zovaria-tool's export of the collection to a new file in `format` (csv,
// csv-header, json), through the tool's own entry point in this process.
void exportWithTool(benchmark::State& state, const Collection& c, const std::string& format);

} // namespace bench
