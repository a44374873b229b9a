// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareExport.h"

#include "kinds/software/SoftwareRecord.h"
#include "print/StoredText.h"

namespace zov::software {

// Turns one software record into export lines, each pairing the disk label with one program title,
// while exportKind hands the exporter this routine together with the record length and the two
// column names.
Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for all the item's lines.
    const std::string_view label = withoutTrailingSpaces(storedText(record, DiskLabel));
    for (int i = 0; i < programCount; ++i) {
        const std::string_view slot = storedText(record, program(i));
        // A zero first byte skips just this slot and the loop goes on; a slot filled with blanks
        // still gives a line.
        if (slot.front() == '\0')
            continue;
        if (Status s = out.line({{label, true}, {slot}}); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {SoftwareRecord::length, exportLines, {DiskLabel.name, ProgramTitle.name}};
}

} // namespace zov::software
