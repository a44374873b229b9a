// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchScan.h"

#include "collection/CollectionFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zov::search {

Status findFirst(const std::string& path, std::size_t recordLength, int count, const ItemPredicate& matches,
                 const ScanProgress& progress, int& hit, Bytes found)
{
    hit = 0;
    if (count <= 0)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, recordLength); !s)
        return s;
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (progress)
            progress(n, count);
        // A failed read ends the scan with hit still 0, so a caller must test the status before it
        // takes 0 as not found.
        if (Status s = reader.view(n, record); !s)
            return s;
        if (matches(record)) {
            // The shorter of the two lengths bounds the copy, so an empty found copies nothing.
            std::copy_n(record.begin(), std::min(found.size(), record.size()), found.begin());
            hit = n;
            return {};
        }
    }
    return {};
}

std::string progressText(int item, int count)
{
    // Written for every item a search reads: built in place, without temporaries.
    char text[64] = "Searching Record ";
    // 17 is the length of the prefix. With two numbers of at most 11 characters each, the whole
    // text needs at most 46 of the 64 bytes.
    char* p = text + 17;
    auto number = [&p](int n) {
        // The blank stands where a minus sign would.
        if (n >= 0)
            *p++ = ' ';
        p = std::to_chars(p, p + 12, n).ptr;
    };
    number(item);
    std::memcpy(p, " of ", 4);
    p += 4;
    number(count);
    std::memcpy(p, "...", 3);
    return std::string(text, static_cast<std::size_t>(p + 3 - text));
}

} // namespace zov::search
