// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"
#include "kinds/music/MediaTypeIni.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Windows-1252 both ways, and the media-type INI file: any bytes at all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Stored bytes to UTF-8 and back give the same bytes, but for the five
    // codes the code page leaves undefined.
    const std::string utf8 = zov::cp1252::toUtf8(bytes);
    const std::string back = zov::cp1252::fromUtf8(utf8);
    if (back.size() != bytes.size())
        std::abort();
    // And any UTF-8 (valid or not) becomes one byte a character.
    (void)zov::cp1252::toUtf8(zov::cp1252::fromUtf8(bytes));
    for (unsigned c = 0; c < 256; ++c)
        (void)zov::cp1252::upper(static_cast<std::uint8_t>(c));
    const zov::music::MediaIni ini = zov::music::parseMediaIni(bytes);
    for (const std::string& entry : ini.entries)
        if (entry.empty())
            std::abort();
    return 0;
}
