// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemGrid.h"

namespace zov {

void ItemGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The window's focus, not the application's: a window that is not
    // active has its focus where it comes back to.
    if (window()->focusWidget() == this) {
        QTableView::currentChanged(current, previous);
        return;
    }
    // The table's own step only adds the cell's focus event; the view's
    // bookkeeping is the base's.
    QAbstractItemView::currentChanged(current, previous);
}

} // namespace zov
