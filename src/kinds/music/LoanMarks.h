// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"
#include "kinds/music/MusicLoans.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zov::music {

// What the loans summary needs of each album and nothing more: whether it is
// on loan and the day it is due back. A few bytes an album, so that the
// summary of a full collection costs one read of its file and no table.
class LoanMarks
{
public:
    explicit LoanMarks(LoanDates dates = {});

    // Reads the whole collection in one pass. What cannot be read is left
    // out; the albums before it still count.
    Status load(const std::string& path);
    // Reads again the items a write changed (collection::changed's range:
    // everyItem for the whole file) and the item count.
    Status reload(const std::string& path, int first, int count);

    // The albums on loan and not deleted, and those of them due before `today` (a date serial).
    LoanCount count(double today) const;
    int itemCount() const { return static_cast<int>(marks_.size()); }

private:
    struct Mark
    {
        std::int32_t dueDay = 0;
        bool onLoan = false;
        bool dated = false; // the due date reads as a date
    };
    Status readItems(const std::string& path, int first, int last);

    LoanDates dates_;
    std::vector<Mark> marks_;
};

} // namespace zov::music
