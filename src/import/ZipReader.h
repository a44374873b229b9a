// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zov::imports::zip {

// Whether the bytes begin as a zip file does.
bool looksLikeZip(std::string_view bytes);

enum class Found
{
    Entry,    // `out` holds the entry's bytes
    Missing,  // a sound zip without that entry
    Damaged,  // `problem` tells what is wrong with the zip
    TooLarge, // the entry unpacks to more than `limit`
};

// The bytes of the entry named `name` (stored or deflated). Every offset and
// length the zip gives is checked against the bytes there are, and an entry
// is never unpacked beyond the size it gives nor beyond `limit`.
Found entry(std::string_view zip, std::string_view name, std::string& out, std::string& problem, std::size_t limit);

} // namespace zov::imports::zip
