// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/software/SoftwareRecord.h"
#include "print/ListKind.h"

namespace zov::software {

// The software printout.
ListKind listKind();

// The entries of one item that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, PrintLines& lines);

} // namespace zov::software
