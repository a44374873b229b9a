// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/frmCompPartsSearch.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/compparts/frmCompParts.h"
#include "search/SearchRun.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

namespace c = compparts;

// Builds a form of search fields and carries a search from the boxes to the computer parts window.
// The constructor creates the widgets and keeps them in the members that criteria() reads back.
// cmdBeginSearch_Click() makes a predicate of those criteria, has search::findShown look for an
// item that agrees, and hands its number and record to the computer parts window. A hit, the exit
// button and the close box lead back to that window; without a hit the form stays open with its
// entries.
frmCompPartsSearch::frmCompPartsSearch()
{
    setObjectName(QStringLiteral("frmCompPartsSearch"));
    setWindowTitle(QStringLiteral("Computer Parts Search"));
    // The hints are listed one by one, without a maximize button, which suits the fixed size set
    // at the end.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    lblHeading = ui::label(this, QStringLiteral("lblHeading"), QStringLiteral("Input Data To Search For"));
    outer->addWidget(lblHeading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    // As in the computer parts window: name, maker, values and dates in two
    // columns, the description below them.
    auto place = [&](QWidget* box, int row, int column, const char* labelName, const char* caption, int span = 1) {
        grid->addWidget(ui::label(this, QString::fromLatin1(labelName), QString::fromLatin1(caption), box), row,
                        column);
        // The box goes one column right of its caption, so pairs start at columns 0 and 2. The
        // description's span of 3 covers columns 1 to 3.
        grid->addWidget(box, row, column + 1, 1, span);
    };
    // `edit` is a reference to the member pointer, so each call below also fills the member that
    // criteria() later reads.
    auto box = [&](QLineEdit*& edit, const char* name, int row, int column, const char* labelName, const char* caption,
                   int span = 1) {
        edit = ui::lineEdit(this, QString::fromLatin1(name));
        edit->setMinimumWidth(200);
        place(edit, row, column, labelName, caption, span);
    };
    box(txtName, "txtName", 0, 0, "lblName", "Part &Name:");
    cmbType = ui::comboBox(this, QStringLiteral("cmbType"));
    for (std::string_view t : c::partTypes)
        cmbType->addItem(ui::fromStored(t));
    // Qt selects the first item added to an empty list. Going back to -1 keeps an untouched list
    // from asking for the first type.
    cmbType->setCurrentIndex(-1);
    place(cmbType, 0, 2, "lblType", "Part &Type:");
    // The maker is stored as its text: one missing from the list can be typed.
    cmbManu = ui::comboBox(this, QStringLiteral("cmbManu"));
    cmbManu->setEditable(true);
    cmbManu->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view m : c::manufacturers)
        cmbManu->addItem(ui::fromStored(m));
    // criteria() takes the maker from the edit text, not the index, so the text must be empty too,
    // or a maker nobody chose would become a condition.
    cmbManu->setCurrentIndex(-1);
    cmbManu->clearEditText();
    place(cmbManu, 1, 0, "lblManu", "&Manufacturer:");
    // The box one types into is read by its label's text, as in the parts window.
    if (QLineEdit* typed = cmbManu->lineEdit())
        typed->setAccessibleName(QStringLiteral("Manufacturer"));
    box(txtPurVal, "txtPurVal", 2, 0, "lblPurVal", "&Purchase Value:");
    box(txtCurVal, "txtCurVal", 2, 2, "lblCurVal", "&Current Value:");
    // H and U are the access keys here because P and M are taken above; each caption and button of
    // the window has its own letter.
    box(txtPurDate, "txtPurDate", 3, 0, "lblPurDate", "Purc&hase Date:");
    box(txtManDate, "txtManDate", 3, 2, "lblManDate", "Man&ufacture Date:");
    box(txtDesc, "txtDesc", 4, 0, "lblDesc", "&Description Words:", 3);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSearch = ui::button(this, QStringLiteral("cmdBeginSearch"), QStringLiteral("&Begin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
    // Stretches of 1, 2, 2 and 1 centre the buttons over about two thirds of the row.
    buttons->addStretch(1);
    buttons->addWidget(cmdBeginSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmdBeginSearch, &QPushButton::clicked, this, &frmCompPartsSearch::cmdBeginSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCompPartsSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmdBeginSearch, cmdExit);
    screen::fixSize(this);
}

search::CompPartsCriteria frmCompPartsSearch::criteria() const
{
    search::CompPartsCriteria cr;
    // Set before any box is read: `stored` looks the encoding up in `cr` at each call.
    cr.encoding = session().encoding;
    const auto stored = [&cr](const QString& box) { return ui::toStored(box, cr.encoding); };
    cr.partName = stored(txtName->text());
    // The type goes in as its position in c::partTypes, or -1 for none, so the list must keep the
    // order in which it was filled.
    cr.partType = cmbType->currentIndex();
    cr.manufacturer = stored(cmbManu->currentText());
    cr.purchaseValue = stored(txtPurVal->text());
    cr.currentValue = stored(txtCurVal->text());
    cr.purchaseDate = stored(txtPurDate->text());
    cr.manufactureDate = stored(txtManDate->text());
    cr.words = stored(txtDesc->text());
    return cr;
}

void frmCompPartsSearch::cmdBeginSearch_Click()
{
    const search::ItemPredicate agrees = search::compPartsPredicate(criteria(), frmCompParts::datePattern());
    CompPartsRecord found;
    const int hit = search::findShown(agrees, found.span());
    // Items count from 1, so 0 can stand for no hit.
    if (hit == 0)
        return;
    // hide() sends no close event, so closeEvent() does not bring the parts window up before the
    // found item is in it.
    hide();
    frmCompParts& parts = Managers::get().compParts();
    parts.showItem(hit, found);
    ui::bringUp(&parts);
}

void frmCompPartsSearch::cmdExit_Click()
{
    hide();
    ui::bringUp(&Managers::get().compParts());
}

// Qt hides the window itself once the event is accepted, so there is no hide() here as in
// cmdExit_Click().
void frmCompPartsSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search gives control back as Exit Window does.
    event->accept();
    ui::bringUp(&Managers::get().compParts());
}

} // namespace zov
