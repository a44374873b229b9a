// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/mediafiles/MediaFileRecord.h"
#include "sort/SortEngine.h"

#include <string>

namespace zov::mediafiles {

// A deleted item and a record that was never written.
bool droppedBySort(ConstBytes record);

// The one sort of a file collection: by the upper-cased file name over its 64 characters.
SortJob sortJob(const std::string& path);

} // namespace zov::mediafiles
