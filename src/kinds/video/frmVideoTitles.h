// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace zov {

class frmVideo;

// The ten movie titles of the item on the video window. The boxes hold them
// whether this window is up or not; only Write Data on the video window
// stores them.
class frmVideoTitles : public QWidget
{
    Q_OBJECT
public:
    explicit frmVideoTitles(frmVideo& video);

    void cmdExit_Click();

    std::array<QLineEdit*, 10> txtMovieTitle{};
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmVideo& video_;
};

} // namespace zov
