// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/software/SoftwareSearch.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zov {

// The software search: the first item that agrees with every field filled in
// and with the three ticks is shown in the software window. Deleted items
// are examined like any other.
class frmSoftwareSearch : public QWidget
{
    Q_OBJECT
public:
    frmSoftwareSearch();

    // What the boxes, the list and the tick boxes hold now.
    search::SoftwareCriteria criteria() const;

    void cmdBeginSearch_Click();
    void cmdExit_Click();

    // Disk label, publisher, purchase price, current price, notes.
    std::array<QLineEdit*, 5> txtSftWare{};
    std::array<QLabel*, 5> lblSftWare{};
    QLabel* lblMedia = nullptr;
    QComboBox* cmbMediaType = nullptr;
    QCheckBox* chkCommercial = nullptr;
    QCheckBox* chkCDRequired = nullptr;
    QCheckBox* chkShareWare = nullptr;
    QPushButton* cmdBeginSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
