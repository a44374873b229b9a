// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmBegin2.h"

#include "app/Forms.h"
#include "app/Icons.h"
#include "app/Startup.h"
#include "browse/frmHelp.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace zov {

// The title reads the version stamp from shared() once, here, so the stamp has to be set before
// the launcher is built.
frmBegin2::frmBegin2()
{
    setObjectName(QStringLiteral("frmBegin2"));
    setWindowTitle(ui::fromStored(startupTitle(shared().versionStamp)));
    setWindowIcon(icons::application());
    // A fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpMenu->setAccessibleName(QStringLiteral("Help"));
    HelpMenu->setAccessibleDescription(QStringLiteral("About Zovaria and its manual"));
    // The open menu receives the keys itself, so the filter has to sit on it to see Esc, Tab, Left
    // and Right before the menu does.
    HelpMenu->installEventFilter(this);
    AboutBegin = HelpMenu->addAction(QStringLiteral("&About"));
    AboutBegin->setObjectName(QStringLiteral("AboutBegin"));
    AboutBegin->setStatusTip(QStringLiteral("Show the version and copyright of Zovaria"));
    connect(AboutBegin, &QAction::triggered, this, &frmBegin2::AboutBegin_Click);
    ContentBegin = HelpMenu->addAction(QStringLiteral("&Contents"));
    ContentBegin->setObjectName(QStringLiteral("ContentBegin"));
    frmHelp::attach(ContentBegin, this, [] { return QStringLiteral("launcher.html"); });

    tbrBegin = new QToolBar(QStringLiteral("Collections"), this);
    tbrBegin->setObjectName(QStringLiteral("tbrBegin"));
    tbrBegin->setMovable(false);
    tbrBegin->setFloatable(false);
    tbrBegin->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrBegin->setIconSize(QSize(32, 32));
    // The main window's own context menu would let the user hide the toolbar, and with it the
    // launcher's buttons.
    tbrBegin->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbrBegin);
    // The access keys are the buttons' own keys; H is the Help menu's.
    buttons_ = {
        addButton(QStringLiteral("N"), QStringLiteral("&New Collection"), QStringLiteral("Create New Collection"),
                  QStringLiteral("Create A New Collection"), icons::newCollection()),
        addButton(QStringLiteral("O"), QStringLiteral("&Open Collection"), QStringLiteral("Open Existing Collection"),
                  QStringLiteral("Open an Existing Collection"), icons::openCollection()),
        addButton(QStringLiteral("X"), QStringLiteral("E&xit Program"), QStringLiteral("Exit Program"),
                  QStringLiteral("Exit the ZOV"), icons::exitProgram()),
    };

    // The launcher has no content besides its menu and toolbar; the central widget is there with
    // no height.
    auto* body = new QWidget(this);
    body->setFixedHeight(0);
    setCentralWidget(body);
    adjustSize();
    // Measured last, once menu, toolbar and body are in place. A hint of 290 is widened to 330,
    // one of 400 is kept.
    setFixedSize(std::max(sizeHint().width(), 330), sizeHint().height());
}

// Builds one toolbar entry as an action plus the button the toolbar makes for it. Clicks arrive
// through the action, while focus, accessibility texts and the event filter belong to the button.
QToolButton* frmBegin2::addButton(const QString& key, const QString& caption, const QString& shortText,
                                  const QString& longText, const QIcon& icon)
{
    QAction* action = tbrBegin->addAction(icon, ui::plainCaption(caption));
    action->setObjectName(QStringLiteral("tbrBegin_") + key);
    action->setData(key);
    // A tool button shows the icon text, and takes its access key from it.
    action->setIconText(caption);
    action->setToolTip(shortText);
    action->setStatusTip(longText);
    // The key is captured by value because the connection outlives this call.
    connect(action, &QAction::triggered, this, [this, key] { tbrBegin_ButtonClick(key); });
    auto* button = qobject_cast<QToolButton*>(tbrBegin->widgetForAction(action));
    button->setObjectName(QStringLiteral("tbrBegin_button_") + key);
    button->setAccessibleName(ui::plainCaption(caption));
    button->setAccessibleDescription(longText);
    // A toolbar's buttons take no focus of their own; here they are the window.
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    return button;
}

// "N" hides the launcher at once, but "O" leaves it up: the opening code hides it only after a
// file of a usable kind was chosen, so a cancelled dialog finds it still there. Other keys do
// nothing.
void frmBegin2::tbrBegin_ButtonClick(const QString& key)
{
    if (key == QLatin1String("N")) {
        hide();
        Forms::get().showNewCollection(true);
    } else if (key == QLatin1String("O")) {
        IO::get().FileOpen();
    } else if (key == QLatin1String("X")) {
        ui::beep();
        endProgram();
    }
}

// The answer is not looked at: OK and Cancel both just close the box.
void frmBegin2::AboutBegin_Click()
{
    ui::messageBox(ui::fromStored(aboutText(shared().versionStamp)), QStringLiteral("About ZOV"),
                   ui::Buttons::OkCancel);
}

// Each show puts the focus on New Collection, also when the launcher returns after having been
// hidden.
void frmBegin2::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    buttons_[0]->setFocus(Qt::OtherFocusReason);
    // Show where the focus is from the start: the launcher is often met with
    // the keyboard alone.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

// Sees the events of the Help menu and the three buttons before they do. Returning true swallows a
// key; false lets the widget act on it as usual. Focus changes are only noted in lastButton_ and
// passed on.
bool frmBegin2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (const auto at = std::find(buttons_.begin(), buttons_.end(), watched); at != buttons_.end())
            lastButton_ = static_cast<std::size_t>(at - buttons_.begin());
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier and would otherwise not count as a plain
    // key.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool inMenu = watched == HelpMenu;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Escape:
        // Back to the button the menu was opened from, rather than to the menu bar.
        if (plain && inMenu) {
            HelpMenu->hide();
            buttons_[lastButton_]->setFocus(Qt::PopupFocusReason);
            return true;
        }
        break;
    case Qt::Key_Tab:
        step = plain ? 1 : 0;
        break;
    case Qt::Key_Backtab:
        // Shift+Tab arrives as Backtab, as a rule with Shift still set, so both forms step back.
        step = plain || modifiers == Qt::ShiftModifier ? -1 : 0;
        break;
    case Qt::Key_Right:
        step = plain ? 1 : 0;
        break;
    case Qt::Key_Left:
        step = plain ? -1 : 0;
        break;
    case Qt::Key_Down: // in the menu, Up and Down move among its entries
        step = plain && !inMenu ? 1 : 0;
        break;
    case Qt::Key_Up:
        step = plain && !inMenu ? -1 : 0;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A tool button takes Space but not Return by itself.
        if (plain && !inMenu) {
            // The filter sits on the menu and the buttons only; with the menu ruled out, the
            // watched object is a button and the cast holds.
            static_cast<QToolButton*>(watched)->click();
            return true;
        }
        // In the menu, Return is left to the menu itself, which triggers the highlighted entry.
        break;
    default:
        break;
    }
    if (step == 0)
        return false;
    // The menu stands at position 3, after the buttons. Right or Tab leads from it to New
    // Collection, Left or Shift+Tab to Exit Program. It is hidden first, as an open popup would
    // keep the keys.
    if (inMenu) {
        HelpMenu->hide();
        moveInRing(static_cast<int>(buttons_.size()), step);
        return true;
    }
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    moveInRing(static_cast<int>(at - buttons_.begin()), step);
    return true;
}

// With three buttons the ring has four places, the last being the menu. Adding the size keeps the
// remainder from going negative: from 0 with step -1, (0 - 1 + 4) % 4 is 3, the Help menu; from 3
// with step 1 it is 0 again.
void frmBegin2::moveInRing(int from, int step)
{
    const int size = static_cast<int>(buttons_.size()) + 1;
    const int to = (from + step + size) % size;
    if (to < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(to)]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    // Activating the entry in the menu bar opens the menu. No button gains the focus by this, so
    // lastButton_ still holds the one that Esc returns to.
    menuBar()->setActiveAction(HelpMenu->menuAction());
    // Highlights the first entry, so that Return has something to act on at once.
    HelpMenu->setActiveAction(AboutBegin);
}

// Main() turns off quitting with the last window, so closing the launcher has to end the program
// explicitly, just as the "X" button does.
void frmBegin2::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::beep();
    endProgram();
}

} // namespace zov
