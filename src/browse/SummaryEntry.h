// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace zov {

struct ManagerLink;
class frmItemList;
class frmSummary;

// View, Summary of a manager window: the figures of its collection, opened
// by `entry`. It counts as the window's item list shows (its kind, style and
// collection) and shows the item chosen there as that list does.
frmSummary* attachSummary(const ManagerLink& link, QAction* entry, const frmItemList& list);

} // namespace zov
