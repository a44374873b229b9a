/*
 * Turns one music record into export lines, one for each song slot in use, each holding artist,
 * album and song, and pairs that function with the record length for the exporter.
 */
#include "print/MusicExport.h"

#include "managers/music/MusicRecord.h"
#include "print/StoredText.h"

namespace zov::music {

Status exportLines(ConstBytes record, ExportWriter& out)
{
    // Trimmed once for the album's forty lines.
    const std::string_view artist = withoutTrailingSpaces(storedText(record, Artist));
    const std::string_view album = withoutTrailingSpaces(storedText(record, AlbumTitle));
    for (int i = 0; i < songCount; ++i) {
        const std::string_view slot = storedText(record, song(i));
        // A slot that begins with a NUL character is skipped, but the slots after it are still
        // looked at.
        if (slot.front() == '\0')
            continue;
        if (Status s = out.line({{artist, true}, {album, true}, {slot}}); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {MusicRecord::length, exportLines};
}

} // namespace zov::music
