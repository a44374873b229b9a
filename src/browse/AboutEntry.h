// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QString;

namespace zov {

// Help, About of a manager window: the program's version and notice, under
// the window's own caption for it.
void attachAbout(QAction* entry, const QString& caption);

} // namespace zov
