// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DateText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Whatever a date box holds: reading it never crashes, and a date that reads
// shows in a form that reads back as the same date, in each locale's pattern.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const patterns[][2] = {
        {"M/d/yy", "h:mm AP"},      {"dd/MM/yyyy", "HH:mm"}, {"dd.MM.yy", "HH:mm"},
        {"d MMM yyyy", "HH:mm:ss"}, {"yyyy/MM/dd", "H:mm"},
    };
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& p : patterns) {
        const std::optional<double> serial = zov::dates::readDate(text, p[0], 2026);
        if (!serial)
            continue;
        const std::string shown = zov::dates::dateText(*serial, p[0], p[1]);
        const std::optional<double> again = zov::dates::readDate(shown, p[0], 2026);
        if (!again || zov::dates::dateText(*again, p[0], p[1]) != shown)
            std::abort();
    }
    return 0;
}
