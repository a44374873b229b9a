// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov::comics {

// One line per note slot that has ever been written: Comic Name (the book
// title), Comic Title, the note.
Status exportLines(ConstBytes record, ExportWriter& out);
ExportKind exportKind();

} // namespace zov::comics
