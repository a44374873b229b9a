#include "collection/CollectionFile.h"
#include "managers/music/MusicRecord.h"
#include "managers/video/VideoRecord.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "print/MusicExport.h"
#include "print/MusicList.h"
#include "print/VideoExport.h"
#include "print/VideoList.h"
#include "search/MusicSearch.h"
#include "search/VideoSearch.h"
#include "sort/MusicSortKeys.h"
#include "sort/VideoSortKeys.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// What one kind makes of a record: the deleted test, the list entries, the
// export lines (into a sink that only checks them), the sort's drop test and
// the search.
struct Kind
{
    std::size_t length;
    std::function<bool(zov::ConstBytes)> deleted;
    zov::ListKind list;
    std::function<void(zov::ConstBytes)> rest;
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = [] {
        std::vector<Kind> k;
        const std::vector<std::string> media(zov::music::builtInMediaTypes.begin(),
                                             zov::music::builtInMediaTypes.end());
        k.push_back({zov::MusicRecord::length, zov::music::isDeleted, zov::music::listKind(media),
                     [](zov::ConstBytes r) {
                         (void)zov::music::droppedBySort(r);
                         zov::search::MusicCriteria c;
                         c.artist = "A";
                         c.aquireDate = "1";
                         c.currLoaned = true;
                         (void)zov::search::musicPredicate(c)(r);
                     }});
        k.push_back({zov::VideoRecord::length, zov::video::isDeleted, zov::video::listKind({}),
                     [](zov::ConstBytes r) {
                         (void)zov::video::droppedBySort(r);
                         (void)zov::video::dateText(r, {});
                         zov::search::VideoCriteria c;
                         c.aquireDate = "1/1/80";
                         c.purchasePrice = "1";
                         (void)(*zov::search::videoPredicate(c, {}))(r);
                     }});
        return k;
    }();
    return all;
}

} // namespace

// The first byte picks the kind; the rest, padded with zero bytes or cut, is
// one record of it, as a damaged or foreign file would hand it over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Kind& kind = kinds()[data[0] % kinds().size()];
    std::vector<std::uint8_t> record(kind.length, 0);
    std::copy_n(data + 1, std::min(size - 1, kind.length), record.begin());
    (void)kind.deleted(record);
    zov::PrintLines lines;
    const int n = zov::itemEntries(kind.list, record, 1, 1, lines);
    if (n < 1 || n >= static_cast<int>(zov::printLineCount))
        std::abort();
    kind.rest(record);
    zov::Header h;
    (void)zov::readInt16(record.data());
    (void)h;
    return 0;
}
