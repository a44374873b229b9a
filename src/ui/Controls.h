// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

// Controls made the same way in every window: the name as objectName, the
// caption with its accelerator, and an accessible name for screen readers (a
// box takes its label's caption).
namespace ui {

// "&Artist:" read aloud as "Artist".
QString plainCaption(const QString& caption);

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy = nullptr);
// A label whose text changes (a count, a state, a progress): a screen reader
// reads its visible text as its name and is told of each change.
QLabel* liveLabel(QWidget* parent, const QString& name);
QLineEdit* lineEdit(QWidget* parent, const QString& name);
// The box's own clear button, named for a screen reader.
void clearButton(QLineEdit* box);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption);
QComboBox* comboBox(QWidget* parent, const QString& name);
QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption);
QAction* action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {});
// A menu entry's shortcut goes before a text box's own use of the key, but
// not for an entry marked here: the box's own filter decides for it (Undo
// goes to a box that has typing to undo).
void leaveShortcutToBox(QAction* entry);

// A menu entry of a window that runs one of its commands (none: an entry
// that does nothing, or stays disabled).
template <typename Window>
QAction* command(Window* window, QMenu* menu, QAction*& entry, const char* name, const char* caption,
                 const QKeySequence& shortcut, void (Window::*handler)())
{
    entry = action(menu, QString::fromLatin1(name), QString::fromLatin1(caption), shortcut);
    if (handler)
        QObject::connect(entry, &QAction::triggered, window, handler);
    return entry;
}

// A button at least as wide as its caption with room on either side: the
// style's own frame alone leaves a row of equal shares tight against the
// longest captions.
void padCaption(QPushButton* button);

// The windows' "System" 9.75 bold, for a window or a part of one and what it holds.
void useSystemFont(QWidget* widget);

// Shows a window on top of the others, with the focus.
void bringUp(QWidget* window);

// A list that drops its selection and takes the same entry again whenever it
// gains or loses the focus: the value stays as it was.
void reselectOnFocus(QComboBox* list);

} // namespace ui
