// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace zov {

// The album's fields as the music window and the music search lay them out:
// the labelled boxes, the two lists and the three check boxes, and the rules
// that switch the loan controls on and off. Both windows carry them.
struct MusicFields
{
    QLineEdit* txtArtist = nullptr;
    QLineEdit* txtAlbum = nullptr;
    QLineEdit* txtRecordCo = nullptr;
    QLineEdit* txtBarCode = nullptr;
    QLineEdit* txtAquireCost = nullptr;
    QLineEdit* txtAquireDate = nullptr;
    QLineEdit* txtCurrCost = nullptr;
    QLineEdit* txtNotes = nullptr;
    QComboBox* cmbMediaType = nullptr; // the built-in media types
    QComboBox* cmbGenre = nullptr;     // no entry shown
    QCheckBox* chkHasBook = nullptr;
    QCheckBox* chkBookLoaned = nullptr;
    QCheckBox* chkCurrLoaned = nullptr;
    QLabel* lblBorrower = nullptr;
    QLineEdit* txtBorrower = nullptr;
    QLabel* lblDateLoaned = nullptr;
    QLineEdit* txtDateLoaned = nullptr;
    QLabel* lblDueDate = nullptr;
    QLineEdit* txtDueDate = nullptr;

    // Makes the controls in rows of two label-and-box pairs. The loan controls
    // and Book Loaned start disabled; the check boxes follow the rules below.
    void buildFields(QWidget* parent, QGridLayout* grid);

    // The six loan controls are enabled exactly when Currently On Loan is
    // checked; with a booklet, Book Loaned follows it too. Disabling clears nothing.
    void loanenable();
    void chkCurrLoaned_Click() { loanenable(); }
    // Book Loaned follows Has Booklet while the item is on loan.
    void chkHasBook_Click();
};

} // namespace zov
