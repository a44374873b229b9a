// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a file to import holds, read into columns and rows whatever its
// format. Texts are UTF-8.
namespace zov::imports {

// What reading a file may make in memory beyond the file's own pages: the
// cells, lists, columns and the texts it had to make. A file that would
// take more is refused before it is kept, whatever its size or shape.
inline constexpr std::size_t importMemory = std::size_t{256} << 20;
// More columns than any kind has fields and slots for: a file naming more
// is no list of items.
inline constexpr std::size_t mostColumns = 1024;

enum class Format
{
    Csv,
    Json,
    Tellico,
};

std::string_view formatName(Format format);

// One value of a row: a text, or a list of texts (a JSON array, a Tellico
// field with many values). A cell the row does not give is empty and not a list.
// The texts of cells point into the source's storage: the file's bytes as
// read, and the texts that reading had to make (unescaped, converted).
struct Cell
{
    std::string_view text;  // the value of a cell that is no list
    std::uint32_t list = 0; // that of one that is: its index in Source::lists
    bool given = false;
    bool isList = false;
};

// A cell as the source keeps it. A large file is millions of cells, kept side
// by side: each is where its text lies among the source's texts and how long
// it is, a third of a Cell.
struct KeptCell
{
    std::uint32_t at = 0;   // the text's place (see Source::textAt), or the list's index
    std::uint32_t bits = 0; // length << 2 | isList << 1 | given
};

struct Source;

// The cells of one row, each given as a Cell.
class RowCells
{
public:
    RowCells(const Source& source, const KeptCell* first, std::size_t count)
        : source_(&source), first_(first), count_(count)
    {}
    class iterator
    {
    public:
        using value_type = Cell;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const Source* source, const KeptCell* at) : source_(source), at_(at) {}
        Cell operator*() const;
        iterator& operator++()
        {
            ++at_;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        const Source* source_ = nullptr;
        const KeptCell* at_ = nullptr;
    };
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Cell operator[](std::size_t i) const;
    iterator begin() const { return {source_, first_}; }
    iterator end() const { return {source_, first_ + count_}; }

private:
    const Source* source_;
    const KeptCell* first_;
    std::size_t count_;
};

struct Row
{
    int line = 0;            // where it starts: the line of a CSV or JSON file, the entry of a Tellico file
    std::uint32_t first = 0; // its cells in Source::cells, one per column; a row may give fewer
    std::uint32_t count = 0;
};

struct Source
{
    Source() : storage_(std::make_shared<Storage>()) {}

    std::string path;
    Format format = Format::Csv;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::vector<KeptCell> cells;
    std::vector<std::vector<std::string_view>> lists;
    // A CSV file's separator: a ";" file writes its decimals with commas.
    char separator = ',';
    // "line" or "entry": what Row::line counts, for messages.
    std::string_view unit = "line";
    // A Tellico file: the type of its collection, as Tellico numbers them (0 for none).
    int tellicoType = 0;
    // JSON rows that the export marked deleted, left out without a word.
    int deletedRows = 0;

    // The most memory reading may take (importMemory); tests lower it.
    std::size_t memoryLimit = importMemory;

    RowCells cellsOf(const Row& row) const { return {*this, cells.data() + row.first, row.count}; }
    Cell cellOf(const KeptCell& kept) const
    {
        const std::size_t length = kept.bits >> 2;
        if (kept.bits & 2)
            return {{}, kept.at, (kept.bits & 1) != 0, true};
        return {length == 0 ? std::string_view() : std::string_view(textAt(kept.at), length), 0, (kept.bits & 1) != 0,
                false};
    }
    const std::vector<std::string_view>& listOf(const Cell& cell) const { return lists[cell.list]; }
    // Appends a row of these cells; false, with nothing appended, when they
    // would take more than the limit. A text that lies neither in the bytes
    // being read nor among the texts kept is kept.
    [[nodiscard]] bool addRow(int line, std::span<const Cell> rowCells);
    // The same for a row of given texts, none a list (a CSV line's).
    [[nodiscard]] bool addRow(int line, std::span<const std::string_view> texts);
    // The file's bytes that a reader's cells point into, as it begins.
    void readsFrom(std::string_view bytes);
    // A cell of a list of values.
    Cell listCell(std::vector<std::string_view> values)
    {
        made_ += sizeof values + values.capacity() * sizeof(std::string_view);
        lists.push_back(std::move(values));
        return {{}, static_cast<std::uint32_t>(lists.size() - 1), true, true};
    }
    void addColumn(std::string name)
    {
        made_ += sizeof name + name.capacity();
        columns.push_back(std::move(name));
    }
    // What reading has taken so far, and whether `more` bytes would still fit.
    std::size_t memoryUsed() const;
    bool fits(std::size_t more = 0) const { return more <= memoryLimit && memoryUsed() <= memoryLimit - more; }
    // The refusal of a file that would take more than the limit.
    Status tooLarge() const;
    // The refusal of a file naming more than mostColumns columns.
    Status tooManyColumns(std::string_view at) const;

    // Reads the file at `path` into the source's storage (mapped, where the
    // system can); the bytes stay where they are while any copy of the
    // source lives, for the cells of a reader point into them.
    Status load(std::string_view& bytes);
    // A text made while reading, kept for the cells that point into it; it
    // stays where it is while any copy of the source lives.
    std::string_view keep(std::string text);

    // Cells place their texts in one range of 32-bit places, in pieces of
    // textPiece bytes: the file's bytes, each block of short texts kept and
    // each long text kept take the pieces they need, in the order they come.
    static constexpr int pieceBits = 16;
    static constexpr std::size_t textPiece = std::size_t{1} << pieceBits;
    const char* textAt(std::uint32_t at) const { return storage_->pieces[at >> pieceBits] + (at & (textPiece - 1)); }

private:
    // A run of bytes that takes pieces from `first` on.
    struct Span
    {
        const char* begin = nullptr;
        std::size_t size = 0;
        std::uint32_t first = 0;
    };
    bool addSpan(const char* begin, std::size_t size);
    template <typename Cells> bool appendRow(int line, const Cells& rowCells);
    // The place of the text, when it lies in one span.
    std::optional<std::uint32_t> placeOf(std::string_view text) const;

    struct Storage
    {
        Storage() = default;
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage();

        std::string bytes;      // the file as read, where it is not mapped
        void* mapped = nullptr; // the file as mapped
        std::size_t mappedSize = 0;
        std::deque<std::string> made; // texts too long for a block
        std::vector<std::unique_ptr<char[]>> blocks;
        std::size_t blockUsed = 0;        // of the last block
        std::vector<const char*> pieces;  // where each piece of the places lies
        std::vector<Span> spans;          // by where they begin
        mutable std::size_t lastSpan = 0; // where the last text was found
        std::size_t fileSpan = ~std::size_t{0};
    };
    std::shared_ptr<Storage> storage_;
    std::size_t made_ = 0; // the bytes of kept texts, lists and column names
};

inline Cell RowCells::operator[](std::size_t i) const
{
    return source_->cellOf(first_[i]);
}

inline Cell RowCells::iterator::operator*() const
{
    return source_->cellOf(*at_);
}

// The format a file is in by its name and its first bytes.
Format guessFormat(std::string_view path, std::string_view bytes);

// Reads the bytes of a file into `source` (its path set already); its cells
// point into `bytes`, which must outlive it. A failure names the file, the
// line or element, and the reason.
Status readCsv(std::string_view bytes, Source& source);
Status readJsonLines(std::string_view bytes, Source& source);
// A Tellico file: a zip holding tellico.xml, or the bare XML.
Status readTellico(std::string_view bytes, Source& source);

// Reads a file in the format given, or in the one guessed.
Status readSource(const std::string& path, std::optional<Format> format, Source& source);

} // namespace zov::imports
