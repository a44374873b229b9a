// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoExport.h"

#include "kinds/video/VideoRecord.h"
#include "print/StoredText.h"

namespace zov::video {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for the up to ten lines of the item, which differ in the movie only.
    ExportField fields[] = {{withoutTrailingSpaces(storedText(record, LabelText)), true}, {}};
    for (int i = 0; i < movieCount; ++i) {
        const std::string_view slot = storedText(record, movie(i));
        if (slot.front() == '\0')
            continue;
        fields[1].text = slot;
        if (Status s = out.line(fields); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {VideoRecord::length, exportLines, {LabelText.name, MovieTitle.name}};
}

} // namespace zov::video
