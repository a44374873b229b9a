// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/music/MusicRecord.h"
#include "sort/SortEngine.h"

#include <array>
#include <string>
#include <string_view>

namespace zov::music {

// The keys of frmMusicSort: key i belongs to chkMusSort(i), best rank first.
inline constexpr std::array<Field, 5> sortKeys = {Artist, AlbumTitle, RecordCompany, MediaType, Genre};
// The captions of those check boxes, with their accelerators.
inline constexpr std::array<std::string_view, 5> sortCaptions = {"By &Artist", "By A&lbum Title",
                                                                 "By &Recording Company", "By &Media Type", "&Genre"};

// A deleted item (only its Artist holds anything) and a record that was never
// written both begin their Album Title with a NUL.
bool droppedBySort(ConstBytes record);

// The sort of the collection at `path` by the ticked keys.
SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked);

} // namespace zov::music
