// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Utf8.h"

#include "collection/StoredText.h"

namespace zov::imports::utf8 {

// Passes the UTF-8 work of the import code on to the shared `unicode` functions; only `next` adds
// a rule of its own, for undecodable bytes.
bool valid(std::string_view bytes)
{
    return unicode::isUtf8(bytes);
}

char32_t next(std::string_view text, std::size_t& i)
{
    const unicode::Decoded d = unicode::decode(text, i);
    if (d.length == 0) {
        // One byte is stepped over, so a caller's loop still moves on.
        ++i;
        return 0xFFFD;
    }
    i += d.length;
    return d.cp;
}

void append(std::string& out, char32_t cp)
{
    unicode::appendUtf8(out, cp);
}

} // namespace zov::imports::utf8
