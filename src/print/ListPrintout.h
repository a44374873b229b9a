// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

class QWidget;

namespace zov {

// The Print List command of a manager window: the whole open collection as a
// list, one block of lines per item, to the printer or to a list file. The
// manager is hidden meanwhile and shown again at the end, whatever happened;
// a failure is told in a message box. `windowCount` is the item count the
// window holds, for the kinds that do not read it from the file.
//
// True when the items went through to the output stage; the caller then puts
// its window back as after every printout. The items are read into a buffer
// of the printout's own, so the window's record buffer is left as it was.
// The progress window offers Cancel meanwhile; a list file written ends with
// a message naming it.
bool printList(const ListKind& kind, QWidget* manager, int windowCount = 0);

// The Print Preview command: the pages Print List would print on the printer,
// in the print preview, from which they can be printed. The manager is hidden
// while the pages are made and shown under the preview; its record buffer and
// current item stay as they were.
//
// The preview draws every page it holds before it shows the first: a list
// longer than previewPageLimit pages is previewed by its first pages, and
// the user is told so.
void previewList(const ListKind& kind, QWidget* manager, int windowCount = 0);
// As many pages as a full collection of short items makes: a few seconds to
// prepare and a few dozen megabytes.
inline constexpr int previewPageLimit = 5000;

} // namespace zov
