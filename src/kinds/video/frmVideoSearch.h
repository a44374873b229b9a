// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/video/VideoSearch.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zov {

// The video search: the first item that agrees with every field filled in is
// shown in the video window. Deleted items are passed over.
class frmVideoSearch : public QWidget
{
    Q_OBJECT
public:
    frmVideoSearch();

    // What the boxes, the list and the tick box hold now.
    search::VideoCriteria criteria() const;

    void cmbBeginSearch_Click();
    void cmdExit_Click();

    // Label text, purchase price, current price, publisher, acquisition date, notes.
    std::array<QLineEdit*, 6> txtVideo{};
    QComboBox* cmbMediaType = nullptr;
    QCheckBox* chkCommercial = nullptr;
    QPushButton* cmbBeginSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
