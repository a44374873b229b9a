// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov {

// The Export Data command of a manager window: asks for the file name with
// the Save As dialog and writes the kind's lines of items 1 to `count` of the
// open collection. "Data Exported..." only when the whole file was written; a
// failure is told in a message box that names the file and the reason.
//
// True when the collection was gone through, so the caller reads its current
// item again as after every export (the items are read into a buffer of the
// export's own); false when the dialog was cancelled.
bool exportData(const ExportKind& kind, int count);

} // namespace zov
