// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace zov::screen {

// Knows whether the item on a manager window's screen (its own boxes and
// those of its item list editors) differs from what was shown, marks the
// window's caption with a leading "*" while it does (the window sets its
// caption as ever), and asks before a command throws the change away.
class EditWatch : public QObject
{
    Q_OBJECT
public:
    // Whose caption carries the mark: the window's, or the editors' as well.
    enum class Mark
    {
        Window,
        WindowAndEditors,
    };

    // Watches every text box, list, check box and option button inside the
    // window and the editors.
    EditWatch(QWidget* window, std::vector<QWidget*> editors = {}, Mark mark = Mark::Window);

    // What the screen holds now is what was shown: nothing changed.
    void shown();
    bool changed() const;

    // Before a command that replaces the item on screen: when it changed,
    // asks "Write the changes to this item?". Yes runs `write` (true when it
    // wrote) and goes on only when it did; No goes on without writing; Cancel
    // stays. True when the command may go on.
    bool settle(const std::function<bool()>& write);

    // Before a new item's Write Data: when every text box of the screen is
    // empty there is no item to write, and the user is told so. True then.
    bool refuseBlank() const;

    // Every text box of the screen can be stored: otherwise a message names
    // the box and the characters a collection file cannot hold, and false.
    bool storable() const;

private:
    QStringList screen() const;
    void refresh();

    std::vector<QPointer<QWidget>> captions_; // the windows the mark goes on
    std::vector<QPointer<QWidget>> controls_;
    QStringList shown_;
    bool marked_ = false; // the captions carry the "*" put there
};

} // namespace zov::screen
