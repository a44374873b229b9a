// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicSortKeys.h"

#include "browse/Numbers.h"

namespace zov::comics {

// Describes a comic sort to the sort engine and words the engine's progress for the window.
// sortJob sets the record length, the chosen keys and the test for records to leave out;
// sortDisplay needs that same job again, because a progress report names its key by position in
// the job's list.
bool droppedBySort(ConstBytes record)
{
    return record[BookTitle.offset] == 0 || isDeleted(record);
}

SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked)
{
    SortJob job;
    job.path = path;
    job.recordLength = ComicRecord::length;
    job.kindRevision = revision;
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        // Keys keep their rank from sortKeys. With Book Title and Artists ticked, Artists becomes
        // key 1, not 2.
        if (ticked[i])
            job.keys.push_back(sortKeys[i]);
    }
    job.dropped = droppedBySort;
    return job;
}

SortDisplay sortDisplay(const SortJob& job, const SortProgress& progress)
{
    SortDisplay d;
    switch (progress.stage) {
    case SortProgress::Stage::Reading:
        d.action = SortDisplay::Action::Replace;
        // numberText brings its own leading blank, so "Reading" and " of" have none before the
        // number.
        d.line = "Reading" + numberText(static_cast<std::int64_t>(progress.done)) + " of" +
                 numberText(static_cast<std::int64_t>(progress.total)) + "...";
        break;
    case SortProgress::Stage::Sorting:
        // A key outside the job's list leaves the action at None and shows nothing.
        if (progress.key < 0 || static_cast<std::size_t>(progress.key) >= job.keys.size())
            break;
        d.action = SortDisplay::Action::ShowAppend;
        d.caption = "Sorting by " + std::string(job.keys[static_cast<std::size_t>(progress.key)].name);
        d.line = "Sorting " + std::to_string(progress.total) + ". Please wait...";
        break;
    case SortProgress::Stage::Writing:
        // Only once, before the header; the records themselves go unreported.
        if (progress.done == 0) {
            d.action = SortDisplay::Action::ShowCaption;
            d.caption = "Writing File...";
        }
        break;
    }
    return d;
}

} // namespace zov::comics
