// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFields.h"
#include "collection/Status.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// What a kind gives the item list: its fields and how it tells a deleted item.
struct TableKind
{
    std::span<const ItemField> fields;
    std::size_t recordLength = 0;
    bool (*deleted)(ConstBytes record) = nullptr;
    // Reads a date as typed into a text field (the day serial); nullptr
    // where the kind keeps no such dates.
    std::optional<double> (*readDate)(std::string_view text, const ShowStyle& style) = nullptr;
};

// A filter as typed: words that must each occur in some column of a row (or
// in one of the titles its item lists, songs and the like, beyond them),
// `field:word` for a word that must occur in a named column, "two words" for
// words that must occur together. Case and accents do not count.
struct ItemFilter
{
    struct Term
    {
        std::string word;         // folded
        std::vector<int> columns; // empty: any column
    };
    std::vector<Term> terms;
    std::string unknownColumn; // a field name that names no column, as typed
};

// Items first to last; none when last < first.
struct ItemRange
{
    int first = 1;
    int last = 0;
};
// What to read again after a write that collection::changed told as (first,
// count) when `before` items were read and the header now counts `now`: the
// items it changed, then those added beyond what was read.
std::array<ItemRange, 2> itemsToReadAgain(int before, int now, int first, int count);

// Every item of a collection as rows of shown texts, one column per field
// of the kind that is a single field, after the item number. It reads the
// file in one opening, in blocks, and keeps only what it shows.
class ItemTable
{
public:
    explicit ItemTable(TableKind kind, ShowStyle style = {});

    // Reads the whole collection. What cannot be read is left out and told
    // in one message naming the file; the rows read before it stay.
    Status load(const std::string& path);
    // Reads again the items a write changed (collection::changed's count:
    // everyItem for the whole file) and the item count.
    Status reload(const std::string& path, int first, int count);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(captions_.size()); }
    const std::string& caption(int column) const { return captions_[static_cast<std::size_t>(column)]; }
    // The field a column shows; nullptr for the item number.
    const ItemField* field(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    // The text of a cell, in the collection's encoding (encoding()).
    std::string_view text(int row, int column) const;
    int item(int row) const { return row + 1; }
    bool deleted(int row) const { return rows_[static_cast<std::size_t>(row)].deleted; }
    // The items the header counts, whether or not the file holds them.
    int itemCount() const { return count_; }
    int liveCount() const;

    TextEncoding encoding() const { return style_.encoding; }

    // The filter of a typed text (in encoding()); column names are matched by
    // caption, ignoring case, accents, blanks and punctuation, else by the
    // start of a caption, else by one of its words.
    ItemFilter filter(std::string_view typed) const;
    // The rows that pass, in item order.
    std::vector<int> match(const ItemFilter& filter, bool withDeleted) const;
    // Orders rows by a column, in place; ties keep their order.
    void order(std::vector<int>& rows, int column, bool descending) const;

private:
    struct Row
    {
        bool deleted = false;
        std::string text;                 // the cells, each ended by a unit separator
        std::string fold;                 // the same folded
        std::vector<std::uint16_t> cells; // where each cell starts in text, then in fold
        std::string lists;                // the titles of the kind's lists (songs...), folded
    };
    void fill(Row& row, int item, ConstBytes record);
    Status readItems(const std::string& path, int first, int last);
    std::string_view foldedCell(const Row& row, int column) const;
    bool passes(const Row& row, const ItemFilter::Term& term) const;

    TableKind kind_;
    ShowStyle style_;
    std::vector<const ItemField*> columns_; // nullptr for the item number
    std::vector<const ItemField*> lists_;   // the fields of many slots, found by a filter word
    std::vector<std::string> captions_;
    std::vector<Row> rows_;
    std::vector<double> numbers_; // row-major, for the columns that order by number
    int count_ = 0;
};

} // namespace zov
