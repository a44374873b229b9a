// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmMusSearch.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/frmMusic.h"
#include "search/SearchRun.h"
#include "search/SearchScan.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Collects what the user typed and chose into search criteria and looks for an item that agrees
// with them. The number and the record found go into the state shared with the music window, which
// is then shown and redrawn from that state. Without a hit the shared state keeps its item and the
// form stays open. The exit button and the close box both bring the music window back without
// choosing an item.
frmMusSearch::frmMusSearch()
{
    setObjectName(QStringLiteral("frmMusSearch"));
    setWindowTitle(QStringLiteral("Music Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    screen::greyScreen(this);

    auto* outer = new QVBoxLayout(this);
    lblHeading = ui::label(this, QStringLiteral("lblHeading"), QStringLiteral("Input Data To Search With"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    outer->addWidget(lblHeading);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    buildFields(this, grid);
    // Both lists start with no entry; the Due Date box with one blank.
    cmbMediaType->setCurrentIndex(-1);
    txtDueDate->setText(QStringLiteral(" "));

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdSearch = ui::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Be&gin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Search"));
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMusSearch::cmdSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMusSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmdSearch, cmdExit);
    adjustSize();
    setFixedSize(sizeHint());
}

// Takes the boxes as they stand, converted to the stored form of text, together with the session's
// encoding. Nothing is checked or trimmed here, so the single blank the constructor puts in the
// due date box is passed on too.
search::MusicCriteria frmMusSearch::criteria() const
{
    search::MusicCriteria c;
    c.encoding = session().encoding;
    c.artist = ui::toStored(txtArtist->text());
    c.album = ui::toStored(txtAlbum->text());
    c.recordCo = ui::toStored(txtRecordCo->text());
    c.barCode = ui::toStored(txtBarCode->text());
    c.aquireCost = ui::toStored(txtAquireCost->text());
    c.aquireDate = ui::toStored(txtAquireDate->text());
    c.currCost = ui::toStored(txtCurrCost->text());
    c.notes = ui::toStored(txtNotes->text());
    // A list without a choice gives -1, and that value goes into the criteria as it is.
    c.mediaType = cmbMediaType->currentIndex();
    c.genre = cmbGenre->currentIndex();
    c.hasBook = chkHasBook->isChecked();
    c.bookLoaned = chkBookLoaned->isChecked();
    c.currLoaned = chkCurrLoaned->isChecked();
    c.borrower = ui::toStored(txtBorrower->text());
    c.dateLoaned = ui::toStored(txtDateLoaned->text());
    c.dueDate = ui::toStored(txtDueDate->text());
    return c;
}

void frmMusSearch::cmdSearch_Click()
{
    SharedState& s = shared();
    const search::ItemPredicate agrees = search::musicPredicate(criteria());
    // The search fills a local record, so the shared one is replaced only after a hit.
    MusicRecord found;
    const int hit = search::findShown(agrees, found.span());
    if (hit == 0)
        return;
    // The number and the record belong together and must both be set before UpdateScreen(), which
    // reads them to fill the boxes and the record label.
    s.currentRecord = static_cast<std::int16_t>(hit);
    s.music = found;
    hide();
    frmMusic& music = Managers::get().music();
    music.show();
    music.UpdateScreen();
}

void frmMusSearch::cmdExit_Click()
{
    hide();
    // The music window still shows the item it had, since neither the shared number nor the record
    // was touched.
    Managers::get().music().show();
}

void frmMusSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search gives control back as Exit Search does.
    event->accept();
    Managers::get().music().show();
}

} // namespace zov
