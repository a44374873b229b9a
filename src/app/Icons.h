// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace zov::icons {

// Pictures from the desktop's icon theme, with drawn ones where the theme
// has none (a bare machine).
QIcon newCollection();
QIcon openCollection();
QIcon exitProgram();
// The program's own icon, the one its menu entry shows.
QIcon application();

} // namespace zov::icons
