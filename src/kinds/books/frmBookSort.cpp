// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/frmBookSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/books/frmBooks.h"
#include "print/frmRecDisp.h"
#include "sort/SortRun.h"
#include "sort/SortWindow.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

namespace zov {

frmBookSort::frmBookSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmBookSort", "Book Sort Options", books::sortCaptions, "chkBsort", false, "cmdSort",
                              "&Begin Sort", "cmdExit", "E&xit Window"},
                             chkBsort);
    cmdSort = buttons.begin;
    cmdExit = buttons.exit;
    connect(cmdSort, &QPushButton::clicked, this, &frmBookSort::cmdSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmBookSort::cmdExit_Click);
}

void frmBookSort::cmdSort_Click()
{
    SharedState& s = shared();
    const std::optional<std::array<bool, books::sortKeys.size()>> ticked =
        sortrun::ticks(chkBsort, QStringLiteral("Book Sort"));
    if (!ticked)
        return;

    // The engine sorts by every ticked key at once, after telling each pass
    // in turn: the window comes up with the caption of each pass and stays
    // up while they run together; reading and writing only change its line.
    frmRecDisp& progress = progressWindow();
    SortJob job = books::sortJob(s.currentPath, *ticked);
    job.progress = [&progress, keys = job.keys](const SortProgress& step) {
        if (step.stage == SortProgress::Stage::Writing && step.done == 0) {
            progress.hide();
            return;
        }
        progress.writeLine(QString::fromStdString(books::progressLine(step)));
        if (step.stage == SortProgress::Stage::Sorting) {
            progress.setCaption(QString::fromStdString(books::passCaption(keys[static_cast<std::size_t>(step.key)])));
            progress.show();
            // The sort runs without a return to the event loop: the window,
            // its caption and its line go to the screen now.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    // No message after a sort of books.
    if (!sortrun::run(job, false, [&progress] { progress.hide(); }))
        return;

    // No message: the book window takes item 1 of the sorted file but stays
    // hidden, and this window stays up until Exit Window.
    frmBooks& books = Managers::get().books();
    if (s.header.count <= 0 || !books.readItem(1))
        books.showNoItem();
}

void frmBookSort::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().books());
}

void frmBookSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::bringUp(&Managers::get().books());
}

} // namespace zov
