// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/SortRun.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/UndoCause.h"
#include "collection/StoredText.h"
#include "collection/WriteLock.h"
#include "sort/PacedProgress.h"
#include "ui/Ui.h"

namespace zov::sortrun {

void refuse(const QString& title)
{
    ui::messageBox(QStringLiteral("You must pick at least one option."), title);
}

bool run(const SortJob& job, bool sayComplete, const std::function<void()>& afterSort)
{
    Session& s = session();
    Header header = s.header;
    bool rewritten = false;
    Status st;
    {
        // The items another program added since the window read the header
        // are sorted too: the count is read again under the lock.
        const WriteLock lock(job.path);
        st = lock.status();
        if (Header onDisk;
            st && collection::exists(job.path) && collection::readHeader(job.path, job.recordLength, onDisk)) {
            header.count = onDisk.count;
            // Converted by another program since: its text, and the header
            // the sorted file gets, are as on the disk.
            if (job.kindRevision && encodingOfRevision(*job.kindRevision, header.revision) &&
                encodingOfRevision(*job.kindRevision, onDisk.revision))
                header.revision = onDisk.revision;
        }
        const undo::Cause cause("after a sort");
        if (st) {
            SortJob paced = job;
            paced.progress = pacedProgress(job.progress);
            st = sortCollection(paced, header, &rewritten);
        }
    }
    if (afterSort)
        afterSort();
    if (rewritten)
        s.header = header;
    if (!st)
        screen::fail(st);
    else if (sayComplete)
        ui::messageBox(QStringLiteral("Sorting complete."));
    return rewritten;
}

} // namespace zov::sortrun
