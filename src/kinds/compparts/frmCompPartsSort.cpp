// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/frmCompPartsSort.h"

#include "browse/Screen.h"
#include "collection/CollectionFile.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "kinds/compparts/frmCompParts.h"
#include "print/frmRecDisp.h"
#include "sort/SortRun.h"
#include "sort/SortWindow.h"
#include "ui/Controls.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <optional>
#include <utility>

namespace zov {

// Lets the user tick the sort fields and sorts the collection file at the shared current path.
// cmdBeginSort_Click() turns the ticks into a job, runs it while a callback feeds the progress
// window, then reads item 1 back from the file for the computer parts window. If the ticks give no
// result or the run returns false, this window stays open. The exit button and the close box go
// back without starting a sort.
frmCompPartsSort::frmCompPartsSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmCompPartsSort", "Sorting Options", compparts::sortCaptions, "chkSort", false,
                              "cmdBeginSort", "&Begin Sort", "cmdExit", "E&xit"},
                             chkSort);
    cmdBeginSort = buttons.begin;
    cmdExit = buttons.exit;
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmCompPartsSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCompPartsSort::cmdExit_Click);
}

void frmCompPartsSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    // The array takes its size from sortKeys, so the tick boxes and the keys must stay equal in
    // number and order.
    const std::optional<std::array<bool, compparts::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Computer Parts Sort"));
    if (!ticked)
        return;

    // A full collection is 659 MB to read and as much to write: the window
    // is up from the first item read, captioned with each step.
    frmRecDisp& progress = progressWindow();
    SortJob job = compparts::sortJob(s.currentPath, *ticked, frmCompParts::datePattern());
    // Empty until the first report, which therefore counts as a new step and brings the window up.
    std::optional<std::pair<SortProgress::Stage, int>> step;
    // The callback holds references to locals, `job` among them, so it must not be called after
    // this method returns.
    job.progress = [&progress, &job, &step](const SortProgress& p) {
        const QString line = QString::fromStdString(compparts::progressLine(p));
        // Reports of one stage and key only write their line. For keys 1, 1, 2 in one stage, the
        // caption is set at the first and third report.
        if (step && step->first == p.stage && step->second == p.key) {
            progress.writeLine(line);
            return;
        }
        step = std::make_pair(p.stage, p.key);
        progress.setCaption(QString::fromStdString(compparts::progressCaption(job, p)));
        progress.writeLine(line);
        progress.showNow();
    };
    if (!sortrun::run(job, true, [&progress] { progress.hide(); }))
        return;

    // Back to the manager, on item 1 of the sorted file.
    frmCompParts& parts = Managers::get().compParts();
    CompPartsRecord first;
    // `s` refers to the shared state, so the count is the one held after the run. It is tested
    // first because an empty collection has no item 1 to read.
    if (s.header.count <= 0) {
        parts.showEmpty();
    } else if (Status rs = collection::readItem(s.currentPath, CompPartsRecord::length, 1, first.span()); !rs) {
        screen::fail(rs);
        // After a failed read the parts window is emptied, so it does not go on showing an item
        // from before the sort.
        parts.showEmpty();
    } else {
        parts.showItem(1, first);
    }
    hide();
    ui::bringUp(&parts);
}

void frmCompPartsSort::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().compParts());
}

// Accepting the event lets Qt hide the window, so only the parts window is left to bring up.
void frmCompPartsSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::bringUp(&Managers::get().compParts());
}

} // namespace zov
