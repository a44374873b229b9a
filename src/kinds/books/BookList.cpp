// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookList.h"

#include "kinds/books/BookRecord.h"

#include <vector>

namespace zov::books {
namespace {

using entry::Label;

// Describes the book printout: listKind gives the texts, the record length and the deleted marker,
// and names listEntries as the function that turns one record into lines.
constexpr Label authorLabel{"Author"}, titleLabel{"Book Title"}, publisherLabel{"Publisher"}, genreLabel{"Genre"},
    mediaLabel{"Media Type"}, notesLabel{"Notes"};

template <std::size_t N> std::vector<std::string> listOf(const std::array<std::string_view, N>& entries)
{
    return std::vector<std::string>(entries.begin(), entries.end());
}

} // namespace

int listEntries(ConstBytes record, int item, int count, PrintLines& lines)
{
    // Built once, on the first call, and reused for every record.
    static const std::vector<std::string> genreList = listOf(genres);
    static const std::vector<std::string> mediaList = listOf(mediaTypes);
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], authorLabel, record, Author);
    entry::text(lines[3], titleLabel, record, Title);
    entry::text(lines[4], publisherLabel, record, Publisher);
    // The record stores a position in the list: 3 stands for "Reference".
    entry::listValue(lines[5], genreLabel, genreList, getInteger(record, Genre));
    entry::listValue(lines[6], mediaLabel, mediaList, getInteger(record, MediaType));
    entry::text(lines[7], notesLabel, record, Notes);
    entry::separator(lines[8]);
    // The index of the separator, not a count; lines[0] is left untouched.
    return 8;
}

ListKind listKind()
{
    ListKind kind;
    kind.pageHeaderSuffix = " - Book Collection Printout Page #";
    kind.listTitleSuffix = " - Book Collection";
    kind.deletedMarker = deletedMarker;
    // The same field that isDeleted tests for the marker.
    kind.deletedField = Author;
    kind.recordLength = BookRecord::length;
    kind.countFromFile = true;
    kind.entries = listEntries;
    return kind;
}

} // namespace zov::books
