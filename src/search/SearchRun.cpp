// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchRun.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "print/frmRecDisp.h"
#include "ui/Ui.h"

namespace zov::search {

// Runs the first-match scan over the session's current file with the progress window up, writing
// it a line per item, and turns the outcome into an item number or a message.
int findShown(const ItemPredicate& agrees, Bytes found)
{
    const Session& s = session();
    frmRecDisp& progress = progressWindow();
    progress.setCaption(QStringLiteral("Searching..."));
    progress.show();
    int hit = 0;
    const Status st = findFirst(
        s.currentPath, found.size(), s.header.count, agrees,
        [&progress](int n, int count) { progress.writeLine(QString::fromStdString(progressText(n, count))); }, hit,
        found);
    // Hidden before either message, so none opens beside a stale progress line.
    progress.hide();
    if (!st) {
        screen::fail(st);
        return 0;
    }
    if (hit == 0)
        ui::messageBox(QStringLiteral("Data Not Found..."));
    return hit;
}

} // namespace zov::search
