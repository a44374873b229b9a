// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include "ui/AccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace ui {

QString plainCaption(const QString& caption)
{
    // An ampersand is skipped and the character after it kept, so "R&&B:" gives "R&B". One at the
    // very end has nothing to mark and stays.
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    // Trimmed first, so that a colon followed by spaces is still found at the end. Only one colon
    // is taken off.
    plain = plain.trimmed();
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    // The makers of captioned controls each call this, so a window needs no setup of its own;
    // calls after the first change nothing.
    useAccessKeys();
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(plainCaption(caption));
    }
    return l;
}

void clearButton(QLineEdit* box)
{
    box->setClearButtonEnabled(true);
    // The button is the box's own, made for the clear action.
    for (QToolButton* b : box->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        b->setAccessibleName(QStringLiteral("Clear"));
}

QLabel* liveLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text, so that what is read is what is shown. No fixed accessible
    // name: without one a label's name is its text, and every setText that
    // changes it sends the name-changed event a screen reader listens for.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    useAccessKeys();
    b->setAccessibleName(plainCaption(caption));
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    useAccessKeys();
    c->setAccessibleName(plainCaption(caption));
    return c;
}

namespace {

class Reselect : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed only on combo boxes by reselectOnFocus, which the cast relies on. The event is
        // not consumed, so the list still handles its focus change.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* list = static_cast<QComboBox*>(watched);
            const int index = list->currentIndex();
            // Setting the same index again would do nothing, hence the step through -1. Handlers
            // of currentIndexChanged see -1 and then the entry again.
            list->setCurrentIndex(-1);
            list->setCurrentIndex(index);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The name of the property that leaveShortcutToBox sets and MenuShortcutsFirst reads. An entry
// without it reads as false.
const char* const boxDecides = "zovBoxDecides";

// A text box claims some control keys for itself before shortcuts are looked
// at (on Linux a line edit takes Ctrl+E to move to the end of the line). A key
// that one of the window's menu entries carries goes to that entry instead.
class MenuShortcutsFirst : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a : static_cast<QWidget*>(watched)->window()->findChildren<QAction*>()) {
            // A disabled entry does not claim its key, which then keeps its meaning in the box.
            if (a->isEnabled() && a->shortcut() == key && !a->property(boxDecides).toBool()) {
                // Returning true keeps the event from the box, which would otherwise accept it and
                // so hide the key from the shortcuts.
                event->ignore(); // not taken by the box: the shortcut map gets it
                return true;
            }
        }
        return false;
    }
};

void giveMenuShortcutsPrecedence()
{
    // One filter serves the whole application and is owned by it; the QPointer notices when it is
    // gone.
    static QPointer<QObject> filter;
    if (!filter && qApp) {
        filter = new MenuShortcutsFirst(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

void useSystemFont(QWidget* widget)
{
    // Starts from the widget's present font, so the family is kept and only size and weight
    // change.
    QFont f = widget->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    widget->setFont(f);
}

void padCaption(QPushButton* button)
{
    // Measured with the button's font at this moment, so a font must be set before the call, as
    // buildButtonRow does. The ampersand is left out of the width. A font height of 16 adds 16 * 3
    // / 2 = 24 pixels.
    const QFontMetrics fm(button->font());
    const int padded = fm.horizontalAdvance(plainCaption(button->text())) + fm.height() * 3 / 2;
    button->setMinimumWidth(std::max(button->sizeHint().width(), padded));
}

void bringUp(QWidget* window)
{
    // Shown first, because a hidden window cannot become the active one.
    window->show();
    window->raise();
    window->activateWindow();
}

void reselectOnFocus(QComboBox* list)
{
    // The list owns its filter, which is deleted with it.
    list->installEventFilter(new Reselect(list));
}

QComboBox* comboBox(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    useAccessKeys();
    // The bar holds the menu's action, not the menu, so both carry the name and either can be
    // found by it.
    m->menuAction()->setObjectName(name);
    return m;
}

void leaveShortcutToBox(QAction* entry)
{
    entry->setProperty(boxDecides, true);
}

QAction* action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // Shortcuts work wherever the focus is inside the window.
        a->setShortcutContext(Qt::WindowShortcut);
        // Needed only once an entry has a shortcut, so entries without one do not install the
        // filter.
        giveMenuShortcutsPrecedence();
    }
    return a;
}

} // namespace ui
