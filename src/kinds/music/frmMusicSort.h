// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace zov {

// The music sort's options: which fields order the collection.
class frmMusicSort : public QWidget
{
    Q_OBJECT
public:
    frmMusicSort();

    void cmdBeginSort_Click();
    void cmdExitSort_Click();

    std::array<QCheckBox*, 5> chkMusSort{};
    QPushButton* cmdBeginSort = nullptr;
    QPushButton* cmdExitSort = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
