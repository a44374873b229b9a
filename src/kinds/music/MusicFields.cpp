// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicFields.h"

#include "kinds/music/MusicRecord.h"
#include "ui/Controls.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zov {

// Lays the album's controls out in a five-column grid and keeps the loan controls in step with the
// check boxes. Labels sit in columns 0 and 3, their boxes in 1 and 4, and column 2 is the gap
// between the pairs. Once the controls exist, the two check-box signals drive loanenable and
// chkHasBook_Click, which share the state of Has Booklet and Currently On Loan. buildFields must
// run before either of them, as they use the control pointers without a test.
void MusicFields::buildFields(QWidget* parent, QGridLayout* grid)
{
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    int row = 0;
    // Fills one label-and-box pair in the current row: column 0 uses grid columns 0 and 1, column
    // 1 uses 3 and 4. The row is captured by reference, so each ++row moves the next pair down.
    // The label is returned because the loan rows keep theirs, to enable and disable it later.
    auto box = [&](QLineEdit*& edit, const char* name, const char* labelName, const char* caption, int column) {
        edit = ui::lineEdit(parent, QString::fromLatin1(name));
        edit->setMinimumWidth(250);
        QLabel* l = ui::label(parent, QString::fromLatin1(labelName), QString::fromLatin1(caption), edit);
        grid->addWidget(l, row, column * 3);
        grid->addWidget(edit, row, column * 3 + 1);
        return l;
    };
    box(txtArtist, "txtArtist", "lblArtist", "&Artist:", 0);
    box(txtAlbum, "txtAlbum", "lblAlbum", "A&lbum:", 1);
    ++row;
    box(txtRecordCo, "txtRecordCo", "lblRecordCo", "&Record Co:", 0);
    box(txtBarCode, "txtBarCode", "lblBarCode", "Bar Code/&ID:", 1);
    ++row;
    box(txtAquireCost, "txtAquireCost", "lblAquireCost", "Aq&uisiton Cost:", 0);
    box(txtAquireDate, "txtAquireDate", "lblAquireDate", "A&quisition Date:", 1);
    ++row;
    box(txtCurrCost, "txtCurrCost", "lblCurrCost", "&Current Cost:", 0);
    box(txtNotes, "txtNotes", "lblNotes", "&Notes:", 1);
    ++row;
    cmbMediaType = ui::comboBox(parent, QStringLiteral("cmbMediaType"));
    for (std::string_view m : music::builtInMediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    ui::reselectOnFocus(cmbMediaType);
    grid->addWidget(ui::label(parent, QStringLiteral("lblMediaType"), QStringLiteral("&Media Type:"), cmbMediaType),
                    row, 0);
    grid->addWidget(cmbMediaType, row, 1);
    cmbGenre = ui::comboBox(parent, QStringLiteral("cmbGenre"));
    for (std::string_view g : music::genres)
        cmbGenre->addItem(ui::fromStored(g));
    // A combo box selects its first entry when items are added to an empty list; -1 takes that
    // choice away again.
    cmbGenre->setCurrentIndex(-1);
    grid->addWidget(ui::label(parent, QStringLiteral("lblGenre"), QStringLiteral("&Genre:"), cmbGenre), row, 3);
    grid->addWidget(cmbGenre, row, 4);
    ++row;

    auto* checks = new QHBoxLayout;
    chkHasBook = ui::checkBox(parent, QStringLiteral("chkHasBook"), QStringLiteral("Has &Booklet"));
    chkBookLoaned = ui::checkBox(parent, QStringLiteral("chkBookLoaned"), QStringLiteral("B&ook Loaned"));
    chkCurrLoaned = ui::checkBox(parent, QStringLiteral("chkCurrLoaned"), QStringLiteral("Currently On &Loan"));
    checks->addWidget(chkHasBook);
    checks->addStretch(1);
    checks->addWidget(chkBookLoaned);
    checks->addStretch(1);
    checks->addWidget(chkCurrLoaned);
    grid->addLayout(checks, row, 0, 1, 5);
    ++row;
    lblBorrower = box(txtBorrower, "txtBorrower", "lblBorrower", "B&orrower:", 0);
    lblDateLoaned = box(txtDateLoaned, "txtDateLoaned", "lblDateLoaned", "Da&te Borrowed:", 1);
    ++row;
    lblDueDate = box(txtDueDate, "txtDueDate", "lblDueDate", "D&ue Date:", 0);

    // Setting a state from a stored record counts as a click when it changes.
    QObject::connect(chkCurrLoaned, &QCheckBox::toggled, parent, [this] { chkCurrLoaned_Click(); });
    // The parent is the context object, so both connections end with it. Until then this struct
    // must stay at its address, because the lambdas hold a pointer to it.
    QObject::connect(chkHasBook, &QCheckBox::toggled, parent, [this] { chkHasBook_Click(); });
    // toggled is sent only on a change, so the starting state has to be set by a direct call.
    loanenable();
    // loanenable leaves Book Loaned alone while Has Booklet is unchecked, so it is disabled
    // separately here.
    chkBookLoaned->setEnabled(false);
}

void MusicFields::loanenable()
{
    const bool onLoan = chkCurrLoaned->isChecked();
    // The casts give the list a single element type; labels and line edits together would not let
    // it be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(lblBorrower), static_cast<QWidget*>(txtBorrower), static_cast<QWidget*>(lblDateLoaned),
          static_cast<QWidget*>(txtDateLoaned), static_cast<QWidget*>(lblDueDate), static_cast<QWidget*>(txtDueDate)})
        w->setEnabled(onLoan);
    // Without a booklet nothing needs doing, as chkHasBook_Click has already disabled Book Loaned.
    // Together the two handlers keep it enabled only while both boxes are checked.
    if (chkHasBook->isChecked())
        chkBookLoaned->setEnabled(onLoan);
}

void MusicFields::chkHasBook_Click()
{
    if (chkCurrLoaned->isChecked())
        chkBookLoaned->setEnabled(chkHasBook->isChecked());
}

} // namespace zov
