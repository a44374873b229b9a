// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/RecentEntry.h"

#include "browse/Hooks.h"
#include "browse/ManagerLink.h"
#include "browse/RecentCollections.h"

#include <QMainWindow>

namespace zov {

// Joins the recent collections menu to a manager window: a chosen path is opened after the changes
// are settled and the window is hidden.
void attachRecent(const ManagerLink& link, QMenu* file, QAction* before)
{
    recent::menu(file, before, [link](const QString& path) {
        if (!link.settle())
            return;
        link.window->hide();
        hooks::openRecent(link.window, path);
    });
}

} // namespace zov
