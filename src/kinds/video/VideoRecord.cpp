// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoRecord.h"

#include "browse/DateText.h"

namespace zov::video {

// Formats a video's acquisition date and handles deletion, which is a marker in the label text:
// deletedRecord() writes it and isDeleted() recognises it.
std::string dateText(ConstBytes record, const DateStyle& style)
{
    return dates::dateText(getDouble(record, AquisitionDate), style.datePattern, style.timePattern);
}

bool isDeleted(ConstBytes record)
{
    return trimRight(textView(record, LabelText)) == deletedMarker;
}

VideoRecord deletedRecord()
{
    VideoRecord r;
    setText(r.span(), LabelText, deletedMarker);
    return r;
}

} // namespace zov::video
