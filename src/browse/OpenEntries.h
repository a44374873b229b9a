// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zov {

struct ManagerLink;

// File, Open File of a manager window: the changes on screen are settled,
// the window goes, and Open Collection asks for the file.
void attachOpen(const ManagerLink& link, QAction* entry);

// File, Recent Collections of a manager window, put before `before`: the
// changes on screen are settled, the window goes, and the collection chosen
// opens as Open File opens it.
void attachRecent(const ManagerLink& link, QMenu* file, QAction* before);

// A command that leaves the manager window for another window of its kind
// (its sort and search windows), once a collection is loaded and the changes
// on screen are settled: the window hides and `other` comes up.
void attachHandOver(const ManagerLink& link, QAction* entry, std::function<QWidget*()> other);

} // namespace zov
