// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QToolBar;
class QToolButton;
class QMenu;

namespace zov {

// The launcher: create a collection, open one, or end the program.
class frmBegin2 : public QMainWindow
{
    Q_OBJECT
public:
    frmBegin2();

    // Dispatches a toolbar button by its key: "N", "O" or "X".
    void tbrBegin_ButtonClick(const QString& key);
    void AboutBegin_Click();

    QToolBar* tbrBegin = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutBegin = nullptr;
    QAction* ContentBegin = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& key, const QString& caption, const QString& shortText,
                           const QString& longText, const QIcon& icon);
    // The keyboard's ring: the three buttons, then the Help menu.
    void moveInRing(int from, int step);

    std::array<QToolButton*, 3> buttons_{};
    std::size_t lastButton_ = 0; // where Esc in the Help menu goes back to
};

} // namespace zov
