// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicExport.h"

#include "kinds/comics/ComicRecord.h"
#include "print/StoredText.h"

namespace zov::comics {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for the up to five lines of the item, which differ in the note only.
    ExportField fields[] = {{withoutTrailingSpaces(storedText(record, BookTitle)), true},
                            {withoutTrailingSpaces(storedText(record, ComicTitle)), true},
                            {}};
    for (int i = 0; i < noteCount; ++i) {
        const std::string_view slot = storedText(record, note(i));
        if (slot.front() == '\0')
            continue;
        fields[2].text = slot;
        if (Status s = out.line(fields); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {ComicRecord::length, exportLines, {BookTitle.name, ComicTitle.name, Note.name}};
}

} // namespace zov::comics
