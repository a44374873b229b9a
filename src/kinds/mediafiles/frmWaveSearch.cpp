// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/frmWaveSearch.h"

#include "browse/Screen.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSearch.h"
#include "kinds/mediafiles/frmWave.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Searches the current file collection for an entered text and hands the first match to frmWave.
// The controls are built once here, while showFor sets the caption for a sub-kind at each opening.
// The collection's path, item count and encoding come from shared() when a search starts, so the
// window keeps no copy of them. A match, the exit button and closing the window each bring frmWave
// back up.
frmWaveSearch::frmWaveSearch()
{
    setObjectName(QStringLiteral("frmWaveSearch"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    txtSearch = ui::lineEdit(this, QStringLiteral("txtSearch"));
    txtSearch->setMinimumWidth(420);
    lblSearch = ui::label(this, QStringLiteral("lblSearch"), QStringLiteral("FileName:"), txtSearch);
    row->addWidget(lblSearch);
    row->addWidget(txtSearch, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmbBeginSearch = ui::button(this, QStringLiteral("cmbBeginSearch"), QStringLiteral("&Begin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    buttons->addStretch(1);
    buttons->addWidget(cmbBeginSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmbBeginSearch, &QPushButton::clicked, this, &frmWaveSearch::cmbBeginSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmWaveSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmbBeginSearch, cmdExit);
    setWindowTitle(QStringLiteral("Wave Collection Manager"));
    screen::fixSize(this);
}

void frmWaveSearch::showFor(int subKind)
{
    const std::string_view caption = mediafiles::subKind(subKind).searchCaption;
    // The size is passed along because a string_view need not end in a null character.
    setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    ui::bringUp(this);
    txtSearch->setFocus();
}

void frmWaveSearch::cmbBeginSearch_Click()
{
    const SharedState& s = shared();
    int hit = 0;
    MediaFileRecord found;
    // The typed text is first converted to the collection's encoding, the same one the predicate
    // gets. The search fills found through its span, so a match needs no second read.
    const Status st = search::findFirst(
        s.currentPath, MediaFileRecord::length, s.header.count,
        search::mediaFilePredicate(ui::toStored(txtSearch->text(), s.encoding), s.encoding), {}, hit, found.span());
    if (!st) {
        screen::fail(st);
        return;
    }
    // Items count from 1, so 0 is free to mean no match. This return, like the one on failure,
    // leaves the window open with its text for another try.
    if (hit == 0) {
        ui::messageBox(QStringLiteral("Data Not Found..."));
        return;
    }
    frmWave& wave = Managers::get().wave();
    wave.showItem(hit, found);
    hide();
    ui::bringUp(&wave);
}

void frmWaveSearch::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().wave());
}

void frmWaveSearch::closeEvent(QCloseEvent* event)
{
    // Covers closing from the title bar; cmdExit_Click uses hide(), which sends no close event,
    // and so brings frmWave up itself.
    event->accept();
    ui::bringUp(&Managers::get().wave());
}

} // namespace zov
