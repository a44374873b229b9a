// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Watches the window's events and turns a plain Enter or Esc into a click on one of two buttons.
// Only push buttons that exist at construction get autoDefault, so the window must be filled
// first. The filter is the window's child and goes with it; a deleted button's pointer becomes
// null, and its key is then passed on.
WindowKeys::WindowKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton)
    : QObject(window), window_(window), cancel_(cancelButton)
{
    setDefaultButton(defaultButton);
    // Buttons of a plain window do not take Enter by themselves.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        b->setAutoDefault(true);
    window->installEventFilter(this);
}

void WindowKeys::setDefaultButton(QPushButton* button)
{
    // The old button gives up the mark first; passing null leaves no default.
    if (default_)
        default_->setDefault(false);
    default_ = button;
    if (default_)
        default_->setDefault(true);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses that no control took arrive here, propagated to the window.
    if (watched == window_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so it counts as plain; Ctrl+Enter does
        // not.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && default_ &&
            default_->isVisible() && default_->isEnabled()) {
            default_->click();
            return true;
        }
        if (plain && key->key() == Qt::Key_Escape && cancel_ && cancel_->isVisible() && cancel_->isEnabled()) {
            cancel_->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
