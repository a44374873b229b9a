// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace zov {

class frmSoftware;

// The ten program titles of the item on the software window. The boxes hold
// them whether this window is up or not; only Write Data on the software
// window stores them.
class frmSoftwareTitles : public QWidget
{
    Q_OBJECT
public:
    explicit frmSoftwareTitles(frmSoftware& software);

    void cmdExit_Click();

    std::array<QLineEdit*, 10> txtProgram{};
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmSoftware& software_;
};

} // namespace zov
