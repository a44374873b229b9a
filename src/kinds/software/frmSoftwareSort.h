// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The software sort's options: which fields order the collection.
class frmSoftwareSort : public QWidget
{
    Q_OBJECT
public:
    frmSoftwareSort();

    void cmbBeginSort_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 4> chkSort{};
    QPushButton* cmbBeginSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
