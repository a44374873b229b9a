// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideoSort.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/video/VideoSortKeys.h"
#include "kinds/video/frmVideo.h"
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

// Offers four sort fields, sorts the open collection's file by those ticked and returns to the
// video window. A click on Begin Sort collects the ticks, builds a job from them and the shared
// path, and runs it. Only after a successful run is the video window cleared and given item 1,
// read anew from the file. Exit and the close box both return there without sorting.
frmVideoSort::frmVideoSort()
{
    setObjectName(QStringLiteral("frmVideoSort"));
    setWindowTitle(QStringLiteral("Sorting Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    outer->addLayout(grid);
    // Two columns: 0 and 2 on the left, 1 and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        // A string_view does not promise a closing NUL, so the length is passed along with the
        // pointer below.
        const std::string_view caption = video::sortCaptions[static_cast<std::size_t>(i)];
        auto* box = ui::checkBox(this, QStringLiteral("chkSort(%1)").arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        chkSort[static_cast<std::size_t>(i)] = box;
        // Box 3 lands in row 3 / 2 = 1, column 3 % 2 = 1.
        grid->addWidget(box, i / 2, i % 2);
    }
    chkSort[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSort = ui::button(this, QStringLiteral("cmdBeginSort"), QStringLiteral("&Begin Sort"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdBeginSort, 1);
    buttons->addWidget(cmdExit, 1);
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmVideoSort::cmdBeginSort_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVideoSort::cmdExit_Click);
    new ui::WindowKeys(this, cmdBeginSort, cmdExit);
    screen::fixSize(this);
}

void frmVideoSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    // The result is as long as video::sortKeys, while the form builds exactly four boxes. A
    // further key needs a box and a caption too.
    const std::optional<std::array<bool, video::sortKeys.size()>> ticked =
        sortrun::ticks(chkSort, QStringLiteral("Video Sort"));
    if (!ticked)
        return;
    if (!sortrun::run(video::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file; nothing deleted is left in it.
    frmVideo& video = Managers::get().video();
    // After the sort the old item number may belong to another item, so it is dropped before
    // anything is read. With an empty collection or a failed read the video window stays cleared.
    s.currentRecord = 0;
    video.ClearData();
    VideoRecord first;
    // s is a reference to the shared state, so this is the count as it stands after the run.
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
    // An accepted close takes the form off the screen by itself, so there is no hide() as in
    // cmdExit_Click.
    event->accept();
    Managers::get().video().show();
}

} // namespace zov
