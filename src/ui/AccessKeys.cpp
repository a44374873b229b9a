// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

namespace ui {
namespace {

// The key of a caption's accelerator ("P&rint": R), or 0.
int accessKey(const QString& caption)
{
    // mnemonic() gives Alt plus the letter, or an empty sequence for a caption without one. key()
    // drops the Alt, so the result compares directly with the key() of an event.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? 0 : key[0].key();
}

// The two differ only for a label, whose buddy is the receiver.
struct Target
{
    QWidget* control;  // what carries the caption
    QWidget* receiver; // what gets the focus or the press
};

// Qt sends a ShortcutOverride before it looks at shortcuts, and the ordinary KeyPress afterwards.
// The work is done on the first, ahead of Qt's own mnemonics, and accepting it makes Qt deliver
// the key as a plain press. That press is then dropped, so the letter does not reach the box with
// the focus.
class AccessKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress) {
            // The press that follows an access key already handled goes nowhere.
            if (swallow_ && key->key() == swallow_ && key->modifiers() == Qt::AltModifier) {
                swallow_ = 0;
                return true;
            }
            return false;
        }
        // A key left over from an earlier override, whose press never came, must not swallow a
        // later one.
        swallow_ = 0;
        // The modifiers must be Alt alone: Alt+Shift or Ctrl+Alt with a letter passes through
        // untouched.
        if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // An open menu is a window of its own and deals with its letters itself. A key no caption
        // carries goes on to Qt as usual.
        if (qobject_cast<QMenu*>(window) || !handle(window, key->key()))
            return false;
        swallow_ = key->key();
        event->accept();
        return true;
    }

private:
    // True when the key is one of the window's access keys.
    static bool handle(QWidget* window, int key)
    {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            if (!bar->isVisibleTo(window))
                continue;
            for (QAction* entry : bar->actions()) {
                if (entry->isVisible() && entry->isEnabled() && accessKey(entry->text()) == key) {
                    if (entry->menu())
                        bar->setActiveAction(entry);
                    else // an entry of the bar itself runs, once the key's own events are through
                        QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection);
                    return true;
                }
            }
        }
        QList<Target> enabled;
        // Set even when the control with the key is disabled. The key then counts as handled and
        // is swallowed, though nothing is pressed.
        bool any = false;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // findChildren also descends into dialogs owned by this window; their controls belong
            // to another window and are passed over.
            if (w->window() != window || !w->isVisibleTo(window))
                continue;
            Target t{w, w};
            QString caption;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                caption = b->text();
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                if (!l->buddy())
                    continue;
                caption = l->text();
                t.receiver = l->buddy();
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                caption = g->title();
            } else {
                continue;
            }
            if (accessKey(caption) != key)
                continue;
            any = true;
            // For a label both it and its box must be enabled, and the box must be showing.
            if (t.control->isEnabled() && t.receiver->isEnabled() && t.receiver->isVisibleTo(window))
                enabled.append(t);
        }
        if (enabled.size() == 1) {
            press(enabled.front());
        } else if (enabled.size() > 1) {
            // Several controls share the key: each press moves on to the next of them.
            QWidget* focus = window->focusWidget();
            // Starts at the first when none of them has the focus. With three sharing the key and
            // the focus on index 2, (2 + 1) % 3 leads back to 0.
            qsizetype next = 0;
            for (qsizetype i = 0; i < enabled.size(); ++i) {
                if (enabled[i].receiver == focus)
                    next = (i + 1) % enabled.size();
            }
            // Only the focus moves: a push button that shares its key is not clicked.
            giveFocus(enabled[next].receiver);
        }
        return any;
    }

    static void press(const Target& t)
    {
        // An option is chosen at once: an Enter typed right after the key
        // must find the choice made.
        if (qobject_cast<QRadioButton*>(t.receiver)) {
            giveFocus(t.receiver);
            return;
        }
        // A button reached through its label only gets the focus; it is clicked when the caption
        // is its own.
        if (auto* b = qobject_cast<QAbstractButton*>(t.receiver); b && t.receiver == t.control) {
            if (b->focusPolicy() != Qt::NoFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            // animateClick shows the button pressed and clicks it a moment later, after this event
            // is done.
            b->animateClick();
            return;
        }
        giveFocus(t.receiver);
    }

    static void giveFocus(QWidget* w)
    {
        // A group box passes the focus to the first control inside that Tab can reach, going down
        // through nested groups. If there is none, the focus stays where it was.
        if (qobject_cast<QGroupBox*>(w)) {
            for (QWidget* inside : w->findChildren<QWidget*>()) {
                if ((inside->focusPolicy() & Qt::TabFocus) && inside->isEnabled() && inside->isVisibleTo(w)) {
                    giveFocus(inside);
                    return;
                }
            }
            return;
        }
        w->setFocus(Qt::ShortcutFocusReason);
        // click() rather than setChecked(), so that the handlers of clicked run as they do for the
        // mouse.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked())
            option->click();
    }

    // The key whose press is still to be dropped; 0 when none is.
    int swallow_ = 0;
};

} // namespace

void useAccessKeys()
{
    // The QPointer clears itself when the application deletes the filter, so a later application
    // gets a new one. Before there is an application the call does nothing, and the next call
    // tries again.
    static QPointer<QObject> filter;
    if (!filter && qApp) {
        filter = new AccessKeys(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace ui
