// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComicTitles.h"

#include "browse/EditorFrame.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/frmComics.h"
#include "ui/Controls.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zov {

frmComicTitles::frmComicTitles(frmComics& comics) : comics_(comics)
{
    const screen::EditorButtons buttons = screen::buildEditor(
        this,
        {"frmComicTitles", "Comic Notes Data", "txtCmic", "lblCmic", "Notes",
         [](int i) { return static_cast<int>(comics::note(i).width); }, "cmdPrevious", "cmdNext", "&Next Item"},
        txtCmic);
    for (QLineEdit* box : txtCmic)
        box->setText(QStringLiteral(" ")); // as the window is first created
    cmdPrevious = buttons.previous;
    cmdExit = buttons.exit;
    cmdNext = buttons.next;
    // The manager's Previous; a Next of its own that goes on from the last item to item 1.
    connect(cmdPrevious, &QPushButton::clicked, &comics_, &frmComics::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, &comics_, &frmComics::NextWrapping);
    connect(cmdExit, &QPushButton::clicked, this, &frmComicTitles::cmdExit_Click);
}

// The manager hid itself when it opened this window, so it has to be shown again here, or no
// window would be left to work in.
void frmComicTitles::cmdExit_Click()
{
    hide();
    comics_.show();
    comics_.txtCmic[0]->setFocus();
}

void frmComicTitles::closeEvent(QCloseEvent* event)
{
    // The close box leaves as Exit Window does; the notes stay in their boxes.
    event->accept();
    cmdExit_Click();
}

} // namespace zov
