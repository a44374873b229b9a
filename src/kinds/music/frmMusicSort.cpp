// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmMusicSort.h"

#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/music/frmMusic.h"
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

// Lets the user tick sort fields, runs the sort over the current music collection and goes back to
// the music manager. The constructor has the shared window builder fill chkMusSort and return the
// two buttons, which it then connects. Begin passes the ticks and the shared current path to the
// sort; if either step gives up, this window stays open, while a finished sort, Exit and the close
// box lead back to the manager.
frmMusicSort::frmMusicSort()
{
    const sortrun::WindowButtons buttons =
        sortrun::buildWindow(this,
                             {"frmMusicSort", "Sorting Options", music::sortCaptions, "chkMusSort", false,
                              "cmdBeginSort", "&Begin Sorting", "cmdExitSort", "E&xit Window"},
                             chkMusSort);
    cmdBeginSort = buttons.begin;
    cmdExitSort = buttons.exit;
    connect(cmdBeginSort, &QPushButton::clicked, this, &frmMusicSort::cmdBeginSort_Click);
    connect(cmdExitSort, &QPushButton::clicked, this, &frmMusicSort::cmdExitSort_Click);
}

void frmMusicSort::cmdBeginSort_Click()
{
    SharedState& s = shared();
    if (progressWindow().isVisible())
        progressWindow().hide();
    const std::optional<std::array<bool, music::sortKeys.size()>> ticked =
        sortrun::ticks(chkMusSort, QStringLiteral("Music Sort"));
    if (!ticked)
        return;
    if (!sortrun::run(music::sortJob(s.currentPath, *ticked)))
        return;

    // Back to the manager, on item 1 of the sorted file.
    frmMusic& music = Managers::get().music();
    if (s.header.count > 0) {
        s.currentRecord = 1;
        // GetItem() counts file records, one ahead of item numbers, so item 1 is file record 2.
        // The screen is redrawn only when the read filled the shared buffer.
        if (music.GetItem(2, s.music))
            music.UpdateScreen();
    } else {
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
