// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a file to import holds, read into columns and rows whatever its
// format. Texts are UTF-8.
namespace zov::imports {

enum class Format
{
    Csv,
    Json,
    Tellico,
};

std::string_view formatName(Format format);

// One value of a row: a text, or a list of texts (a JSON array, a Tellico
// field with many values). A cell the row does not give is empty and not a list.
struct Cell
{
    std::string text;              // the value of a cell that is no list
    std::vector<std::string> list; // the values of one that is
    bool given = false;
    bool isList = false;
};

struct Row
{
    int line = 0; // where it starts: the line of a CSV or JSON file, the entry of a Tellico file
    std::vector<Cell> cells; // one per column; a row may give fewer
};

struct Source
{
    std::string path;
    Format format = Format::Csv;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    // "line" or "entry": what Row::line counts, for messages.
    std::string_view unit = "line";
    // A Tellico file: the type of its collection, as Tellico numbers them (0 for none).
    int tellicoType = 0;
    // JSON rows that the export marked deleted, left out without a word.
    int deletedRows = 0;
};

// The format a file is in by its name and its first bytes.
Format guessFormat(std::string_view path, std::string_view bytes);

// Reads the bytes of a file into `source` (its path set already). A failure
// names the file, the line or element, and the reason.
Status readCsv(std::string_view bytes, Source& source);
Status readJsonLines(std::string_view bytes, Source& source);
// A Tellico file: a zip holding tellico.xml, or the bare XML.
Status readTellico(std::string_view bytes, Source& source);

// Reads a file in the format given, or in the one guessed.
Status readSource(const std::string& path, std::optional<Format> format, Source& source);

} // namespace zov::imports
