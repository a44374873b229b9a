// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftwareSearch.h"

#include "browse/Hooks.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/software/frmSoftware.h"
#include "search/SearchRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"
#include "ui/WindowRoles.h"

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

// Gathers search values for the software collection and shows the matching item in the software
// window. The constructor builds five text boxes, a media list and three ticks; criteria() turns
// their state into search values, which cmdBeginSearch_Click makes into a predicate and runs over
// the items. A hit hides this window and hands the item number and record to the software window,
// while no hit leaves this one open as it was. Exit Window only goes back to the software window,
// but the close box leaves the collection altogether.
frmSoftwareSearch::frmSoftwareSearch()
{
    setObjectName(QStringLiteral("frmSoftwareSearch"));
    setWindowTitle(QStringLiteral("Software Collection Manager"));
    ui::nameWindowApart(this, QStringLiteral("Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    const char* captions[] = {"&Disk Label:", "P&ublisher:", "&Purchase Price", "&Current Price", "&Notes:"};
    int row = 0;
    // The index i ties each caption to its box, and criteria() reads the boxes by the same
    // numbers, so reordering the captions means changing it too. Row ends at 5, which puts the
    // media list on row 5 and the ticks on row 6.
    for (int i = 0; i < 5; ++i, ++row) {
        const auto n = static_cast<std::size_t>(i);
        txtSftWare[n] = ui::lineEdit(this, QStringLiteral("txtSftWare(%1)").arg(i));
        txtSftWare[n]->setMinimumWidth(380);
        lblSftWare[n] =
            ui::label(this, QStringLiteral("lblSftWare(%1)").arg(i), QString::fromLatin1(captions[i]), txtSftWare[n]);
        grid->addWidget(lblSftWare[n], row, 0);
        grid->addWidget(txtSftWare[n], row, 1);
    }
    cmbMediaType = ui::comboBox(this, QStringLiteral("cmbMediaType"));
    // The list keeps the order of software::mediaTypes, so the index that criteria() passes on is
    // a position in that table.
    for (std::string_view m : software::mediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    // Adding the first entry to an empty combo box makes it current, so the selection is taken off
    // again; until the user picks a type, criteria() hands over -1.
    cmbMediaType->setCurrentIndex(-1);
    lblMedia = ui::label(this, QStringLiteral("lblMedia"), QStringLiteral("&Media Type:"), cmbMediaType);
    grid->addWidget(lblMedia, row, 0);
    grid->addWidget(cmbMediaType, row++, 1);
    auto* ticks = new QHBoxLayout;
    chkCommercial = ui::checkBox(this, QStringLiteral("chkCommercial"), QStringLiteral("C&ommercial"));
    chkCDRequired = ui::checkBox(this, QStringLiteral("chkCDRequired"), QStringLiteral("CD R&equired"));
    chkShareWare = ui::checkBox(this, QStringLiteral("chkShareWare"), QStringLiteral("&Shareware"));
    for (QCheckBox* c : {chkCommercial, chkCDRequired, chkShareWare})
        ticks->addWidget(c, 1);
    grid->addLayout(ticks, row++, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSearch = ui::button(this, QStringLiteral("cmdBeginSearch"), QStringLiteral("&Begin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    buttons->addStretch(1);
    buttons->addWidget(cmdBeginSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmdBeginSearch, &QPushButton::clicked, this, &frmSoftwareSearch::cmdBeginSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSoftwareSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmdBeginSearch, cmdExit);
    screen::fixSize(this);
}

// Both prices are passed on as text, with no number check here. The session's encoding travels
// with the stored-form strings.
search::SoftwareCriteria frmSoftwareSearch::criteria() const
{
    search::SoftwareCriteria c;
    c.encoding = session().encoding;
    c.diskLabel = ui::toStored(txtSftWare[0]->text());
    c.publisher = ui::toStored(txtSftWare[1]->text());
    c.purchasePrice = ui::toStored(txtSftWare[2]->text());
    c.currentPrice = ui::toStored(txtSftWare[3]->text());
    c.notes = ui::toStored(txtSftWare[4]->text());
    c.mediaType = cmbMediaType->currentIndex();
    c.commercial = chkCommercial->isChecked();
    c.cdRequired = chkCDRequired->isChecked();
    c.shareware = chkShareWare->isChecked();
    return c;
}

void frmSoftwareSearch::cmdBeginSearch_Click()
{
    const search::ItemPredicate agrees = search::softwarePredicate(criteria());
    SoftwareRecord found;
    // Item numbers start at 1, which leaves 0 free to mean that there is no item to show. The
    // record of the hit comes back in found, so showItem needs no second read here.
    const int hit = search::findShown(agrees, found.span());
    if (hit == 0)
        return;
    hide();
    frmSoftware& software = Managers::get().software();
    ui::bringUp(&software);
    software.showItem(hit, found);
}

// Hiding raises no close event, so closeEvent does not run: no header is written and the
// collection stays open.
void frmSoftwareSearch::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().software());
}

void frmSoftwareSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search leaves the collection: its header
    // is written as the software window's close box writes it, and the
    // launcher comes back.
    event->accept();
    frmSoftware& software = Managers::get().software();
    software.writeHeader();
    // Hidden rather than closed, so that the software window's own closeEvent does not run on top
    // of the steps taken here.
    software.hide();
    hooks::showLauncher();
}

} // namespace zov
