// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmMusicSort.h"

#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/music/frmMusic.h"
#include "print/frmRecDisp.h"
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

// Shows five sort-field check boxes and turns the ticked ones into a sort of the current
// collection's file. A successful sort changes the file underneath the music window, so the shared
// record buffer and the screen are refilled from item 1 before that window returns. Begin Sorting,
// Exit Window and the close box all end by showing the music window again, while a sort that does
// not go through returns early and skips that step.
frmMusicSort::frmMusicSort()
{
    setObjectName(QStringLiteral("frmMusicSort"));
    setWindowTitle(QStringLiteral("Sorting Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    outer->addLayout(grid);
    for (int i = 0; i < 5; ++i) {
        const std::string_view caption = music::sortCaptions[static_cast<std::size_t>(i)];
        auto* box = ui::checkBox(this, QStringLiteral("chkMusSort(%1)").arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        chkMusSort[static_cast<std::size_t>(i)] = box;
        // Boxes fill two columns row by row: box 3 goes to row 1, column 1, and box 4 starts row
        // 2.
        grid->addWidget(box, i / 2, i % 2);
    }
    chkMusSort[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSort = ui::button(this, QStringLiteral("cmdBeginSort"), QStringLiteral("&Begin Sorting"));
    cmdExitSort = ui::button(this, QStringLiteral("cmdExitSort"), QStringLiteral("E&xit Window"));
    buttons->addWidget(cmdBeginSort, 1);
    buttons->addWidget(cmdExitSort, 1);
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmMusicSort::cmdBeginSort_Click);
    connect(cmdExitSort, &QPushButton::clicked, this, &frmMusicSort::cmdExitSort_Click);
    new ui::WindowKeys(this, cmdBeginSort, cmdExitSort);
    adjustSize();
    setFixedSize(sizeHint());
}

void frmMusicSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    if (progressWindow().isVisible())
        progressWindow().hide();
    const std::optional<std::array<bool, music::sortKeys.size()>> ticked =
        sortrun::ticks(chkMusSort, QStringLiteral("Music Sort"));
    // Without a usable set of ticks nothing is sorted, and the method leaves the options as they
    // are.
    if (!ticked)
        return;
    if (!sortrun::run(music::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file.
    frmMusic& music = Managers::get().music();
    // File record r holds item r - 1, so item 1 is read from record 2. If that read fails, the
    // screen is not updated.
    if (s.header.count > 0) {
        s.currentRecord = 1;
        if (music.GetItem(2, s.music))
            music.UpdateScreen();
    } else {
        // An empty collection has no item 1 to read, so the screen is blanked instead.
        music.ClearData();
    }
    hide();
    music.show();
}

void frmMusicSort::cmdExitSort_Click()
{
    hide();
    Managers::get().music().show();
}

void frmMusicSort::closeEvent(QCloseEvent* event)
{
    event->accept();
    Managers::get().music().show();
}

} // namespace zov
