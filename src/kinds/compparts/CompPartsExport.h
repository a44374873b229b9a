// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ExportWriter.h"

namespace zov::compparts {

// One line per item, as the file-collection kinds export: Part Name, Part
// Type (its list entry, empty for none), Manufacturer, Manufacture Date,
// Purchase Date, Purchase Value, Current Value and Description.
Status exportLines(ConstBytes record, ExportWriter& out);
ExportKind exportKind();

} // namespace zov::compparts
