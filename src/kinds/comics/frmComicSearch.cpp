// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComicSearch.h"

#include "browse/Hooks.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/comics/frmComics.h"
#include "search/SearchRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

// Builds the comic search window and carries out its three ways out. Begin Search gathers the
// boxes into criteria, makes a predicate of them and scans the collection; a hit is handed to the
// comic window, which takes this one's place. Exit Window returns to the comic window without a
// search, while the close box leaves the collection altogether. The box index ties the captions,
// txtCmic and criteria() together, so a change of order has to be made in all three.
frmComicSearch::frmComicSearch()
{
    setObjectName(QStringLiteral("frmComicSearch"));
    setWindowTitle(QStringLiteral("Comic Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    lblHeading = ui::label(this, QStringLiteral("lblHeading"), QStringLiteral("Input Data To Search For"));
    outer->addWidget(lblHeading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    const char* captions[10] = {
        "&Book Title:",          "&Comic Title:", "&Artists:",        "&Hero(es):",      "&Villan(s)",
        "F&irst Appearance Of:", "P&ublisher:",   "Purc&hase Price:", "Cu&rrent Price:", "A&quisition Date:"};
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = ui::lineEdit(this, QStringLiteral("txtCmic(%1)").arg(i));
        box->setMinimumWidth(380);
        box->setText(QStringLiteral(" ")); // as the window is first created: every box counts
        txtCmic[static_cast<std::size_t>(i)] = box;
        // The label is given its box, so the box has to exist first.
        grid->addWidget(ui::label(this, QStringLiteral("lblCmic(%1)").arg(i), QString::fromLatin1(captions[i]), box), i,
                        0);
        grid->addWidget(box, i, 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdSearch = ui::button(this, QStringLiteral("cmdSearch"), QStringLiteral("B&egin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmdSearch, &QPushButton::clicked, this, &frmComicSearch::cmdSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmComicSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmdSearch, cmdExit);
    screen::fixSize(this);
}

search::ComicCriteria frmComicSearch::criteria() const
{
    // Texts are not trimmed: a box still holding its initial blank passes on that blank and counts
    // as a criterion, while one that was emptied does not.
    auto box = [this](int i) { return ui::toStored(txtCmic[static_cast<std::size_t>(i)]->text()); };
    search::ComicCriteria c;
    // Taken from the session at each click, so the criteria follow the collection that is open
    // now.
    c.encoding = session().encoding;
    c.bookTitle = box(0);
    c.comicTitle = box(1);
    c.artists = box(2);
    c.heroes = box(3);
    c.villains = box(4);
    c.firstAppearance = box(5);
    c.publisher = box(6);
    c.purchasePrice = box(7);
    c.currentPrice = box(8);
    c.aquireDate = box(9);
    return c;
}

void frmComicSearch::cmdSearch_Click()
{
    const search::ItemPredicate agrees = search::comicPredicate(criteria());
    // findShown fills this buffer with the matching record, which lets showItem display the hit
    // without another read here.
    ComicRecord found;
    const int hit = search::findShown(agrees, found.span());
    // With no hit the window stays open and the boxes keep their texts for another try.
    if (hit == 0)
        return;
    // Hidden rather than closed: close() would run closeEvent, which writes the header and brings
    // up the launcher instead of the comic window.
    hide();
    frmComics& comics = Managers::get().comics();
    comics.show();
    comics.showItem(hit, found);
}

void frmComicSearch::cmdExit_Click()
{
    // As after a hit, hide() avoids closeEvent, so the collection stays in use and the texts are
    // still there next time.
    hide();
    Managers::get().comics().show();
}

void frmComicSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search leaves the collection: the header
    // is written and the launcher comes back.
    event->accept();
    frmComics& comics = Managers::get().comics();
    // The comic window writes the header before it is hidden, and the launcher appears last, once
    // neither comic window is in use.
    comics.writeHeader();
    comics.hide();
    hooks::showLauncher();
}

} // namespace zov
