// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComicTitles.h"

#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/frmComics.h"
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

// Edits the five notes of the comic item in a window of its own, next to the manager window that
// created it. The boxes are filled, cleared and read by the manager through txtCmic, so this
// window neither loads nor stores anything itself. Previous and Next are wired straight to the
// manager, whose load of another item refills these boxes while the window stays up. Leaving, by
// button or close box, goes through cmdExit_Click, which swaps the two windows.
frmComicTitles::frmComicTitles(frmComics& comics) : comics_(comics)
{
    setObjectName(QStringLiteral("frmComicTitles"));
    setWindowTitle(QStringLiteral("Comic Notes Data"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = ui::lineEdit(this, QStringLiteral("txtCmic(%1)").arg(i));
        box->setMinimumWidth(380);
        ui::fieldBox(box, static_cast<int>(comics::note(i).width));
        box->setText(QStringLiteral(" ")); // as the window is first created
        txtCmic[static_cast<std::size_t>(i)] = box;
        // Names count from 0 and captions from 1: i = 0 gives "txtCmic(0)" beside "Notes &1:".
        grid->addWidget(
            ui::label(this, QStringLiteral("lblCmic(%1)").arg(i), QStringLiteral("Notes &%1:").arg(i + 1), box), i, 0);
        grid->addWidget(box, i, 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdPrevious = ui::button(this, QStringLiteral("cmdPrevious"), QStringLiteral("Pre&vious Item"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    cmdNext = ui::button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next Item"));
    for (QPushButton* b : {cmdPrevious, cmdExit, cmdNext})
        buttons->addWidget(b, 1);
    // The manager's Previous; a Next of its own that goes on from the last item to item 1.
    connect(cmdPrevious, &QPushButton::clicked, &comics_, &frmComics::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, &comics_, &frmComics::NextWrapping);
    connect(cmdExit, &QPushButton::clicked, this, &frmComicTitles::cmdExit_Click);
    new ui::WindowKeys(this, nullptr, cmdExit);
    adjustSize();
    // Sized last, since the size hint depends on the boxes and buttons laid out above.
    setFixedSize(sizeHint());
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
