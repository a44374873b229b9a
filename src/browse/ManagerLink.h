// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMainWindow;

namespace zov {

// What a manager window hands the commands every manager window has (the
// item list, undo and redo, import, print preview, opening a collection,
// going to its sort and search windows): its own rules, which those commands
// call and never second-guess.
struct ManagerLink
{
    QMainWindow* window = nullptr;
    // A collection is loaded in the window.
    std::function<bool()> loaded;
    // Asks about changes on screen before a command replaces the item shown;
    // true when the command may go on.
    std::function<bool()> settle;
    // Reads item `item` of the collection and shows it, as after a search;
    // a read that fails is told, and false.
    std::function<bool(int item)> show;
    // The window waits for a new item, as after Clear Data.
    std::function<void()> blank;

    // Loaded and settled: a command that reads the collection may go on.
    bool ready() const { return loaded() && settle(); }
    // An item chosen in another window (the item list, the loans): shown once
    // the changes on screen are settled, and the window comes to the front.
    void showChosen(int item) const;
};

} // namespace zov
