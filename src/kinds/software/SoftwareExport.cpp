// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareExport.h"

#include "kinds/software/SoftwareRecord.h"
#include "print/StoredText.h"

namespace zov::software {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for all the item's lines, which differ in the program only.
    ExportField fields[] = {{withoutTrailingSpaces(storedText(record, DiskLabel)), true}, {}};
    for (int i = 0; i < programCount; ++i) {
        const std::string_view slot = storedText(record, program(i));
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
    return {SoftwareRecord::length, exportLines, {DiskLabel.name, ProgramTitle.name}};
}

} // namespace zov::software
