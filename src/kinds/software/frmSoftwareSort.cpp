// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftwareSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/software/frmSoftware.h"
#include "sort/SortRun.h"
#include "sort/SortWindow.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace zov {

// Lets the user tick sort keys, sorts the current software collection file by them and returns to
// the software window. The shared window builder fills chkSort and hands back the two buttons;
// cmbBeginSort_Click later reads the ticks from chkSort and makes them into a sort job. Without
// ticks to use, or when the run does not succeed, this window stays open.
frmSoftwareSort::frmSoftwareSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmSoftwareSort", "Sorting Options", software::sortCaptions, "chkSort", false,
                              "cmbBeginSort", "&Begin Sort", "cmdExit", "E&xit"},
                             chkSort);
    cmbBeginSort = buttons.begin;
    cmdExit = buttons.exit;
    connect(cmbBeginSort, &QPushButton::clicked, this, &frmSoftwareSort::cmbBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSoftwareSort::cmdExit_Click);
}

void frmSoftwareSort::cmbBeginSort_Click()
{
    SharedState& s = shared();
    const std::optional<std::array<bool, software::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Software Sort"));
    if (!ticked)
        return;
    if (!sortrun::run(software::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file; with no item left, a new one.
    frmSoftware& software = Managers::get().software();
    // Cleared before the read, so that an empty collection or a failed read does not leave the
    // item from before the sort on screen.
    software.ClearData();
    SoftwareRecord first;
    // s is a reference, so this is the count as it stands after the run; at 0 there is no item 1
    // to read.
    if (s.header.count > 0) {
        if (Status rs = collection::readItem(s.currentPath, SoftwareRecord::length, 1, first.span()); !rs)
            screen::fail(rs);
        else
            software.showItem(1, first);
    }
    hide();
    ui::bringUp(&software);
}

void frmSoftwareSort::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().software());
}

// Acts like Exit and writes no header, unlike the search window's close box.
void frmSoftwareSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::bringUp(&Managers::get().software());
}

} // namespace zov
