// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

namespace zov::comics {

// The comic printout, with the item count the window holds.
ListKind listKind();

// The entries of one item that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, PrintLines& lines);

} // namespace zov::comics
