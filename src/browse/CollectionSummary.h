// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/Status.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zov {

// The collection at a glance, as the Summary window and zovaria-tool's
// summary show it. Deleted items and fields never written count nowhere; a
// value that cannot be read (a date that is no date, a list position beyond
// its list) is counted as unreadable. Texts are as stored, in the
// collection's encoding; money is an amount x 10 000.
struct CollectionSummary
{
    // A list field: how many items hold each entry, most first.
    struct Entry
    {
        std::string name;
        int count = 0;
        std::int64_t worth = 0; // the kind's current values of those items
    };
    struct ListFigures
    {
        std::string caption;
        std::vector<Entry> entries; // the entries no item holds are left out
        int none = 0;               // items that chose no entry, as a new item has it
        int unreadable = 0;
    };
    // A date field that tells when items came.
    struct DateFigures
    {
        std::string caption;
        int readable = 0;
        int unreadable = 0;
        double oldest = 0; // day serials, when readable > 0
        double newest = 0;
        std::map<int, int> perYear;
    };
    // A main text field's most frequent values, trimmed, case folded.
    struct Value
    {
        std::string text; // as the first item that holds it spells it
        int count = 0;
        int item = 0; // that first item
    };
    struct FrequentFigures
    {
        std::string caption;
        std::vector<Value> top; // at most topSize, most first, then by text
        int distinct = 0;
    };
    struct ValuedItem
    {
        int item = 0;
        std::int64_t worth = 0;
        std::string label; // the item's first two texts
    };
    static constexpr std::size_t topSize = 10;

    int itemCount = 0; // what the header counts
    int live = 0;
    int deleted = 0;
    bool loans = false; // the kind lends items
    int onLoan = 0;
    int overdue = 0;    // on loan and due back before today
    bool money = false; // the kind keeps what was paid and what items are worth
    std::int64_t paid = 0;
    std::int64_t worth = 0;
    std::int64_t gain() const { return worth - paid; }
    std::vector<DateFigures> dates;
    std::vector<ListFigures> lists;
    std::vector<FrequentFigures> frequent;
    std::vector<ValuedItem> mostValued; // at most topSize, the highest first; items worth nothing left out
};

// The figures of a collection, in one read of its file. `today` is a day
// serial: loans due before it are overdue. What cannot be read is told; the
// figures then hold the items before it.
Status summarize(const TableKind& kind, const std::string& path, const ShowStyle& style, double today,
                 CollectionSummary& out);

} // namespace zov
