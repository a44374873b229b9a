// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/SummaryEntry.h"

#include "browse/ManagerLink.h"
#include "browse/frmItemList.h"
#include "browse/frmSummary.h"

#include <QAction>
#include <QMainWindow>

namespace zov {

// Makes the summary window once, while attaching, with the item list's link; the entry then opens
// that same window, which the caller also receives.
frmSummary* attachSummary(const ManagerLink& link, QAction* entry, const frmItemList& list)
{
    auto* summary = new frmSummary(link.window, list.link());
    QObject::connect(entry, &QAction::triggered, summary, &frmSummary::open);
    return summary;
}

} // namespace zov
