// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportKind.h"

#include <functional>

class QWidget;

namespace zov::imports {

// What a manager window hands to its Import command.
struct WindowImport
{
    const ImportKind* kind = nullptr;
    // The window's own list entries (the music media types); the import adds
    // the platform's date pattern and decimal point.
    ShowStyle style;
    QWidget* manager = nullptr;
    // Shows item `item`, the first one imported, once the window is back;
    // the session's header already counts the new items.
    std::function<void(int item)> showItem;
};

// File > Import...: the file dialog, then the file is read and the import
// window shows what it holds. A file that cannot be read is told in a message
// and nothing else happens.
void startImport(const WindowImport& request);

} // namespace zov::imports
