// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportKind.h"

#include <functional>

class QAction;

namespace zov {

struct ManagerLink;

// File, Import... of a manager window. `style` gives the window's own list
// entries (none: the plain style); the first imported item is shown by
// `showImported`, or as an item chosen elsewhere when it is not given.
void attachImport(const ManagerLink& link, QAction* entry, const imports::ImportKind* kind,
                  std::function<ShowStyle()> style = {}, std::function<void(int item)> showImported = {});

} // namespace zov
