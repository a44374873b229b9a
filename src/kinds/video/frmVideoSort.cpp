// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideoSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/video/VideoSortKeys.h"
#include "kinds/video/frmVideo.h"
#include "sort/SortRun.h"
#include "sort/SortWindow.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace zov {

// Lets the user tick sort keys, sorts the current collection's file by them and returns to the
// video manager on the first item. The tick boxes in chkSort are filled by buildWindow and read
// back by cmdBeginSort_Click. The path, item count and current record come from the SharedState
// that the manager's screen also works with.
frmVideoSort::frmVideoSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmVideoSort", "Sorting Options", video::sortCaptions, "chkSort", false, "cmdBeginSort",
                              "&Begin Sort", "cmdExit", "E&xit"},
                             chkSort);
    cmdBeginSort = buttons.begin;
    cmdExit = buttons.exit;
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmVideoSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVideoSort::cmdExit_Click);
}

void frmVideoSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    const std::optional<std::array<bool, video::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Video Sort"));
    // Without a usable set of ticks nothing is sorted and this window stays up.
    if (!ticked)
        return;
    if (!sortrun::run(video::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file; nothing deleted is left in it.
    frmVideo& video = Managers::get().video();
    // The old item number and screen contents are dropped before the read, so an empty collection
    // or a failed read leaves a cleared screen, not an item from the old order.
    s.currentRecord = 0;
    video.ClearData();
    VideoRecord first;
    if (s.header.count > 0) {
        if (Status rs = collection::readItem(s.currentPath, VideoRecord::length, 1, first.span()); !rs)
            screen::fail(rs);
        else
            video.showItem(1, first);
    }
    hide();
    video.show();
}

void frmVideoSort::cmdExit_Click()
{
    hide();
    Managers::get().video().show();
}

void frmVideoSort::closeEvent(QCloseEvent* event)
{
    // Accepting the event already hides the window, so no hide() is needed as in cmdExit_Click.
    event->accept();
    Managers::get().video().show();
}

} // namespace zov
