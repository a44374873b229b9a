#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"
#include "print/TextFileWriter.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zov {

// One field of an export line: a stored text, written without its trailing
// spaces unless the kind keeps its full width (or trimmed it already, once
// for all the lines of an item).
struct ExportField
{
    std::string_view text;
    bool fullWidth = false;
};

// The export file: every field in double quotes, "," between them, CR LF at
// the end of each line. A double quote inside a field is written unchanged.
class ExportWriter
{
public:
    Status create(const std::string& path)
    {
        pending_.clear();
        pending_.reserve(flushBytes + 4096);
        return file_.create(path);
    }
    Status line(std::initializer_list<ExportField> fields);
    Status commit();

private:
    static constexpr std::size_t flushBytes = 1u << 20;
    TextFileWriter file_;
    std::string pending_;
};

// What one kind brings to the export: its record length and the lines of one item.
struct ExportKind
{
    std::size_t recordLength = 0;
    std::function<Status(ConstBytes record, ExportWriter& out)> lines;
};

// Writes the lines of items 1 to count of the collection into a new export
// file, reading the collection in one opening. On a failure no export file
// is left behind and an earlier file of that name keeps what it had.
Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath);

} // namespace zov
