#include "print/ExportWriter.h"

#include "collection/CollectionFile.h"
#include "collection/Cp1252.h"
#include "print/StoredText.h"

#include <vector>

namespace zov {

void ExportWriter::append(std::string_view text)
{
    if (style_ == ExportStyle::Window) {
        line_ += text;
        return;
    }
    for (char c : cp1252::toUtf8(text)) {
        if (c == '"')
            line_ += '"';
        line_ += c;
    }
}

Status ExportWriter::line(std::initializer_list<ExportField> fields)
{
    line_.clear();
    bool first = true;
    for (const ExportField& f : fields) {
        if (!first)
            line_ += ',';
        first = false;
        line_ += '"';
        append(f.fullWidth ? f.text : withoutTrailingSpaces(f.text));
        line_ += '"';
    }
    line_ += "\r\n";
    return file_.write(line_);
}

Status ExportWriter::line(std::span<const std::string_view> fields)
{
    line_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line_ += i == 0 ? "\"" : ",\"";
        append(fields[i]);
        line_ += '"';
    }
    line_ += "\r\n";
    return file_.write(line_);
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath)
{
    ExportWriter out;
    if (Status s = out.create(exportPath); !s)
        return s;
    return exportCollection(collectionPath, count, kind, out);
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind, ExportWriter& out)
{
    CollectionReader reader;
    if (count > 0) {
        if (Status s = reader.open(collectionPath, kind.recordLength); !s)
            return s;
    }
    ConstBytes record;
    for (int k = 1; k <= count; ++k) {
        if (Status s = reader.view(k, record); !s)
            return s;
        if (Status s = kind.lines(record, out); !s)
            return s;
    }
    return out.commit();
}

} // namespace zov
