// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/comics/ComicSearch.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zov {

// The comic search: the first item, deleted or not, that agrees with every
// box filled in is shown in the comic window.
class frmComicSearch : public QWidget
{
    Q_OBJECT
public:
    frmComicSearch();

    // What the boxes hold now.
    search::ComicCriteria criteria() const;

    void cmdSearch_Click();
    void cmdExit_Click();

    QLabel* lblHeading = nullptr;
    // The boxes of the comic window, in its order.
    std::array<QLineEdit*, 10> txtCmic{};
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
