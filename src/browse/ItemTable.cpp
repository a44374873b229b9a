// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemTable.h"

#include "collection/CollectionFile.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace zov {
namespace {

// Keeps a collection's items in memory as shown text, folded text and order numbers, so that
// filtering and sorting do not go back to the file. reload settles from the header and the file
// size how many rows there are, and readItems fills those that changed. filter turns typed text
// into terms, match picks the rows that meet them, and order sorts those row numbers. Item n
// stands in row n - 1. A row's cells are joined in one string, each closed by cellEnd.
constexpr char cellEnd = '\x1f';

// A column name as compared: folded, letters and digits only.
std::string nameKey(std::string_view name, TextEncoding encoding)
{
    // Dropping blanks lets a caption of two words be typed as one: "Due Back" gives "dueback".
    std::string out;
    for (char c : folded(name, encoding)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    }
    return out;
}

std::vector<std::string> nameWords(std::string_view caption, TextEncoding encoding)
{
    // The last word is always the one being built. A run of other characters opens only one new
    // word, and one left empty at the end is dropped: "No. of Discs" gives "no", "of" and "discs".
    std::vector<std::string> words(1);
    for (char c : folded(caption, encoding)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += c;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// The words of a typed filter: blanks part them, double quotes hold a phrase
// together, also after "field:".
std::vector<std::string> tokens(std::string_view typed)
{
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    // Set by a quote, so that "" still makes a token, though an empty one. For example,
    // artist:"van halen" live gives two tokens, `artist:van halen` and `live`; a quote left open
    // runs to the end.
    bool any = false;
    for (char c : typed) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any || !current.empty())
                out.push_back(std::move(current));
            // A moved-from string has no promised content, so it is cleared before the next token.
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.empty())
        out.push_back(std::move(current));
    return out;
}

} // namespace

std::array<ItemRange, 2> itemsToReadAgain(int before, int now, int first, int count)
{
    // Starts as an empty range, first above last, which readItems passes over. It stays so when
    // `count` is 0.
    ItemRange changed{now + 1, now};
    if (count == collection::everyItem || before == 0)
        changed = {1, now};
    else if (count > 0)
        changed = {std::max(1, first), std::min(now, first + count - 1)};
    ItemRange added;
    // New items are read even when the caller did not name them. With 10 rows before, 12 now and
    // item 3 changed, the ranges are 3 to 3 and 11 to 12; had items 11 and 12 been named, the
    // first range would cover them.
    if (before < now && (changed.first > before + 1 || changed.last < now))
        added = {before + 1, now};
    return {changed, added};
}

ItemTable::ItemTable(TableKind kind, ShowStyle style) : kind_(kind), style_(std::move(style))
{
    // Column 0 is the item number, which no field holds; a null pointer stands for it wherever
    // columns_ is used. columns_ and captions_ must grow together, as one index serves both.
    columns_.push_back(nullptr);
    captions_.emplace_back("Item");
    for (const ItemField& f : kind_.fields) {
        if (f.count != 1) {
            lists_.push_back(&f); // the song and title lists do not fit a row, but a filter finds them
            continue;
        }
        columns_.push_back(&f);
        captions_.emplace_back(f.caption());
    }
}

std::string_view ItemTable::text(int row, int column) const
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const std::size_t begin = r.cells[static_cast<std::size_t>(column)];
    // Only the starts of cells are kept; the end is found at the next cellEnd.
    const std::size_t end = r.text.find(cellEnd, begin);
    return std::string_view(r.text).substr(begin, end - begin);
}

std::string_view ItemTable::foldedCell(const Row& r, int column) const
{
    // The second half of `cells` holds the starts in the folded text. They can differ from those
    // in the shown text, since a ligature folds to two letters.
    const std::size_t begin = r.cells[columns_.size() + static_cast<std::size_t>(column)];
    const std::size_t end = r.fold.find(cellEnd, begin);
    return std::string_view(r.fold).substr(begin, end - begin);
}

int ItemTable::liveCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.deleted; }));
}

void ItemTable::fill(Row& row, int item, ConstBytes record)
{
    row.deleted = kind_.deleted(record);
    row.text.clear();
    row.fold.clear();
    row.text.reserve(256);
    row.fold.reserve(256);
    row.cells.resize(columns_.size() * 2);
    // numbers_ is one flat array, a full width of columns for each row. It must already be sized
    // for this item, which reload does before reading.
    double* numbers = numbers_.data() + static_cast<std::size_t>(item - 1) * columns_.size();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::size_t begin = row.text.size();
        row.cells[c] = static_cast<std::uint16_t>(begin);
        row.cells[columns_.size() + c] = static_cast<std::uint16_t>(row.fold.size());
        const ItemField* f = columns_[c];
        if (!f) {
            row.text += std::to_string(item);
            numbers[c] = item;
        } else {
            appendShown(row.text, *f, record, style_);
            numbers[c] = ordersByNumber(*f) ? orderNumber(*f, record) : 0;
        }
        appendFolded(row.fold, std::string_view(row.text).substr(begin), style_.encoding);
        row.text += cellEnd;
        row.fold += cellEnd;
    }
    row.lists.clear();
    std::string shown;
    for (const ItemField* f : lists_) {
        for (int i = 0; i < f->count; ++i) {
            // Each element is shown as a field of its own with a count of 1, so appendShown needs
            // to know nothing of arrays.
            const ItemField slot{f->field.element(static_cast<std::size_t>(i)), 1, f->shown, f->entries,
                                 f->styleEntries};
            shown.clear();
            appendShown(shown, slot, record, style_);
            if (shown.empty())
                continue;
            // Only the folded form is kept, as the lists are searched but not shown. The cellEnd
            // after each entry keeps a match from running from one entry into the next.
            appendFolded(row.lists, shown, style_.encoding);
            row.lists += cellEnd;
        }
    }
}

Status ItemTable::readItems(const std::string& path, int first, int last)
{
    if (first > last)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, kind_.recordLength); !s)
        return s;
    for (int item = first; item <= last; ++item) {
        ConstBytes record;
        if (Status s = reader.view(item, record); !s) {
            // The item that failed and all after it are dropped, and numbers_ is cut in step: a
            // failure at item 5 leaves 4 rows.
            rows_.resize(static_cast<std::size_t>(item - 1));
            numbers_.resize(rows_.size() * columns_.size());
            return Status::failure(s.message() + " The list shows the " + std::to_string(item - 1) +
                                   " items before it.");
        }
        fill(rows_[static_cast<std::size_t>(item - 1)], item, record);
    }
    return {};
}

Status ItemTable::load(const std::string& path)
{
    rows_.clear();
    numbers_.clear();
    count_ = 0;
    return reload(path, 1, collection::everyItem);
}

Status ItemTable::reload(const std::string& path, int first, int count)
{
    Header header;
    Status problem = collection::readHeader(path, kind_.recordLength, header);
    // Without a header nothing is known of the items, so earlier rows are not kept either.
    if (!problem) {
        rows_.clear();
        numbers_.clear();
        count_ = 0;
        return problem;
    }
    // This stays the header's count even when fewer rows can be shown.
    count_ = header.count;
    int shown = std::clamp<int>(header.count, 0, maxItems);
    const std::string name = "\"" + path + "\"";
    if (header.count < 0)
        problem = Status::failure(name + " counts " + std::to_string(header.count) +
                                  " items in its header, which no collection does. The list shows none.");
    struct stat st
    {};
    if (::stat(path.c_str(), &st) == 0) {
        const auto held = static_cast<std::uint64_t>(st.st_size) / kind_.recordLength;
        // Only whole records count, and one of them is not an item: 1050 bytes with records of 100
        // hold 10, so 9 items.
        const int whole = held == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(held - 1, maxItems));
        if (whole < shown) {
            problem = Status::failure(name + " holds " + std::to_string(whole) + " items where its header counts " +
                                      std::to_string(header.count) + ". The list shows the " + std::to_string(whole) +
                                      " it holds.");
            shown = whole;
        }
    }
    // Taken before the resize, which would otherwise hide how many rows are new and still to be
    // filled.
    const int before = rowCount();
    rows_.resize(static_cast<std::size_t>(shown));
    numbers_.resize(rows_.size() * columns_.size());
    for (const ItemRange& r : itemsToReadAgain(before, shown, first, count)) {
        if (Status read = readItems(path, r.first, r.last); !read)
            return read;
    }
    // A failure here can come with rows that were read: it then tells why the list is shorter than
    // the header says.
    return problem;
}

ItemFilter ItemTable::filter(std::string_view typed) const
{
    ItemFilter out;
    for (const std::string& token : tokens(typed)) {
        ItemFilter::Term term;
        std::string_view word = token;
        const auto colon = token.find(':');
        // A colon at the very start names no column, so the token is searched for as it is.
        if (colon != std::string::npos && colon > 0) {
            const std::string key = nameKey(token.substr(0, colon), style_.encoding);
            std::vector<int> exact, prefix, byWord;
            for (int c = 0; c < columnCount(); ++c) {
                const std::string caption = nameKey(captions_[static_cast<std::size_t>(c)], style_.encoding);
                if (caption == key)
                    exact.push_back(c);
                else if (caption.starts_with(key))
                    prefix.push_back(c);
                else if (std::ranges::count(nameWords(captions_[static_cast<std::size_t>(c)], style_.encoding), key) >
                         0)
                    byWord.push_back(c);
            }
            // The closest kind of match wins and the weaker ones are ignored: "price" takes a
            // caption "Price" alone, then captions that begin with it, and only then one such as
            // "Purchase Price".
            term.columns = !exact.empty() ? exact : !prefix.empty() ? prefix : byWord;
            // With no such column the whole token, colon included, stays the word to find, so text
            // such as "12:30" can still match.
            if (!key.empty() && term.columns.empty())
                out.unknownColumn = token.substr(0, colon);
            else
                word = word.substr(colon + 1);
        }
        term.word = folded(word, style_.encoding);
        // A name with nothing after its colon yet gives no term and so hides no rows.
        if (!term.word.empty())
            out.terms.push_back(std::move(term));
    }
    return out;
}

bool ItemTable::passes(const Row& row, const ItemFilter::Term& term) const
{
    // Only a term without columns reaches the lists; one that names a column looks at that
    // column's cells alone.
    if (term.columns.empty())
        return row.fold.find(term.word) != std::string::npos || row.lists.find(term.word) != std::string::npos;
    return std::ranges::any_of(term.columns,
                               [&](int c) { return foldedCell(row, c).find(term.word) != std::string_view::npos; });
}

std::vector<int> ItemTable::match(const ItemFilter& filter, bool withDeleted) const
{
    std::vector<int> out;
    out.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (row.deleted && !withDeleted)
            continue;
        // Every term must be met; a filter without terms lets all rows through.
        if (std::ranges::all_of(filter.terms, [&](const ItemFilter::Term& t) { return passes(row, t); }))
            out.push_back(static_cast<int>(r));
    }
    return out;
}

void ItemTable::order(std::vector<int>& rows, int column, bool descending) const
{
    const auto c = static_cast<std::size_t>(column);
    const std::size_t width = columns_.size();
    // The keys taken out once: a comparison must not look for a cell's end.
    std::vector<std::pair<int, double>> numbers;
    // The views point into the rows' folded text, which must not change until the sort is done.
    std::vector<std::pair<int, std::string_view>> texts;
    auto sortBy = [&](auto& keyed) {
        std::ranges::stable_sort(keyed, [descending](const auto& a, const auto& b) {
            // Descending swaps the operands instead of reversing the result, so equal rows keep
            // their incoming order either way.
            return descending ? b.second < a.second : a.second < b.second;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].first;
    };
    if (!columns_[c] || ordersByNumber(*columns_[c])) {
        numbers.reserve(rows.size());
        for (int r : rows)
            numbers.emplace_back(r, numbers_[static_cast<std::size_t>(r) * width + c]);
        sortBy(numbers);
        return;
    }
    texts.reserve(rows.size());
    for (int r : rows)
        texts.emplace_back(r, foldedCell(rows_[static_cast<std::size_t>(r)], column));
    sortBy(texts);
}

} // namespace zov
