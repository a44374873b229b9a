// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ExportWriter.h"
#include "tool/Commands.h"
#include "tool/ItemJson.h"

#include <unistd.h>

namespace zov::tool {
namespace {

constexpr const char* standardOutput = "standard output";

Status exportJson(const Collection& c, TextFileWriter& out)
{
    const int count = c.header.count;
    CollectionReader reader;
    if (count > 0) {
        if (Status s = reader.open(c.path, c.kind->info->recordLength); !s)
            return s;
    }
    const ItemJson json(*c.kind, c.encoding);
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        json.append(out.gathered(), record, n);
        if (Status s = out.filled(); !s)
            return s;
    }
    return out.commit();
}

// Every field of every item, each slot of an array a column of its own
// ("Song List 1"), the values as the JSON export gives them: an import
// reads it back whole, albums without songs among them.
Status exportCsvHeader(const Collection& c, ExportWriter& out)
{
    const ToolKind& kind = *c.kind;
    std::vector<Field> columns;
    std::vector<std::string> names;
    for (const ItemField& f : kind.fields) {
        for (int i = 0; i < f.count; ++i) {
            columns.push_back(f.field.element(static_cast<std::size_t>(i)));
            names.push_back(std::string(f.field.name) + (f.count > 1 ? " " + std::to_string(i + 1) : std::string()));
        }
    }
    std::vector<std::string_view> line(names.begin(), names.end());
    if (Status s = out.line(line); !s)
        return s;
    const int count = c.header.count;
    CollectionReader reader;
    if (count > 0) {
        if (Status s = reader.open(c.path, kind.info->recordLength); !s)
            return s;
    }
    // Numbers and dates are made in a text of their own column, which keeps
    // its room from item to item; texts are seen where the record holds them.
    std::vector<std::string> scratch(columns.size());
    const dates::DateFormat dates = jsonDates();
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        if (isDeleted(kind, record))
            continue;
        for (std::size_t k = 0; k < columns.size(); ++k)
            line[k] = plainValue(record, columns[k], dates, scratch[k]);
        if (Status s = out.line(line); !s)
            return s;
    }
    return out.commit();
}

} // namespace

int exportCollection(const std::string& file, ExportFormat format, const std::optional<std::string>& output, Streams io)
{
    Collection c;
    if (!openItems(file, c, io.err, "exports nothing"))
        return Failed;
    Status s;
    if (format == ExportFormat::Json) {
        TextFileWriter out;
        s = output ? out.create(*output) : out.attach(io.out.fd(), standardOutput);
        if (s)
            s = exportJson(c, out);
    } else if (format == ExportFormat::CsvHeader) {
        ExportWriter out;
        out.setStyle(ExportStyle::Rfc4180Utf8);
        out.setEncoding(c.encoding);
        s = output ? out.create(*output) : out.attach(io.out.fd(), standardOutput);
        if (s)
            s = exportCsvHeader(c, out);
    } else {
        if (!c.kind->exportKind) {
            fail(io.err, file,
                 std::string(c.kind->name) +
                     " collections have no comma-separated export (their window has no Export Data); "
                     "--format json writes their items");
            return Failed;
        }
        const ExportKind kind = c.kind->exportKind();
        ExportWriter out;
        s = output ? out.create(*output) : out.attach(io.out.fd(), standardOutput);
        // The window exports the items its header counts, which it read from the file.
        if (s)
            s = zov::exportCollection(c.path, c.header.count, kind, out);
    }
    if (!s) {
        fail(io.err, s);
        return Failed;
    }
    return Done;
}

} // namespace zov::tool
