// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicRecord.h"

namespace zov::comics {

// Tests for and builds deleted comics through the book title alone; the test looks at no other
// field.
bool isDeleted(ConstBytes record)
{
    return trimRight(textView(record, BookTitle)) == deletedMarker;
}

ComicRecord deletedRecord()
{
    ComicRecord r;
    setText(r.span(), BookTitle, deletedMarker);
    return r;
}

} // namespace zov::comics
