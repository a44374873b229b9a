// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Kinds.h"

#include "collection/Cp1252.h"

namespace zov {

// A kind missing from the table gets the first entry, so the reference is valid in any case.
const KindInfo& kindInfo(Kind kind)
{
    for (const KindInfo& k : kinds) {
        if (k.kind == kind)
            return k;
    }
    return kinds[0];
}

const KindInfo* kindForPath(std::string_view path)
{
    if (path.size() < 3)
        return nullptr;
    const std::string_view tail = path.substr(path.size() - 3);
    for (const KindInfo& k : kinds) {
        // Only the path is put in capitals, so the table's endings must be capitals already:
        // "a.mkx" then matches MKX.
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i)
            same = same && cp1252::upper(static_cast<std::uint8_t>(tail[i])) == static_cast<std::uint8_t>(k.ending[i]);
        if (same)
            return &k;
    }
    return nullptr;
}

} // namespace zov
