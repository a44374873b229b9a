// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareRecord.h"

#include "browse/ItemFile.h"

namespace zov::software {

// Recognises, builds and adds software items, a deleted one being a record whose disk label holds
// the marker. addItem() starts from the header on file, if there is one, and lets items::addItem
// fill a slot that isFreeSlot() accepts or append.
bool isDeleted(ConstBytes record)
{
    return trimRight(textView(record, DiskLabel)) == deletedMarker;
}

bool isFreeSlot(ConstBytes record)
{
    // A label with a blank before the marker passes here but not in isDeleted(), which trims the
    // right end only.
    return trim(textView(record, DiskLabel)) == deletedMarker;
}

SoftwareRecord deletedRecord()
{
    SoftwareRecord r;
    setText(r.span(), DiskLabel, deletedMarker);
    return r;
}

Header headerToWrite(std::int16_t count, const std::string& versionStamp, TextEncoding encoding)
{
    return Header{count, revisionFor(revision, encoding), fixedWidth(versionStamp, 8)};
}

Status addItem(const std::string& path, ConstBytes record, const std::string& versionStamp, Header& header, int& item,
               bool& appended, std::vector<std::uint8_t>* replaced, TextEncoding encoding)
{
    Header onFile = headerToWrite(0, versionStamp, encoding);
    if (collection::exists(path)) {
        if (Status s = collection::readHeader(path, SoftwareRecord::length, onFile); !s)
            return s;
    }
    Header next = headerToWrite(onFile.count, versionStamp, encodingOf(revision, onFile.revision));
    if (Status s = items::addItem(path, SoftwareRecord::length, record, next, isFreeSlot, false, item, replaced); !s)
        return s;
    // A raised count, say 7 to 8, is the sign of an append; filling a free slot leaves it alone,
    // and the header stays as read.
    appended = next.count != onFile.count;
    header = appended ? next : onFile;
    return {};
}

} // namespace zov::software
