// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

namespace zov::books {

// The book printout: the item count comes from the collection's header record.
ListKind listKind();

// The entries of one book that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, PrintLines& lines);

} // namespace zov::books
