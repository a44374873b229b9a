// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/DataExport.h"

#include "browse/Session.h"
#include "print/IO.h"
#include "ui/Text.h"
#include "ui/Ui.h"

namespace zov {

// Asks for a file name, exports the open collection to it and reports the outcome in a message
// box.
bool exportData(const ExportKind& kind, int count)
{
    QString name;
    IO::get().FileSave(name);
    // FileSave empties the name on a cancel, so this is the only way to return false.
    if (name.isEmpty())
        return false;
    const Status s = exportCollection(session().currentPath, count, kind, ui::toPath(name));
    if (!s) {
        ui::messageBox(ui::fromMessage(s.message() + " Nothing was exported."));
        return true;
    }
    ui::messageBox(QStringLiteral("Data Exported..."));
    return true;
}

} // namespace zov
