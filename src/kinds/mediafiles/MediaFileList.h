// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/mediafiles/MediaFileRecord.h"
#include "print/ListKind.h"

namespace zov::mediafiles {

// The file-collection printout; its list title names the sub-kind, its page
// header is the same for all four.
ListKind listKind(const SubKind& kind);

// The entries of one item that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, PrintLines& lines);

} // namespace zov::mediafiles
