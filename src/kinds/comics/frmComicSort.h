// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The comic sort's options: which fields order the collection. The sort
// reports its progress in the progress window.
class frmComicSort : public QWidget
{
    Q_OBJECT
public:
    frmComicSort();

    void cmdBeginSort_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 3> chkSort{};
    QPushButton* cmdBeginSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
