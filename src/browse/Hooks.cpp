// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Hooks.h"

#include <QApplication>

namespace zov {
namespace {

// Holds one program-wide set of callbacks and one program-end handler, each in a function-local
// static made on first use. The hooks functions forward to the installed set, so install() must
// run before them.
hooks::Set& installed()
{
    static hooks::Set set;
    return set;
}

std::function<void()>& programEnd()
{
    // Quits the application unless setProgramEnd() has put another handler here.
    static std::function<void()> handler = [] { QApplication::quit(); };
    return handler;
}

} // namespace

namespace hooks {

void install(Set hooks)
{
    installed() = std::move(hooks);
}

void showLauncher()
{
    installed().showLauncher();
}

void hideLauncher()
{
    installed().hideLauncher();
}

void showNewCollection(QWidget* caller)
{
    installed().showNewCollection(caller);
}

void openCollection(QWidget* caller)
{
    installed().openCollection(caller);
}

void openRecent(QWidget* caller, const QString& path)
{
    installed().openRecent(caller, path);
}

} // namespace hooks

void endProgram()
{
    // The first call fetches the handler, the second runs it.
    programEnd()();
}

void setProgramEnd(std::function<void()> handler)
{
    programEnd() = std::move(handler);
}

} // namespace zov
