// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/frmWaveSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"
#include "kinds/mediafiles/frmWave.h"
#include "sort/SortRun.h"
#include "ui/Controls.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace zov {

// Starts the sort of the current file collection from a two-button window. Begin Sort runs the job
// for the path in the shared state, read at the click and not when the window is made. Every way
// out, a finished sort, Exit or closing the window, brings the manager's window up again.
frmWaveSort::frmWaveSort()
{
    setObjectName(QStringLiteral("frmWaveSort"));
    setWindowTitle(QStringLiteral("Sorting Options"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* buttons = new QHBoxLayout(this);
    cmdBeginSort = ui::button(this, QStringLiteral("cmdBeginSort"), QStringLiteral("&Begin Sort"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdBeginSort, 1);
    buttons->addWidget(cmdExit, 1);
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmWaveSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmWaveSort::cmdExit_Click);
    new ui::WindowKeys(this, cmdBeginSort, cmdExit);
    setMinimumWidth(260);
    screen::fixSize(this);
}

void frmWaveSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    // When the run returns false this window stays open and the manager keeps the item it shows.
    if (!sortrun::run(mediafiles::sortJob(s.currentPath)))
        return;
    // Back to the manager on item 1 of the sorted file; with no item left, on a new one.
    frmWave& wave = Managers::get().wave();
    // Done before the manager comes up, since the item it showed may have another position after
    // the sort.
    wave.showItemOne();
    hide();
    ui::bringUp(&wave);
}

void frmWaveSort::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().wave());
}

void frmWaveSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::bringUp(&Managers::get().wave());
}

} // namespace zov
