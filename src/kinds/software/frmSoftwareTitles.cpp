// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftwareTitles.h"

#include "browse/EditorFrame.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/frmSoftware.h"
#include "ui/Controls.h"
#include "ui/WindowRoles.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zov {

// Shows the program titles of the item on the software window and lets them be edited. Previous
// and Next are connected straight to that window's own handlers, so a move runs the same code
// whichever window is up. Leaving, by button or close box, hides this window and puts the focus in
// the first box of the software window, which is held by reference and so must outlive this one.
frmSoftwareTitles::frmSoftwareTitles(frmSoftware& software) : software_(software)
{
    const screen::EditorButtons buttons = screen::buildEditor(
        this,
        {"frmSoftwareTitles", "Software Collection Manager", "txtProgram", "lblProgram", "Program",
         [](int i) { return static_cast<int>(software::program(i).width); }, "cmdPrevious", "cmdNext", "Ne&xt Item"},
        txtProgram);
    ui::nameWindowApart(this, QStringLiteral("Titles"));
    cmdPrevious = buttons.previous;
    cmdExit = buttons.exit;
    cmdNext = buttons.next;
    connect(cmdPrevious, &QPushButton::clicked, &software_, &frmSoftware::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, &software_, &frmSoftware::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSoftwareTitles::cmdExit_Click);
}

void frmSoftwareTitles::cmdExit_Click()
{
    hide();
    ui::bringUp(&software_);
    software_.txtSftWare[0]->setFocus();
}

void frmSoftwareTitles::closeEvent(QCloseEvent* event)
{
    // The close box leaves as Exit Window does; the titles stay in their boxes.
    event->accept();
    cmdExit_Click();
}

} // namespace zov
