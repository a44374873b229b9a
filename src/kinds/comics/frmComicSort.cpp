// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComicSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/comics/frmComics.h"
#include "print/frmRecDisp.h"
#include "sort/SortRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Builds the sort options window and sorts the current collection. cmdBeginSort_Click turns the
// ticks into a job, has sortDisplay translate each progress report for the progress window, and
// lets sortrun::run do the work. The comic window then shows item 1, or new-item mode when there
// is none to show. Exit and the close box sort nothing and bring the comic window back.
frmComicSort::frmComicSort()
{
    setObjectName(QStringLiteral("frmComicSort"));
    setWindowTitle(QStringLiteral("Sorting Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    outer->addLayout(row);
    // One row: 0, 1, 2 from left to right.
    for (int i = 0; i < 3; ++i) {
        const std::string_view caption = comics::sortCaptions[static_cast<std::size_t>(i)];
        // The caption is a string_view, which need not end in a zero byte, so its length is passed
        // along.
        auto* box = ui::checkBox(this, QStringLiteral("chkSort(%1)").arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        chkSort[static_cast<std::size_t>(i)] = box;
        row->addWidget(box);
    }
    // The first-ranked key, Book Title, starts out ticked.
    chkSort[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSort = ui::button(this, QStringLiteral("cmdBeginSort"), QStringLiteral("Be&gin Sort"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdBeginSort, 1);
    buttons->addWidget(cmdExit, 1);
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmComicSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmComicSort::cmdExit_Click);
    new ui::WindowKeys(this, cmdBeginSort, cmdExit);
    screen::fixSize(this);
}

void frmComicSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    const std::optional<std::array<bool, comics::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Comic Sort"));
    // Without a set of ticks the command ends here, before any job exists, and this window stays
    // open.
    if (!ticked)
        return;
    frmRecDisp& progress = progressWindow();
    SortJob job = comics::sortJob(s.currentPath, *ticked);
    // The callback is stored in the job and also refers to it, because sortDisplay looks up key
    // names in job.keys. Both references hold only while this function runs, so the job must not
    // be kept beyond it.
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
            // printLine adds below what is there, where writeLine replaces it: two ticked keys
            // leave two sorting lines under each other.
            progress.printLine(QString::fromStdString(d.line));
            progress.showNow();
            return;
        case comics::SortDisplay::Action::ShowCaption:
            progress.setCaption(QString::fromStdString(d.caption));
            progress.showNow();
            return;
        }
    };
    // On a false result the steps below are skipped and the options stay on screen.
    if (!sortrun::run(job, true, [&progress] { progress.hide(); }))
        return;

    // Back to the manager, on item 1 of the sorted file; nothing deleted is left in it.
    frmComics& comics = Managers::get().comics();
    // The count is read after the run. The sort drops deleted and never-written records, so a
    // collection of nothing else ends with no item 1 to read.
    if (s.header.count > 0) {
        ComicRecord first;
        if (Status rs = collection::readItem(s.currentPath, ComicRecord::length, 1, first.span()); !rs) {
            // After a failed read the comic window goes to new-item mode, so it does not go on
            // showing an item from the old order.
            screen::fail(rs);
            comics.showNoItem(QStringLiteral("New Record"));
        } else {
            comics.showItem(1, first);
        }
    } else {
        comics.showNoItem(QStringLiteral("New Record"));
    }
    // The windows change places last, when the comic window already holds its new content.
    hide();
    comics.show();
}

void frmComicSort::cmdExit_Click()
{
    hide();
    Managers::get().comics().show();
}

// Unlike the search window's close box, this one stays in the collection: no header is written
// here and the launcher is not called.
void frmComicSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    Managers::get().comics().show();
}

} // namespace zov
