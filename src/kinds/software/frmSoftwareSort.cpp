// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftwareSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/software/frmSoftware.h"
#include "sort/SortRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Lets the user tick the fields to sort by, sorts the collection file and returns to the software
// window. The ticks travel as an array of flags into a sort job for the shared current path, and
// only a run that succeeds goes on to reload the screen. Exit and the close box go back without
// sorting.
frmSoftwareSort::frmSoftwareSort()
{
    setObjectName(QStringLiteral("frmSoftwareSort"));
    setWindowTitle(QStringLiteral("Sorting Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    outer->addLayout(grid);
    // Two columns: 0 and 2 on the left, 1 and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        // A string_view need not end in a zero byte, so its length is passed along with its data.
        const std::string_view caption = software::sortCaptions[static_cast<std::size_t>(i)];
        auto* box = ui::checkBox(this, QStringLiteral("chkSort(%1)").arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        chkSort[static_cast<std::size_t>(i)] = box;
        // Box 3, for example, lands in row 3 / 2 = 1 and column 3 % 2 = 1.
        grid->addWidget(box, i / 2, i % 2);
    }
    // The form starts with one field chosen, so Begin Sort can be pressed at once.
    chkSort[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmbBeginSort = ui::button(this, QStringLiteral("cmbBeginSort"), QStringLiteral("&Begin Sort"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmbBeginSort, 1);
    buttons->addWidget(cmdExit, 1);
    connect(cmbBeginSort, &QPushButton::clicked, this, &frmSoftwareSort::cmbBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSoftwareSort::cmdExit_Click);
    new ui::WindowKeys(this, cmbBeginSort, cmdExit);
    screen::fixSize(this);
}

void frmSoftwareSort::cmbBeginSort_Click()
{
    SharedState& s = shared();
    // The array has one flag for each sort key. An empty result ends the click with this window
    // still up, and so does a run that fails below.
    const std::optional<std::array<bool, software::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Software Sort"));
    if (!ticked)
        return;
    if (!sortrun::run(software::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file; with no item left, a new one.
    frmSoftware& software = Managers::get().software();
    // Cleared before the read: the item on screen may have another number after the sort, and it
    // must not stay there if item 1 can't be read.
    software.ClearData();
    SoftwareRecord first;
    // s refers to the shared state, so a count changed by the run is the one tested here.
    if (s.header.count > 0) {
        // A read failure is told, and the manager still comes up, with its cleared screen.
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

void frmSoftwareSort::closeEvent(QCloseEvent* event)
{
    // Accepting the event lets Qt close the window, so no hide() is needed as in cmdExit_Click.
    event->accept();
    ui::bringUp(&Managers::get().software());
}

} // namespace zov
