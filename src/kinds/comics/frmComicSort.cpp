// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComicSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/comics/frmComics.h"
#include "print/frmRecDisp.h"
#include "sort/SortRun.h"
#include "sort/SortWindow.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace zov {

// Lets the user tick which fields order the comic collection, sorts the current file by them and
// returns to the comic window. The constructor builds the check boxes and both buttons; Begin Sort
// turns the ticks into a sort job, whose progress reports become captions and lines in the
// progress window. After a successful sort the comic window is given item 1 before it appears,
// while Exit and the close box bring it back as it was.
frmComicSort::frmComicSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmComicSort", "Sorting Options", comics::sortCaptions, "chkSort", true, "cmdBeginSort",
                              "Be&gin Sort", "cmdExit", "E&xit"},
                             chkSort);
    cmdBeginSort = buttons.begin;
    cmdExit = buttons.exit;
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmComicSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmComicSort::cmdExit_Click);
}

void frmComicSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    const std::optional<std::array<bool, comics::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Comic Sort"));
    // Nothing has been started yet, so this window simply stays up for another choice.
    if (!ticked)
        return;
    frmRecDisp& progress = progressWindow();
    SortJob job = comics::sortJob(s.currentPath, *ticked);
    // The callback is stored in the job it refers to: job must stay this one local object, since a
    // copy would still report on this one.
    job.progress = [&progress, &job](const SortProgress& p) {
        const comics::SortDisplay d = comics::sortDisplay(job, p);
        switch (d.action) {
        case comics::SortDisplay::Action::None:
            return;
        case comics::SortDisplay::Action::Replace:
            progress.writeLine(QString::fromStdString(d.line));
            return;
        // The sort and the writing report nothing until they end: the window
        // is put on the screen before them.
        case comics::SortDisplay::Action::ShowAppend:
            progress.setCaption(QString::fromStdString(d.caption));
            progress.printLine(QString::fromStdString(d.line));
            progress.showNow();
            return;
        case comics::SortDisplay::Action::ShowCaption:
            progress.setCaption(QString::fromStdString(d.caption));
            progress.showNow();
            return;
        }
    };
    if (!sortrun::run(job, true, [&progress] { progress.hide(); }))
        return;

    // Back to the manager, on item 1 of the sorted file; nothing deleted is left in it.
    frmComics& comics = Managers::get().comics();
    // s is a reference, so this is the count that stands after the run.
    if (s.header.count > 0) {
        ComicRecord first;
        // If the read fails, the item shown before the sort is cleared too, as its number may now
        // belong to another comic.
        if (Status rs = collection::readItem(s.currentPath, ComicRecord::length, 1, first.span()); !rs) {
            screen::fail(rs);
            comics.showNoItem(QStringLiteral("New Record"));
        } else {
            comics.showItem(1, first);
        }
    } else {
        comics.showNoItem(QStringLiteral("New Record"));
    }
    hide();
    comics.show();
}

void frmComicSort::cmdExit_Click()
{
    hide();
    Managers::get().comics().show();
}

void frmComicSort::closeEvent(QCloseEvent* event)
{
    // Accepting the event makes Qt hide the window, so no hide() is needed here.
    event->accept();
    Managers::get().comics().show();
}

} // namespace zov
