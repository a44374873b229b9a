// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The computer parts sort's options: which fields order the collection. A
// finished sort goes back to the computer parts window on item 1.
class frmCompPartsSort : public QWidget
{
    Q_OBJECT
public:
    frmCompPartsSort();

    void cmdBeginSort_Click();
    void cmdExit_Click();

    // Part name, part type, manufacturer, purchase date.
    std::array<QCheckBox*, 4> chkSort{};
    QPushButton* cmdBeginSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
