// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoSortKeys.h"

namespace zov::video {

// Describes a sort of the video collection as a job: the file, its record length and revision, the
// ticked keys and the test for records to drop. Dropped are deleted items and records whose label
// text starts with a zero byte.
bool droppedBySort(ConstBytes record)
{
    return record[LabelText.offset] == 0 || isDeleted(record);
}

SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked)
{
    SortJob job;
    job.path = path;
    job.recordLength = VideoRecord::length;
    job.kindRevision = revision;
    // Keys keep the order of sortKeys: with the first and third ticked, job.keys holds
    // sortKeys[0], then sortKeys[2].
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        if (ticked[i])
            job.keys.push_back(sortKeys[i]);
    }
    job.dropped = droppedBySort;
    return job;
}

} // namespace zov::video
