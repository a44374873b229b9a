// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileExport.h"

#include "browse/Numbers.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "print/StoredText.h"

namespace zov::mediafiles {

// Turns one media file record into one export line of four texts, and exportKind hands out that
// function with the record length and the field names. The names stand in the order of the texts,
// so both lists must change together.
Status exportLines(ConstBytes record, ExportWriter& out)
{
    const std::string size = trimmedNumberText(getDouble(record, FileSize));
    return out.line({{storedText(record, FileName), true},
                     {storedText(record, Path), true},
                     {size, true},
                     {storedText(record, Description), true}});
}

ExportKind exportKind()
{
    return {MediaFileRecord::length, exportLines, {FileName.name, Path.name, FileSize.name, Description.name}};
}

} // namespace zov::mediafiles
