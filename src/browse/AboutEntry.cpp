// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/AboutEntry.h"

#include "browse/AboutText.h"
#include "browse/Session.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>

namespace zov {

void attachAbout(QAction* entry, const QString& caption)
{
    QObject::connect(entry, &QAction::triggered, entry,
                     [caption] { ui::messageBox(ui::fromStored(aboutText(session().versionStamp)), caption); });
}

} // namespace zov
