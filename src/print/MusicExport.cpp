#include "print/MusicExport.h"

#include "managers/music/MusicRecord.h"

namespace zov::music {
namespace {

std::string_view stored(ConstBytes record, const Field& field)
{
    return std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width);
}

} // namespace

Status exportLines(ConstBytes record, ExportWriter& out)
{
    const std::string_view artist = stored(record, Artist);
    const std::string_view album = stored(record, AlbumTitle);
    for (int i = 0; i < songCount; ++i) {
        const std::string_view slot = stored(record, song(i));
        if (slot.front() == '\0')
            continue;
        if (Status s = out.line({{artist}, {album}, {slot}}); !s)
            return s;
    }
    return {};
}

ExportKind exportKind()
{
    return {MusicRecord::length, exportLines};
}

} // namespace zov::music
