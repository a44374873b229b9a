// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchScan.h"

// What Begin Search does the same in every search window: the scan of the
// collection in use with the progress window up, and its messages. Each
// window keeps its criteria and its hand-back to its manager.
namespace zov::search {

// The first item that agrees: its number, and its bytes in `found` (whose
// size is the kind's record length). 0 after "Data Not Found..." or after a
// failure told in a message; `found` is then untouched.
int findShown(const ItemPredicate& agrees, Bytes found);

} // namespace zov::search
