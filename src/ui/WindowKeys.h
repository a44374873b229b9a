// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

namespace ui {

// Enter presses the window's default button and Esc its cancel button, in
// plain windows as in dialogs. A focused button takes Enter itself.
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    WindowKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton = nullptr);

    void setDefaultButton(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

} // namespace ui
