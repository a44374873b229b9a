// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/software/SoftwareRecord.h"
#include "sort/SortEngine.h"

#include <array>
#include <string>
#include <string_view>

namespace zov::software {

// The keys of frmSoftwareSort: key i belongs to chkSort(i), best rank first.
inline constexpr std::array<Field, 4> sortKeys = {DiskLabel, Publisher, MediaType, Commercial};
// The captions of those check boxes, with their accelerators.
inline constexpr std::array<std::string_view, 4> sortCaptions = {"&Disk Label", "&Publisher", "&Media Type",
                                                                 "&Commercial"};

// A deleted item and a record that was never written.
bool droppedBySort(ConstBytes record);

// The sort of the collection at `path` by the ticked keys.
SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked);

} // namespace zov::software
