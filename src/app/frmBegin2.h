#pragma once

#include <QMainWindow>

class QAction;
class QToolBar;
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

private:
    QAction* addButton(const QString& key, const QString& caption, const QString& shortText, const QString& longText,
                       const QIcon& icon);
};

} // namespace zov
