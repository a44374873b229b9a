#include "print/ExportWriter.h"

#include "collection/CollectionFile.h"
#include "print/StoredText.h"

#include <vector>

namespace zov {

Status ExportWriter::line(std::initializer_list<ExportField> fields)
{
    // Lines gather here and go to the file a megabyte at a time.
    bool first = true;
    for (const ExportField& f : fields) {
        const std::string_view text = f.fullWidth ? f.text : withoutTrailingSpaces(f.text);
        if (!first)
            pending_ += ',';
        first = false;
        pending_ += '"';
        pending_ += text;
        pending_ += '"';
    }
    pending_ += "\r\n";
    if (pending_.size() < flushBytes)
        return {};
    const Status s = file_.write(pending_);
    pending_.clear();
    return s;
}

Status ExportWriter::commit()
{
    if (!pending_.empty()) {
        if (Status s = file_.write(pending_); !s)
            return s;
        pending_.clear();
    }
    return file_.commit();
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath)
{
    ExportWriter out;
    if (Status s = out.create(exportPath); !s)
        return s;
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
