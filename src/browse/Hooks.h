// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace zov {

// What the windows of a kind ask of the windows above them (the launcher, the
// New Collection dialog, Open Collection). app sets them when it makes its
// windows, so that no kind's code reaches up into app.
namespace hooks {

struct Set
{
    std::function<void()> showLauncher;
    std::function<void()> hideLauncher;
    std::function<void()> showNewCollection; // as a manager window shows it: as it was last left
    std::function<void(QWidget* caller)> openCollection;
};
void install(Set hooks);

void showLauncher();
void hideLauncher();
void showNewCollection();
void openCollection(QWidget* caller);

} // namespace hooks

// Ends the program. Tests replace what it does.
void endProgram();
void setProgramEnd(std::function<void()> handler);

} // namespace zov
