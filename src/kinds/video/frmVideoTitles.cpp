// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideoTitles.h"

#include "browse/EditorFrame.h"
#include "kinds/video/VideoRecord.h"
#include "kinds/video/frmVideo.h"
#include "ui/Controls.h"
#include "ui/WindowRoles.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zov {

// Shows the movie title boxes of the manager's current item and sends Previous and Next straight
// to the manager's own commands, so both windows move through the collection by the same code. It
// holds only a reference to the manager, which owns this window and so outlives it. Both ways of
// leaving run through cmdExit_Click.
frmVideoTitles::frmVideoTitles(frmVideo& video) : video_(video)
{
    const screen::EditorButtons buttons = screen::buildEditor(
        this,
        {"frmVideoTitles", "Video Tape Collection Manager", "txtMovieTitle", "lblMovieTitle", "Movie",
         [](int i) { return static_cast<int>(video::movie(i).width); }, "cmdPrev", "cmdNext", "&Next Item", true},
        txtMovieTitle);
    ui::nameWindowApart(this, QStringLiteral("Titles"));
    cmdPrev = buttons.previous;
    cmdExit = buttons.exit;
    cmdNext = buttons.next;
    connect(cmdPrev, &QPushButton::clicked, &video_, &frmVideo::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, &video_, &frmVideo::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVideoTitles::cmdExit_Click);
}

void frmVideoTitles::cmdExit_Click()
{
    hide();
    video_.show();
    video_.txtVidTitle->setFocus();
}

void frmVideoTitles::closeEvent(QCloseEvent* event)
{
    // The close box leaves as Exit Window does; the titles stay in their boxes.
    event->accept();
    // The hide() in there sends no further close event, so this call cannot come back here.
    cmdExit_Click();
}

} // namespace zov
