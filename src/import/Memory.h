// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace zov::imports {

// Asks the system to back the whole 2 MB pages inside [p, p + n) with huge
// pages when they are first touched: an import of a full collection builds
// tens of megabytes of records, and a fault for every 4 KB page of them
// costs more than the copying does. Nothing happens where the system does
// not take the advice.
void preferHugePages(const void* p, std::size_t n);

} // namespace zov::imports
