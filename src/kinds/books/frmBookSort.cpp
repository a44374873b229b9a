// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/frmBookSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/books/frmBooks.h"
#include "print/frmRecDisp.h"
#include "sort/SortRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

frmBookSort::frmBookSort()
{
    setObjectName(QStringLiteral("frmBookSort"));
    setWindowTitle(QStringLiteral("Book Sort Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    outer->addLayout(grid);
    // Two columns: 0 and 2 on the left, 1 and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        const std::string_view caption = books::sortCaptions[static_cast<std::size_t>(i)];
        auto* box = ui::checkBox(this, QStringLiteral("chkBsort(%1)").arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        chkBsort[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i / 2, i % 2);
    }
    chkBsort[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdSort = ui::button(this, QStringLiteral("cmdSort"), QStringLiteral("&Begin Sort"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    buttons->addWidget(cmdSort, 1);
    buttons->addWidget(cmdExit, 1);
    connect(cmdSort, &QPushButton::clicked, this, &frmBookSort::cmdSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmBookSort::cmdExit_Click);
    new ui::WindowKeys(this, cmdSort, cmdExit);
    screen::fixSize(this);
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
