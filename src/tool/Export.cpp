// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ExportWriter.h"
#include "print/Rfc4180Text.h"
#include "print/StoredText.h"
#include "tool/Commands.h"
#include "tool/FieldScan.h"
#include "tool/ItemJson.h"
#include "tool/OutputBuffer.h"

#include <cstring>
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
    OutputBuffer text(out, json.itemRoom());
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        text.done(json.write(text.room(json.itemRoom()), record, n));
        if (Status s = text.filled(); !s)
            return s;
    }
    if (Status s = text.finish(); !s)
        return s;
    return out.commit();
}

// A column of the CSV with a header row, as it is written for every item.
struct CsvColumn
{
    Field field;
    bool first;
};

// Where a column's value goes for every item: room for the comma, the
// quotes and the value at its longest.
std::size_t csvRoom(const Field& field)
{
    return 3 + (field.type == FieldType::Text ? rfc4180TextRoom(field.width) : numberRoom);
}

// One item's line: each value straight from the record into `out`, which
// has the room of every column and the line's end.
char* writeCsvLine(char* out, ConstBytes record, std::span<const CsvColumn> columns, TextEncoding encoding,
                   const dates::DateFormat& dates, std::string& scratch)
{
    for (const CsvColumn& column : columns) {
        const Field& field = column.field;
        if (!column.first)
            *out++ = ',';
        *out++ = '"';
        switch (field.type) {
        case FieldType::Text:
            // A text that starts with a NUL is empty; most slots of a list were never written.
            if (field.width > 0 && record[field.offset] != 0) {
                const std::string_view text = textView(record, field);
                if (const FieldScan scan = scanField<CsvSpecial>(text.data(), text.size()); scan.known && scan.plain) {
                    copyField(out, text.data(), text.size()); // the whole width, blanks and all
                    out += scan.size;
                } else {
                    out = writeRfc4180Text(out, scan.known ? text.substr(0, scan.size) : withoutTrailingSpaces(text),
                                           encoding, true);
                }
            }
            break;
        case FieldType::Date:
            if (char* end = writeDate(out, record, field, dates, scratch))
                out = end;
            break;
        default:
            out = writeNumber(out, record, field);
        }
        *out++ = '"';
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// Every field of every item, each slot of an array a column of its own
// ("Song List 1"), the values as the JSON export gives them: an import
// reads it back whole, albums without songs among them.
Status exportCsvHeader(const Collection& c, ExportWriter& out)
{
    const ToolKind& kind = *c.kind;
    std::vector<CsvColumn> columns;
    std::vector<std::string> names;
    std::size_t room = 2;
    for (const ItemField& f : kind.fields) {
        for (int i = 0; i < f.count; ++i) {
            columns.push_back({f.field.element(static_cast<std::size_t>(i)), columns.empty()});
            room += csvRoom(columns.back().field);
            names.push_back(std::string(f.field.name) + (f.count > 1 ? " " + std::to_string(i + 1) : std::string()));
        }
    }
    const std::vector<std::string_view> line(names.begin(), names.end());
    if (Status s = out.line(line); !s)
        return s;
    const int count = c.header.count;
    CollectionReader reader;
    if (count > 0) {
        if (Status s = reader.open(c.path, kind.info->recordLength); !s)
            return s;
    }
    OutputBuffer text(out.file(), room);
    std::string scratch;
    const dates::DateFormat dates = jsonDates();
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        if (isDeleted(kind, record))
            continue;
        text.done(writeCsvLine(text.room(room), record, columns, c.encoding, dates, scratch));
        if (Status s = text.filled(); !s)
            return s;
    }
    if (Status s = text.finish(); !s)
        return s;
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
