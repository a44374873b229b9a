// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"
#include "collection/StoredText.h"
#include "print/TextFileWriter.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// One field of an export line: a stored text, written without its trailing
// spaces unless the kind keeps its full width.
struct ExportField
{
    std::string_view text;
    bool fullWidth = false;
};

// How the fields of a line are written.
enum class ExportStyle
{
    Window, // the export of the windows: the stored bytes, a double quote inside a field as it is
    // For programs that read CSV with a header row: UTF-8, and a double quote
    // inside a field written twice, as RFC 4180 has it.
    Rfc4180Utf8,
};

// The export file: every field in double quotes, "," between them, CR LF at
// the end of each line. A double quote inside a field is written unchanged.
class ExportWriter
{
public:
    Status create(const std::string& path) { return file_.create(path); }
    // Writes to a descriptor that is open already (the standard output).
    Status attach(int fd, const std::string& name) { return file_.attach(fd, name); }
    void setStyle(ExportStyle style) { style_ = style; }
    // How the collection stores its text, which the UTF-8 style reads.
    void setEncoding(TextEncoding encoding) { encoding_ = encoding; }
    Status line(std::initializer_list<ExportField> fields);
    // A line of texts given in full, a header row.
    Status line(std::span<const std::string_view> fields);
    Status commit() { return file_.commit(); }
    // The file itself, for lines made in place.
    TextFileWriter& file() { return file_; }

private:
    void append(std::string_view text);
    // UTF-8 of the stored text, each double quote written twice.
    static void appendRfc4180(std::string& out, std::string_view text, TextEncoding encoding);

    TextFileWriter file_;
    std::string line_;
    ExportStyle style_ = ExportStyle::Window;
    TextEncoding encoding_ = TextEncoding::Windows1252;
};

// What one kind brings to the export: its record length and the lines of one item.
struct ExportKind
{
    std::size_t recordLength = 0;
    std::function<Status(ConstBytes record, ExportWriter& out)> lines;
    // What the fields of a line hold, for a header row.
    std::vector<std::string_view> columns;
};

// Writes the lines of items 1 to count of the collection into a new export
// file, reading the collection in one opening. On a failure no export file
// is left behind and an earlier file of that name keeps what it had.
Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath);
// The same into a writer that is created or attached already; commits it.
Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind, ExportWriter& out);

} // namespace zov
