// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/compparts/CompPartsSearch.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zov {

// The computer parts search: the first part that agrees with every field
// filled in is shown in the computer parts window.
class frmCompPartsSearch : public QWidget
{
    Q_OBJECT
public:
    frmCompPartsSearch();

    // What the boxes and the list hold now.
    search::CompPartsCriteria criteria() const;

    void cmdBeginSearch_Click();
    void cmdExit_Click();

    QLabel* lblHeading = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbManu = nullptr;
    QLineEdit* txtPurVal = nullptr;
    QLineEdit* txtCurVal = nullptr;
    QLineEdit* txtPurDate = nullptr;
    QLineEdit* txtManDate = nullptr;
    // Words of the description.
    QLineEdit* txtDesc = nullptr;
    QPushButton* cmdBeginSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
