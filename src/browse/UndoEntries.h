// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

class QAction;
class QMenu;

namespace zov {

struct ManagerLink;
class UndoHistory;

// Edit, Undo and Redo of a manager window: the history of its writes, the
// entries' handlers, and the item shown after a step (the window waits for
// a new item when the step took its item away again). The window records its
// writes in the history it answers.
UndoHistory* attachUndo(const ManagerLink& link, std::size_t recordLength, QMenu* edit, QAction* undo, QAction* redo);

} // namespace zov
