// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QString;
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
    // As a manager window shows it: as it was last left; Cancel returns to `caller`.
    std::function<void(QWidget* caller)> showNewCollection;
    std::function<void(QWidget* caller)> openCollection;
    std::function<void(QWidget* caller, const QString& path)> openRecent;
};
void install(Set hooks);

void showLauncher();
void hideLauncher();
void showNewCollection(QWidget* caller);
void openCollection(QWidget* caller);
// One of the recent collections, as Open Collection opens a file chosen.
void openRecent(QWidget* caller, const QString& path);

} // namespace hooks

// Ends the program. Tests replace what it does.
void endProgram();
void setProgramEnd(std::function<void()> handler);

} // namespace zov
