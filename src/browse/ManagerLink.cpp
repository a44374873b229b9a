// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ManagerLink.h"

#include "ui/Controls.h"

#include <QMainWindow>

namespace zov {

// Changes on screen are settled before the item is read; a failed read leaves the window where it
// was.
void ManagerLink::showChosen(int item) const
{
    if (ready() && show(item))
        ui::bringUp(window);
}

} // namespace zov
