// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookRecord.h"

namespace zov::books {

// Builds a book record from a screen's values and recognises one marked as deleted.
BookRecord record(std::string_view author, std::string_view title, std::string_view publisher, int genre, int media,
                  std::string_view notes)
{
    // Starts as all zero bytes, so Reserved stays zero.
    BookRecord r;
    Bytes b = r.span();
    setText(b, Author, author);
    setText(b, Title, title);
    setText(b, Publisher, publisher);
    setInteger(b, Genre, static_cast<std::int16_t>(genre));
    setInteger(b, MediaType, static_cast<std::int16_t>(media));
    setText(b, Notes, notes);
    return r;
}

bool isDeleted(ConstBytes record)
{
    const std::string_view text = textView(record, Author);
    // Cut at the first NUL, then trimmed, so zero-filled and blank-padded markers both match.
    return trimRight(text.substr(0, text.find('\0'))) == deletedMarker;
}
} // namespace zov::books
