// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Alt and a letter, in every window of the program: a menu of the menu bar
// that carries the letter opens first; otherwise the one enabled control that
// carries it is pressed (a label gives the focus to its box), or, where
// several do, the focus goes to the next of them, and an option button that
// gets the focus that way is chosen too. The letter of a disabled control
// does nothing, and is never typed into the box that has the focus.
namespace ui {

// Installs the handling once for the whole program.
void useAccessKeys();

} // namespace ui
