// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicRecord.h"

#include "browse/DateText.h"

namespace zov::music {

// Recognises and makes deleted albums by the marker in Artist. A marker with a blank before it
// fails isDeleted() but passes isReusableSlot(), which trims both ends; deletedRecord() satisfies
// both.
bool isDeleted(ConstBytes record)
{
    return trimRight(textView(record, Artist)) == deletedMarker;
}

bool isReusableSlot(ConstBytes record)
{
    return trim(textView(record, Artist)) == deletedMarker;
}

MusicRecord deletedRecord()
{
    MusicRecord r;
    setText(r.span(), Artist, deletedMarker);
    return r;
}

std::optional<double> readTypedDate(std::string_view text, const ShowStyle& style)
{
    return dates::readDate(trim(text), style.datePattern, style.currentYear);
}

} // namespace zov::music
