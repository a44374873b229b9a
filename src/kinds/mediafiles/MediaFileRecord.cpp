// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileRecord.h"

namespace zov::mediafiles {

const SubKind& subKind(int number)
{
    for (const SubKind& k : subKinds) {
        if (k.number == number)
            return k;
    }
    return subKinds[0];
}

std::string loadDialogFilter(const SubKind& kind)
{
    std::string filter(kind.loadFilter);
    if (!kind.moreTypes.empty())
        filter.append("|").append(kind.moreTypes);
    return filter;
}

bool isDeleted(ConstBytes record)
{
    // The same as the name without its trailing blanks being the marker; a
    // whole-collection scan meets mostly names that differ from it at once.
    const std::string_view name = textView(record, FileName);
    return name.starts_with(deletedMarker) &&
           name.find_first_not_of(' ', deletedMarker.size()) == std::string_view::npos;
}

bool isReusableSlot(ConstBytes record)
{
    return trim(textView(record, FileName)) == deletedMarker;
}

MediaFileRecord deletedRecord()
{
    MediaFileRecord r;
    setText(r.span(), FileName, deletedMarker);
    return r;
}

MediaFileRecord loadedRecord(std::string_view name, std::string_view folder, double size, std::string_view description)
{
    MediaFileRecord r;
    setText(r.span(), FileName, name);
    setText(r.span(), Path, folder);
    setDouble(r.span(), FileSize, size);
    setText(r.span(), Description, description);
    return r;
}

} // namespace zov::mediafiles
