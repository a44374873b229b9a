// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/LoanMarks.h"

#include "browse/DateText.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicRecord.h"

#include <algorithm>
#include <cmath>

namespace zov::music {

// Keeps one small mark per album, item n at index n - 1, so that loans are counted without going
// back to the file. load() empties the marks and hands over to reload(), which fits their number
// to the header and has readItems() fill them. Overdue is decided only in count(), so marks stay
// usable when the day changes.
LoanMarks::LoanMarks(LoanDates dates) : dates_(std::move(dates)) {}

Status LoanMarks::load(const std::string& path)
{
    marks_.clear();
    return reload(path, 1, collection::everyItem);
}

Status LoanMarks::reload(const std::string& path, int first, int count)
{
    Header header;
    if (Status s = collection::readHeader(path, MusicRecord::length, header); !s) {
        marks_.clear();
        return s;
    }
    // Items the header counts beyond the end of the file read as zero
    // bytes: not on loan.
    const int shown = std::clamp<int>(header.count, 0, maxItems);
    // Taken before the resize, which keeps the marks of items still present and adds blank ones
    // for new items.
    const int before = itemCount();
    marks_.resize(static_cast<std::size_t>(shown));
    for (const ItemRange& r : itemsToReadAgain(before, shown, first, count)) {
        if (Status s = readItems(path, r.first, r.last); !s)
            return s;
    }
    return {};
}

Status LoanMarks::readItems(const std::string& path, int first, int last)
{
    if (first > last)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, MusicRecord::length); !s)
        return s;
    const ItemField due{DueBackOn};
    std::string dueText;
    for (int item = first; item <= last; ++item) {
        ConstBytes record;
        if (Status s = reader.view(item, record); !s) {
            // Failing at item 5 leaves marks 1 to 4; later ones go too, even if read earlier.
            marks_.resize(static_cast<std::size_t>(item - 1));
            return s;
        }
        Mark& mark = marks_[static_cast<std::size_t>(item - 1)];
        // A returned album must lose its old mark before the skip below.
        mark = {};
        if (isDeleted(record) || getInteger(record, CurrentlyLoaned) == 0)
            continue;
        mark.onLoan = true;
        dueText.clear();
        appendShown(dueText, due, record, {});
        if (const auto day = dates::readDate(dueText, dates_.datePattern, dates_.currentYear)) {
            mark.dated = true;
            mark.dueDay = static_cast<std::int32_t>(std::floor(*day));
        }
    }
    return {};
}

LoanCount LoanMarks::count(double today) const
{
    const auto day = static_cast<std::int32_t>(std::floor(today));
    LoanCount out;
    for (const Mark& m : marks_) {
        if (!m.onLoan)
            continue;
        ++out.onLoan;
        // Whole days are compared: due 100.75 is stored as 100, not overdue on day 100, overdue
        // from day 101.
        if (m.dated && m.dueDay < day)
            ++out.overdue;
    }
    return out;
}

} // namespace zov::music
