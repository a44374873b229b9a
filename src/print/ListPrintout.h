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
bool printList(const ListKind& kind, QWidget* manager, int windowCount = 0);

} // namespace zov
