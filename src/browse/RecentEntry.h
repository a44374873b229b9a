// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;

namespace zov {

struct ManagerLink;

// File, Recent Collections of a manager window, put before `before`: the
// changes on screen are settled, the window goes, and the collection chosen
// opens as Open File opens it.
void attachRecent(const ManagerLink& link, QMenu* file, QAction* before);

} // namespace zov
