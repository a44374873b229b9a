// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The book sort's options: which fields order the collection. A finished
// sort leaves this window up; Exit Window goes back to the book window.
class frmBookSort : public QWidget
{
    Q_OBJECT
public:
    frmBookSort();

    void cmdSort_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 4> chkBsort{};
    QPushButton* cmdSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
