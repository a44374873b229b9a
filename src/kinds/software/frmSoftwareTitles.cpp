// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftwareTitles.h"

#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/frmSoftware.h"
#include "ui/Controls.h"
#include "ui/TextBoxes.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Shows the ten program titles of the current item in boxes that the software window can reach,
// and steps through items from here. Previous and Next are connected straight to the software
// window's own commands, so a step behaves the same from either window. Both ways out run through
// cmdExit_Click, which neither stores nor clears a title. The software window is held by reference
// and must outlive this one.
frmSoftwareTitles::frmSoftwareTitles(frmSoftware& software) : software_(software)
{
    setObjectName(QStringLiteral("frmSoftwareTitles"));
    setWindowTitle(QStringLiteral("Software Collection Manager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = ui::lineEdit(this, QStringLiteral("txtProgram(%1)").arg(i));
        box->setMinimumWidth(380);
        // Each box gets the width of its own title field in the record; i counts from 0 here as it
        // does there.
        ui::fieldBox(box, static_cast<int>(software::program(i).width));
        txtProgram[static_cast<std::size_t>(i)] = box;
        // A shortcut is a single character, so boxes 0 to 8 use the digits 1 to 9 and box 9,
        // captioned Program 10, uses the 0.
        const QString caption = i < 9 ? QStringLiteral("Program &%1:").arg(i + 1) : QStringLiteral("Program 1&0:");
        grid->addWidget(ui::label(this, QStringLiteral("lblProgram(%1)").arg(i), caption, box), i, 0);
        grid->addWidget(box, i, 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdPrevious = ui::button(this, QStringLiteral("cmdPrevious"), QStringLiteral("Pre&vious Item"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    cmdNext = ui::button(this, QStringLiteral("cmdNext"), QStringLiteral("Ne&xt Item"));
    for (QPushButton* b : {cmdPrevious, cmdExit, cmdNext})
        buttons->addWidget(b, 1);
    connect(cmdPrevious, &QPushButton::clicked, &software_, &frmSoftware::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, &software_, &frmSoftware::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSoftwareTitles::cmdExit_Click);
    // The search and sort windows pass their Begin button here; this window has no such command.
    new ui::WindowKeys(this, nullptr, cmdExit);
    adjustSize();
    // Fixed only after the rows and buttons are in, since the size hint comes from the finished
    // layout.
    setFixedSize(sizeHint());
}

void frmSoftwareTitles::cmdExit_Click()
{
    hide();
    ui::bringUp(&software_);
    // Focus goes to the disk label after the software window is up, so typing continues in its
    // first box.
    software_.txtSftWare[0]->setFocus();
}

void frmSoftwareTitles::closeEvent(QCloseEvent* event)
{
    // The close box leaves as Exit Window does; the titles stay in their boxes.
    event->accept();
    cmdExit_Click();
}

} // namespace zov
