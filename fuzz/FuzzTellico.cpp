// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportPlan.h"
#include "import/ZipReader.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/music/MusicRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A Tellico file, any bytes at all: as a zip its entry is never unpacked
// beyond the size it gives, and what the XML reader makes of the bytes is
// planned as an album and as a comic collection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zov::imports;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string entry, problem;
    if (zip::entry(bytes, "tellico.xml", entry, problem, 1 << 20) == zip::Found::Entry && entry.size() > (1 << 20))
        std::abort();
    Source source;
    source.path = "fuzz.tc";
    // Far below the import's own limit, for the fuzzer's memory.
    source.memoryLimit = std::size_t{64} << 20;
    if (readTellico(bytes, source)) {
        for (const zov::imports::ImportKind* kind : {&zov::music::importKind, &zov::comics::importKind}) {
            const Plan p = makePlan(*kind, source, automaticMapping(*kind, source), {}, {});
            if (p.records.size() != static_cast<std::size_t>(std::min(p.items, zov::maxItems)) * kind->recordLength)
                std::abort();
        }
    }
    return 0;
}
