// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zov {

// The file-collection search: the first item whose file name is the one
// typed, capitals and small letters alike, is shown in the file window.
class frmWaveSearch : public QWidget
{
    Q_OBJECT
public:
    frmWaveSearch();

    // Shows the window for a sub-kind, with that sub-kind's caption.
    void showFor(int subKind);

    void cmbBeginSearch_Click();
    void cmdExit_Click();

    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmbBeginSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
