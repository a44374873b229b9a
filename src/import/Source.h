// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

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
// read, and the texts that reading had to make (unescaped, converted). A row
// of a large file is a few cells: they are kept side by side, not one
// allocation each.
struct Cell
{
    std::string_view text;  // the value of a cell that is no list
    std::uint32_t list = 0; // that of one that is: its index in Source::lists
    bool given = false;
    bool isList = false;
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
    std::vector<Cell> cells;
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

    std::span<const Cell> cellsOf(const Row& row) const { return {cells.data() + row.first, row.count}; }
    const std::vector<std::string_view>& listOf(const Cell& cell) const { return lists[cell.list]; }
    // Appends a row of these cells; false, with nothing appended, when they
    // would take more than the limit.
    [[nodiscard]] bool addRow(int line, std::span<const Cell> rowCells);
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
    // A text made while reading, kept for the cells that point into it.
    std::string_view keep(std::string text)
    {
        made_ += sizeof text + text.capacity();
        return storage_->made.emplace_back(std::move(text));
    }

private:
    struct Storage
    {
        Storage() = default;
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage();

        std::string bytes;      // the file as read, where it is not mapped
        void* mapped = nullptr; // the file as mapped
        std::size_t mappedSize = 0;
        std::deque<std::string> made;
    };
    std::shared_ptr<Storage> storage_;
    std::size_t made_ = 0; // the bytes of kept texts, lists and column names
};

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
