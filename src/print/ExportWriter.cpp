#include "print/ExportWriter.h"

#include "collection/CollectionFile.h"
#include "print/StoredText.h"

#include <string>
#include <vector>

namespace zov {

Status ExportWriter::line(std::initializer_list<ExportField> fields)
{
    line_.clear();
    bool first = true;
    for (const ExportField& f : fields) {
        if (!first)
            line_ += ',';
        first = false;
        line_ += '"';
        line_ += f.fullWidth ? f.text : withoutTrailingSpaces(f.text);
        line_ += '"';
    }
    line_ += "\r\n";
    return file_.write(line_);
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath)
{
    // A negative count tells nothing of the items: no export file is made from it.
    if (count < 0) {
        return Status::failure("The collection file \"" + collectionPath + "\" is damaged: its header gives " +
                               std::to_string(count) + " items.");
    }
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
