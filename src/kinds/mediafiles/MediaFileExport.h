// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov::mediafiles {

// One line per item, deleted ones included, its texts at their full width:
// FileName, File Path, File Size, Description.
Status exportLines(ConstBytes record, ExportWriter& out);
ExportKind exportKind();

} // namespace zov::mediafiles
