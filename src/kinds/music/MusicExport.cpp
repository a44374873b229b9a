// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicExport.h"

#include "kinds/music/MusicRecord.h"
#include "print/StoredText.h"

namespace zov::music {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for the up to forty lines of the album, which differ in the song only.
    ExportField fields[] = {{withoutTrailingSpaces(storedText(record, Artist)), true},
                            {withoutTrailingSpaces(storedText(record, AlbumTitle)), true},
                            {}};
    for (int i = 0; i < songCount; ++i) {
        const std::string_view slot = storedText(record, song(i));
        if (slot.front() == '\0')
            continue;
        fields[2].text = slot;
        if (Status s = out.line(fields); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {MusicRecord::length, exportLines, {Artist.name, AlbumTitle.name, "Song"}};
}

} // namespace zov::music
