// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPushButton;

namespace zov {

// The file-collection sort: there is nothing to choose, the file name orders
// the collection.
class frmWaveSort : public QWidget
{
    Q_OBJECT
public:
    frmWaveSort();

    void cmdBeginSort_Click();
    void cmdExit_Click();

    QPushButton* cmdBeginSort = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
