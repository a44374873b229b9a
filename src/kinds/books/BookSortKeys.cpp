// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookSortKeys.h"

#include <charconv>
#include <cstring>

namespace zov::books {
namespace {

// Written for every item read and written: built in place.
class Line
{
public:
    // Nothing here checks the room left in the buffer. The longest line progressLine builds,
    // "Writing" with two ten-digit numbers, takes 35 of the 64 characters; longer wording must be
    // counted again.
    Line& text(std::string_view s)
    {
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
        return *this;
    }
    // Number text: a blank before a number that is not negative.
    Line& number(int n)
    {
        if (n >= 0)
            *p_++ = ' ';
        return plain(n);
    }
    Line& plain(int n)
    {
        // An int takes at most 11 characters with its sign, so the 12 offered are enough.
        p_ = std::to_chars(p_, p_ + 12, n).ptr;
        return *this;
    }
    std::string str() const { return std::string(buffer_, static_cast<std::size_t>(p_ - buffer_)); }

private:
    char buffer_[64];
    // Points into this object's own buffer, so a copied Line would go on writing into the
    // original; the methods return references for chaining.
    char* p_ = buffer_;
};

} // namespace

bool droppedBySort(ConstBytes record)
{
    return record[Author.offset] == 0;
}

SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked)
{
    SortJob job;
    job.path = path;
    job.recordLength = BookRecord::length;
    job.kindRevision = revision;
    // Going up the table keeps the keys in rank order: Author and Genre ticked give Author first,
    // then Genre.
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        if (ticked[i])
            job.keys.push_back(sortKeys[i]);
    }
    job.dropped = droppedBySort;
    return job;
}

std::string passCaption(const Field& key)
{
    return "Sorting by " + std::string(key.name);
}

std::string progressLine(const SortProgress& step)
{
    Line line;
    switch (step.stage) {
    case SortProgress::Stage::Reading:
        line.text("Reading").number(step.done).text(" of").number(step.total).text("...");
        break;
    case SortProgress::Stage::Sorting:
        line.text("Sorting ").plain(step.total).text(". Please wait...");
        break;
    case SortProgress::Stage::Writing:
        if (step.done > 0)
            line.text("Writing").number(step.done).text(" of").number(step.total).text("...");
        break;
    }
    return line.str();
}

} // namespace zov::books
