// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace zov {

class frmComics;

// The five notes of the item on the comic window. The boxes hold them
// whether this window is up or not; only Write Data on the comic window
// stores them.
class frmComicTitles : public QWidget
{
    Q_OBJECT
public:
    explicit frmComicTitles(frmComics& comics);

    void cmdExit_Click();

    std::array<QLineEdit*, 5> txtCmic{};
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmComics& comics_;
};

} // namespace zov
