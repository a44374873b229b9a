// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchScan.h"

#include <string_view>

namespace zov::search {

// The file-collection search: the box text as typed (Windows-1252 bytes, not
// trimmed) and the stored file name without its trailing blanks must be the
// same once both are in capitals. Deleted items are examined like any other.
ItemPredicate mediaFilePredicate(std::string_view fileName);

} // namespace zov::search
