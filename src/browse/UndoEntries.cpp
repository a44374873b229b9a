// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/UndoEntries.h"

#include "browse/ManagerLink.h"
#include "browse/Session.h"
#include "browse/UndoHistory.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

// Builds the undo history of a manager window and joins it to its menu entries. The history asks
// the session for the path at each use, so it notices another collection. A step goes through the
// link's ready check first, then shows its item or a blank one.
UndoHistory* attachUndo(const ManagerLink& link, std::size_t recordLength, QMenu* edit, QAction* undo, QAction* redo)
{
    auto* history = new UndoHistory(
        link.window, recordLength, [] { return session().currentPath; },
        [link](int item) {
            // An undone new item is gone again: the window waits for a new one.
            if (item > session().header.count)
                link.blank();
            else
                link.show(item);
        });
    history->attach(edit, undo, redo);
    const auto ready = [link] { return link.ready(); };
    QObject::connect(undo, &QAction::triggered, history, [history, ready] { history->undo(ready); });
    QObject::connect(redo, &QAction::triggered, history, [history, ready] { history->redo(ready); });
    return history;
}

} // namespace zov
