// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace zov::recent {

// The collections opened last, of any kind, newest first, kept in the
// user's settings from one start to the next.
inline constexpr int kept = 8;
QStringList collections();
// A collection opened: first on the list, by its absolute path.
void opened(const QString& path);
void forget(const QString& path);

// A File menu's "Recent Collections", put before `before`: filled anew each
// time it opens; choosing an entry calls `open` with its path.
QMenu* menu(QMenu* file, QAction* before, std::function<void(const QString& path)> open);

} // namespace zov::recent
