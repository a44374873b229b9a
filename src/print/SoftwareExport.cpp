/*
 * Turns a software record into one line for each program slot that does not begin with a NUL byte,
 * the disk label first, and stops at the first line that fails.
 */
#include "print/SoftwareExport.h"

#include "managers/software/SoftwareRecord.h"
#include "print/StoredText.h"

namespace zov::software {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    const std::string_view label = storedText(record, DiskLabel);
    for (int i = 0; i < programCount; ++i) {
        const std::string_view slot = storedText(record, program(i));
        if (slot.front() == '\0')
            continue;
        if (Status s = out.line({{label}, {slot}}); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {SoftwareRecord::length, exportLines};
}

} // namespace zov::software
