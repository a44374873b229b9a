// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicSortKeys.h"

namespace zov::music {

// Turns the ticked keys of the sort window into a sort job: keys go in table order, so the first
// one ticked ranks first, and records without an album title are dropped.
bool droppedBySort(ConstBytes record)
{
    return record[AlbumTitle.offset] == 0;
}

SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked)
{
    SortJob job;
    job.path = path;
    job.recordLength = MusicRecord::length;
    job.kindRevision = revision;
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        if (ticked[i])
            job.keys.push_back(sortKeys[i]);
    }
    job.dropped = droppedBySort;
    return job;
}

} // namespace zov::music
