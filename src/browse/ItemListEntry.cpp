// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemListEntry.h"

#include "browse/ManagerLink.h"
#include "browse/Session.h"
#include "browse/frmItemList.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

// Gives a manager window its item list, which opens when `entry` is triggered. The list asks the
// session for the path through a callback, so the path is not fixed here, and hands a chosen item
// to the link.
frmItemList* attachItemList(const ManagerLink& link, QAction* entry, TableKind kind, std::function<ShowStyle()> style)
{
    auto* list = new frmItemList(link.window, {kind, std::move(style), [] { return session().currentPath; },
                                               [link](int item) { link.showChosen(item); }});
    QObject::connect(entry, &QAction::triggered, list, &frmItemList::open);
    return list;
}

} // namespace zov
