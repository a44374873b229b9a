// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileList.h"

#include "browse/Numbers.h"

namespace zov::mediafiles {
namespace {

using entry::Label;

constexpr Label fileNameLabel{"FileName"}, pathLabel{"File Path"}, sizeLabel{"File Size"},
    descriptionLabel{"Description"};

} // namespace

int listEntries(ConstBytes record, int item, int count, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], fileNameLabel, record, FileName);
    entry::text(lines[3], pathLabel, record, Path);
    lines[4] = sizeLabel.field();
    lines[4] += trimmedNumberText(getDouble(record, FileSize));
    lines[4] += " Bytes";
    entry::text(lines[5], descriptionLabel, record, Description);
    entry::separator(lines[6]);
    return 6;
}

ListKind listKind(const SubKind& kind)
{
    // Only the title suffix comes from the sub-kind; the other settings are the same for each
    // sub-kind.
    ListKind list;
    list.pageHeaderSuffix = " - Wave/Mid/Graphic Collection Printout Page #";
    list.listTitleSuffix = kind.listTitleSuffix;
    list.deletedMarker = deletedMarker;
    list.deletedField = FileName;
    list.recordLength = MediaFileRecord::length;
    list.countFromFile = false;
    list.entries = listEntries;
    return list;
}

} // namespace zov::mediafiles
