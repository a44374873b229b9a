// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov::software {

// One line per program slot that has ever been written: Disk Label, the program.
Status exportLines(ConstBytes record, ExportWriter& out);
ExportKind exportKind();

} // namespace zov::software
