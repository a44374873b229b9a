// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/music/MusicFields.h"
#include "kinds/music/MusicSearch.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zov {

// The music search: the user fills in some of the album's fields and the
// first item that agrees with all of them is shown in the music window.
class frmMusSearch : public QWidget, public MusicFields
{
    Q_OBJECT
public:
    frmMusSearch();

    // What the boxes, lists and check boxes hold now.
    search::MusicCriteria criteria() const;

    void cmdSearch_Click();
    void cmdExit_Click();

    QLabel* lblHeading = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
