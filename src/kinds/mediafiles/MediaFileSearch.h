// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"
#include "search/SearchScan.h"

#include <string_view>

namespace zov::search {

// The file-collection search: the box text as typed (stored bytes in the
// collection's encoding, not trimmed) and the stored file name without its
// trailing blanks must be the same once both are in capitals (in UTF-8 by
// Unicode's simple mapping). Deleted items are examined like any other.
ItemPredicate mediaFilePredicate(std::string_view fileName, TextEncoding encoding = TextEncoding::Windows1252);

} // namespace zov::search
