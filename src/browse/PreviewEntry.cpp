// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PreviewEntry.h"

#include "browse/ManagerLink.h"
#include "browse/Session.h"
#include "print/ListPrintout.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

// Opens the print preview from a menu entry once the link is ready. Kind and count are read at the
// trigger, not at attaching; FromFile is passed on as 0.
void attachPreview(const ManagerLink& link, QAction* entry, std::function<ListKind()> kind, ListCount count)
{
    QObject::connect(entry, &QAction::triggered, link.window, [link, kind, count] {
        if (!link.ready())
            return;
        previewList(kind(), link.window, count == ListCount::FromWindow ? session().header.count : 0);
    });
}

} // namespace zov
