// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov::video {

// One line per movie slot that has ever been written: Label Text, the movie.
Status exportLines(ConstBytes record, ExportWriter& out);
ExportKind exportKind();

} // namespace zov::video
