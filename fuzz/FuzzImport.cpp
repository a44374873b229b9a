// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportPlan.h"
#include "kinds/books/BookRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/video/VideoRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A file to import as CSV and as JSON Lines, any bytes at all, and what the
// mapping and the plan make of what was read: every row is an item or left
// out, every record is whole, and the preview reads each cell.
namespace {

void plan(const zov::imports::ImportKind& kind, const zov::imports::Source& source)
{
    using namespace zov::imports;
    Options options;
    options.cutLongTexts = source.rows.size() % 2 == 0;
    const Mapping mapping = automaticMapping(kind, source);
    const Plan p = makePlan(kind, source, mapping, options, {});
    if (p.records.size() != static_cast<std::size_t>(std::min(p.items, zov::maxItems)) * kind.recordLength)
        std::abort();
    if (p.itemOfRow.size() != source.rows.size())
        std::abort();
    for (std::size_t r = 0; r < source.rows.size() && r < 20; ++r) {
        for (std::size_t c = 0; c < source.columns.size(); ++c)
            (void)shownValue(kind, source, p, r, c, mapping[c], options.style);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zov::imports;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A limit far below the import's own, so that what grows out of
    // proportion to the input meets it within the fuzzer's memory.
    constexpr std::size_t limit = std::size_t{64} << 20;
    Source csv;
    csv.path = "fuzz.csv";
    csv.memoryLimit = limit;
    if (readCsv(bytes, csv)) {
        for (const Row& row : csv.rows)
            if (row.count > csv.columns.size() || row.first + row.count > csv.cells.size())
                std::abort();
        plan(zov::music::importKind, csv);
        plan(zov::video::importKind, csv);
    }
    Source json;
    json.path = "fuzz.json";
    json.memoryLimit = limit;
    if (readJsonLines(bytes, json)) {
        plan(zov::music::importKind, json);
        plan(zov::books::importKind, json);
        plan(zov::compparts::importKind, json);
    }
    return 0;
}
