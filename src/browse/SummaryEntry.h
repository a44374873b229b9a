// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace zov {

struct ManagerLink;
class frmItemList;
class frmSummary;

// View, Summary of a manager window: the figures of its collection, opened
// by `entry`, with the kind and the showing of the window's item list; an
// item chosen there is shown as an item chosen elsewhere.
frmSummary* attachSummary(const ManagerLink& link, QAction* entry, const frmItemList& list);

} // namespace zov
