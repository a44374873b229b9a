// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The video sort's options: which fields order the collection.
class frmVideoSort : public QWidget
{
    Q_OBJECT
public:
    frmVideoSort();

    void cmdBeginSort_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 4> chkSort{};
    QPushButton* cmdBeginSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
