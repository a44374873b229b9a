// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

#include <string>
#include <vector>

namespace zov::music {

// The music printout. The media types are those of the window's list, which
// an INI file may have extended; the genres are the window's fixed list.
ListKind listKind(std::vector<std::string> mediaTypes);

// The entries of one album that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, const std::vector<std::string>& mediaTypes,
                const std::vector<std::string>& genreList, PrintLines& lines);

} // namespace zov::music
