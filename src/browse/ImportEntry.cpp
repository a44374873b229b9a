// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ImportEntry.h"

#include "browse/ManagerLink.h"
#include "import/ImportCommand.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

void attachImport(const ManagerLink& link, QAction* entry, const imports::ImportKind* kind,
                  std::function<ShowStyle()> style, std::function<void(int item)> showImported)
{
    if (!showImported)
        showImported = [link](int item) { link.show(item); };
    QObject::connect(entry, &QAction::triggered, link.window, [link, kind, style, showImported] {
        if (!link.ready())
            return;
        // The hand-back: the first imported item, once the window is back.
        imports::startImport({kind, style ? style() : ShowStyle{}, link.window, showImported});
    });
}

} // namespace zov
