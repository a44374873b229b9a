// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/SortRun.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/UndoCause.h"
#include "ui/Ui.h"

namespace zov::sortrun {

void refuse(const QString& title)
{
    ui::messageBox(QStringLiteral("You must pick at least one option."), title);
}

bool run(const SortJob& job, bool sayComplete, const std::function<void()>& afterSort)
{
    Session& s = session();
    // The sort works on a copy, so a failure that leaves the collection as it was leaves the
    // session's header alone too.
    Header header = s.header;
    bool rewritten = false;
    Status st;
    {
        // The inner block ends `cause` before the callback and the message boxes run.
        const undo::Cause cause("after a sort");
        st = sortCollection(job, header, &rewritten);
    }
    if (afterSort)
        afterSort();
    // This asks `rewritten`, not the status: the session must take the new header even when a
    // failure is about to be shown.
    if (rewritten)
        s.header = header;
    if (!st)
        screen::fail(st);
    else if (sayComplete)
        ui::messageBox(QStringLiteral("Sorting complete."));
    return rewritten;
}

} // namespace zov::sortrun
