// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/ListKind.h"

#include <functional>

class QAction;

namespace zov {

struct ManagerLink;

// Where a list printout takes the item count from: the collection file, or
// the count the window holds (the kinds that do not read it from the file).
enum class ListCount
{
    FromFile,
    FromWindow,
};

// Print, Print Preview of a manager window: the pages of its Print List,
// made as the window's list is made at that moment.
void attachPreview(const ManagerLink& link, QAction* entry, std::function<ListKind()> kind, ListCount count);

} // namespace zov
