// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileSortKeys.h"

namespace zov::mediafiles {

// Sets up the sort of a file collection by file name and tells it to leave out deleted items and
// records starting with a zero byte.
bool droppedBySort(ConstBytes record)
{
    return record[FileName.offset] == 0 || isDeleted(record);
}

SortJob sortJob(const std::string& path)
{
    SortJob job;
    job.path = path;
    job.recordLength = MediaFileRecord::length;
    job.kindRevision = revision;
    job.keys = {FileName};
    job.dropped = droppedBySort;
    return job;
}

} // namespace zov::mediafiles
