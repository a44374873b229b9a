// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/video/VideoRecord.h"
#include "print/ListKind.h"

namespace zov::video {

// The video printout: the acquisition date in the displayed form of `style`.
ListKind listKind(const DateStyle& style);

// The entries of one item that is not deleted; returns the separator's entry.
int listEntries(ConstBytes record, int item, int count, const DateStyle& style, PrintLines& lines);

} // namespace zov::video
