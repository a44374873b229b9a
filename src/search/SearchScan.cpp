#include "search/SearchScan.h"

#include "collection/CollectionFile.h"
#include "managers/Numbers.h"

#include <algorithm>
#include <vector>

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
    std::vector<std::uint8_t> record(recordLength);
    for (int n = 1; n <= count; ++n) {
        if (progress)
            progress(n, count);
        if (Status s = reader.read(n, record); !s)
            return s;
        if (matches(record)) {
            std::copy_n(record.begin(), std::min(found.size(), record.size()), found.begin());
            hit = n;
            return {};
        }
    }
    return {};
}

std::string progressText(int item, int count)
{
    return "Searching Record " + numberText(std::int64_t{item}) + " of " + numberText(std::int64_t{count}) + "...";
}

} // namespace zov::search
