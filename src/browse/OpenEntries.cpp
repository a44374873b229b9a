// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/OpenEntries.h"

#include "browse/Hooks.h"
#include "browse/ManagerLink.h"
#include "browse/RecentCollections.h"
#include "ui/Controls.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

// Wires File menu entries of a manager window to what replaces that window. The changes on screen
// are settled first, and a refusal leaves the window up; after that it hides, then the next one
// comes. The handlers hold copies of the link, so the caller's may go.
void attachOpen(const ManagerLink& link, QAction* entry)
{
    QObject::connect(entry, &QAction::triggered, link.window, [link] {
        if (!link.settle())
            return;
        link.window->hide();
        hooks::openCollection(link.window);
    });
}

void attachRecent(const ManagerLink& link, QMenu* file, QAction* before)
{
    recent::menu(file, before, [link](const QString& path) {
        if (!link.settle())
            return;
        link.window->hide();
        hooks::openRecent(link.window, path);
    });
}

void attachHandOver(const ManagerLink& link, QAction* entry, std::function<QWidget*()> other)
{
    // The other window is asked for at the trigger, after the hide, not when the entry is
    // attached.
    QObject::connect(entry, &QAction::triggered, link.window, [link, other] {
        if (!link.ready())
            return;
        link.window->hide();
        ui::bringUp(other());
    });
}

} // namespace zov
