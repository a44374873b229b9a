// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideoTitles.h"

#include "kinds/video/VideoRecord.h"
#include "kinds/video/frmVideo.h"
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

// Lays out ten title boxes with buttons to step through the collection. Previous and Next are
// wired straight to the video window's own handlers, so this form does no reading or storing
// itself. It keeps only a reference to the video window, which must therefore outlive it. Exit
// Window and the close box share one way out, through cmdExit_Click.
frmVideoTitles::frmVideoTitles(frmVideo& video) : video_(video)
{
    setObjectName(QStringLiteral("frmVideoTitles"));
    setWindowTitle(QStringLiteral("Video Tape Collection Manager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = ui::lineEdit(this, QStringLiteral("txtMovieTitle(%1)").arg(i));
        box->setMinimumWidth(380);
        // The width is taken from field i of the record, so a change to the record layout reaches
        // the box without an edit here.
        ui::fieldBox(box, static_cast<int>(video::movie(i).width));
        txtMovieTitle[static_cast<std::size_t>(i)] = box;
        // A shortcut is a single character, so the tenth box uses the 0 of its number: i = 8 gives
        // "Movie &9:" and i = 9 gives "Movie 1&0:".
        const QString caption = i < 9 ? QStringLiteral("Movie &%1:").arg(i + 1) : QStringLiteral("Movie 1&0:");
        grid->addWidget(ui::label(this, QStringLiteral("lblMovieTitle(%1)").arg(i), caption, box), i, 0);
        grid->addWidget(box, i, 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    // Copied after useSystemFont has run, so the buttons keep the form's font family and differ
    // only in size and weight.
    QFont plain = font();
    plain.setPointSizeF(8.25);
    plain.setBold(false);
    cmdPrev = ui::button(this, QStringLiteral("cmdPrev"), QStringLiteral("Pre&vious Item"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    cmdNext = ui::button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next Item"));
    for (QPushButton* b : {cmdPrev, cmdExit, cmdNext}) {
        b->setFont(plain);
        buttons->addWidget(b, 1);
    }
    connect(cmdPrev, &QPushButton::clicked, &video_, &frmVideo::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, &video_, &frmVideo::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVideoTitles::cmdExit_Click);
    new ui::WindowKeys(this, nullptr, cmdExit);
    adjustSize();
    // Fixed last, since the size hint counts only what is in the layout by now. A row added after
    // this would have to share the same space.
    setFixedSize(sizeHint());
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
    cmdExit_Click();
}

} // namespace zov
