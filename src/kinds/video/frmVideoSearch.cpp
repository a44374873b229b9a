// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideoSearch.h"

#include "browse/Hooks.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/video/frmVideo.h"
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

// Collects search criteria in a dialog, turns them into a predicate and hands the first matching
// item to the video manager window. The constructor lays out the boxes and wires the buttons;
// cmbBeginSearch_Click then reads the boxes through criteria, which keeps no copy, so each search
// uses what is on screen at that moment. The predicate must exist before findShown runs, and a
// search without a hit leaves this window up with its entries. Begin Search and Exit lead back to
// the manager, while the close box leads to the launcher.
frmVideoSearch::frmVideoSearch()
{
    setObjectName(QStringLiteral("frmVideoSearch"));
    setWindowTitle(QStringLiteral("Video Tape Collection Manager"));
    ui::nameWindowApart(this, QStringLiteral("Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    // Both lambdas share this counter by reference, so the order of the calls below sets the rows.
    // The media list takes row 3, which puts txtVideo[3] on row 4: an index into txtVideo is not a
    // grid row.
    int row = 0;
    auto place = [&](QWidget* box, const QString& labelName, const char* caption) {
        grid->addWidget(ui::label(this, labelName, QString::fromLatin1(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    };
    auto box = [&](int i, const char* caption) {
        QLineEdit* edit = ui::lineEdit(this, QStringLiteral("txtVideo(%1)").arg(i));
        edit->setMinimumWidth(380);
        txtVideo[static_cast<std::size_t>(i)] = edit;
        place(edit, QStringLiteral("lblVideo(%1)").arg(i), caption);
    };
    box(0, "&Label Text:");
    box(1, "&Purchase Price:");
    box(2, "&Current Price:");
    cmbMediaType = ui::comboBox(this, QStringLiteral("cmbMediaType"));
    for (std::string_view m : video::mediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    // Must come after the items are added, because a QComboBox selects the first item put into an
    // empty list. Index -1 means that no media type is picked.
    cmbMediaType->setCurrentIndex(-1);
    place(cmbMediaType, QStringLiteral("lblMediaType"), "&Media Type:");
    box(3, "&Publisher:");
    box(4, "A&quisition Date:");
    box(5, "&Notes:");
    chkCommercial = ui::checkBox(this, QStringLiteral("chkCommercial"), QStringLiteral("C&ommercially Recorded"));
    grid->addWidget(chkCommercial, row++, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmbBeginSearch = ui::button(this, QStringLiteral("cmbBeginSearch"), QStringLiteral("&Begin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    buttons->addStretch(1);
    buttons->addWidget(cmbBeginSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmbBeginSearch, &QPushButton::clicked, this, &frmVideoSearch::cmbBeginSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVideoSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmbBeginSearch, cmdExit);
    screen::fixSize(this);
}

search::VideoCriteria frmVideoSearch::criteria() const
{
    search::VideoCriteria c;
    c.encoding = session().encoding;
    c.labelText = ui::toStored(txtVideo[0]->text());
    c.purchasePrice = ui::toStored(txtVideo[1]->text());
    c.currentPrice = ui::toStored(txtVideo[2]->text());
    // Passed on as the list index, -1 included, so the order of video::mediaTypes matters here.
    c.mediaType = cmbMediaType->currentIndex();
    c.publisher = ui::toStored(txtVideo[3]->text());
    c.aquireDate = ui::toStored(txtVideo[4]->text());
    c.notes = ui::toStored(txtVideo[5]->text());
    c.commercial = chkCommercial->isChecked();
    return c;
}

void frmVideoSearch::cmbBeginSearch_Click()
{
    // The date is read in the manager's own date style. Without a predicate the search ends before
    // the collection is read.
    const std::optional<search::ItemPredicate> agrees = search::videoPredicate(criteria(), frmVideo::dateStyle());
    if (!agrees) {
        ui::messageBox(
            QStringLiteral("The Aquisition Date \"%1\" is not a date. Nothing was searched.").arg(txtVideo[4]->text()));
        return;
    }
    VideoRecord found;
    const int hit = search::findShown(*agrees, found.span());
    // Item numbers start at 1, so 0 stands for no item to show, and the manager keeps its current
    // one.
    if (hit == 0)
        return;
    hide();
    frmVideo& video = Managers::get().video();
    video.show();
    video.showItem(hit, found);
}

void frmVideoSearch::cmdExit_Click()
{
    // QWidget::hide sends no close event, so this path does not run closeEvent and the launcher
    // stays out of it.
    hide();
    Managers::get().video().show();
}

void frmVideoSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search leaves the collection: the launcher comes back.
    event->accept();
    Managers::get().video().hide();
    hooks::showLauncher();
}

} // namespace zov
