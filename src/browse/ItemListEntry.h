// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"

#include <functional>

class QAction;

namespace zov {

struct ManagerLink;
class frmItemList;

// View, Item List of a manager window: the list of its collection, opened by
// `entry`; the row chosen there is shown as an item chosen elsewhere. `style`
// (none: the plain one) says how the window shows dates, numbers and entries.
frmItemList* attachItemList(const ManagerLink& link, QAction* entry, TableKind kind,
                            std::function<ShowStyle()> style = {});

} // namespace zov
