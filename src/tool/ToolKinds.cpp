// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ToolKinds.h"

#include "collection/StoredText.h"
#include "kinds/books/BookList.h"
#include "kinds/books/BookRecord.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/VideoRecord.h"
#include "kinds/video/VideoSortKeys.h"

#include <algorithm>
#include <array>

namespace zov::tool {
namespace {

// The sort window's keys with the captions of their check boxes.
template <std::size_t N>
constexpr std::array<SortKeyName, N> named(const std::array<Field, N>& keys,
                                           const std::array<std::string_view, N>& captions)
{
    // Keys and captions pair up by index, so both arrays must keep the same order. Their shared N
    // makes a key added without its caption fail to compile.
    std::array<SortKeyName, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = {keys[i], captions[i]};
    return out;
}

// Bridges the tool's ticks, a vector of any length, to a kind's sort, which takes an array of
// exactly N. Missing ticks count as unticked and extra ones are dropped: with N = 4, {true, false}
// becomes {true, false, false, false}.
template <std::size_t N, typename Job>
SortJob tickedJob(const std::string& path, const std::vector<bool>& ticked, Job job)
{
    // The braces matter: they set every element to false, and the loop may stop before reaching
    // the last ones.
    std::array<bool, N> t{};
    for (std::size_t i = 0; i < N && i < ticked.size(); ++i)
        t[i] = ticked[i];
    return job(path, t);
}

namespace m = music;
// This array and its siblings below live at namespace scope because ToolKind keeps only a span of
// its sort keys; the storage has to outlast the table.
constexpr auto musicSortKeys = named(m::sortKeys, m::sortCaptions);

namespace v = video;
constexpr auto videoSortKeys = named(v::sortKeys, v::sortCaptions);

namespace c = comics;
constexpr auto comicSortKeys = named(c::sortKeys, c::sortCaptions);

namespace sw = software;
constexpr auto softwareSortKeys = named(sw::sortKeys, sw::sortCaptions);

// The reserved field is left out: no window shows or sets it.
namespace b = books;
constexpr auto bookSortKeys = named(b::sortKeys, b::sortCaptions);

namespace mf = mediafiles;

// The file collections' sort window has no check box: its one key is the file name.
constexpr std::array<SortKeyName, 1> mediaFileSortKeys = {{{mf::FileName, ""}}};

namespace cp = compparts;
constexpr auto compPartsSortKeys = named(cp::sortKeys, cp::sortCaptions);

ListKind musicList(const KindInfo&, const Settings& s)
{
    // What a list function reads from the settings has to agree with the needs declared in its
    // table entry, here mediaTypes.
    return m::listKind(s.musicMediaTypes);
}

ListKind videoList(const KindInfo&, const Settings& s)
{
    return v::listKind(s.dates);
}

ListKind comicList(const KindInfo&, const Settings&)
{
    return c::listKind();
}

ListKind softwareList(const KindInfo&, const Settings&)
{
    return sw::listKind();
}

ListKind bookList(const KindInfo&, const Settings&)
{
    return b::listKind();
}

// The sub-kind, which the window takes from the shared state, is the ending's.
ListKind mediaFileList(const KindInfo& info, const Settings&)
{
    // Four kinds share this function, and only the KindInfo passed in tells them apart, so a
    // caller must pass the info of the entry it took the function from.
    return mf::listKind(mf::subKind(info.subKind));
}

ListKind compPartsList(const KindInfo&, const Settings& s)
{
    return cp::listKind(s.numbers);
}

SortJob musicSort(const std::string& path, const std::vector<bool>& ticked, const Settings&)
{
    // N has to be spelled out, since neither the path nor the vector of ticks lets the compiler
    // deduce it.
    return tickedJob<m::sortKeys.size()>(path, ticked, m::sortJob);
}

SortJob videoSort(const std::string& path, const std::vector<bool>& ticked, const Settings&)
{
    return tickedJob<v::sortKeys.size()>(path, ticked, v::sortJob);
}

SortJob comicSort(const std::string& path, const std::vector<bool>& ticked, const Settings&)
{
    return tickedJob<c::sortKeys.size()>(path, ticked, c::sortJob);
}

SortJob softwareSort(const std::string& path, const std::vector<bool>& ticked, const Settings&)
{
    return tickedJob<sw::sortKeys.size()>(path, ticked, sw::sortJob);
}

SortJob bookSort(const std::string& path, const std::vector<bool>& ticked, const Settings&)
{
    return tickedJob<b::sortKeys.size()>(path, ticked, b::sortJob);
}

SortJob mediaFileSort(const std::string& path, const std::vector<bool>&, const Settings&)
{
    // The ticks are ignored, as there is nothing to choose: the entries that use this function set
    // oneSortKey.
    return mf::sortJob(path);
}

// The purchase dates are read in the order of the short date pattern.
SortJob compPartsSort(const std::string& path, const std::vector<bool>& ticked, const Settings& s)
{
    // The lambda adds the date pattern that the other sorts do without. It may hold the settings
    // by reference because tickedJob calls it before returning. This use of the settings is why
    // the entry's sortNeeds asks for dates.
    return tickedJob<cp::sortKeys.size()>(path, ticked,
                                          [&s](const std::string& p, const std::array<bool, cp::sortKeys.size()>& t) {
                                              return cp::sortJob(p, t, s.dates.datePattern);
                                          });
}

// The entries made here differ only in their info and name. The final true is oneSortKey.
ToolKind mediaFileKind(Kind kind, std::string_view name)
{
    return {&kindInfo(kind), name, mf::itemFields, {}, mediaFileList, mf::exportKind, mediaFileSortKeys,
            mediaFileSort,   true};
}

// The one table behind every lookup here. Its entries stay at fixed addresses for the life of the
// program, so pointers and references to them can be handed out freely, and isDeleted relies on
// their positions.
const std::array<ToolKind, 10>& all()
{
    // Built on the first call, not at program start. A null exportKind, as for books and computer
    // parts, must be tested before it is called. A new entry changes the size here, in the return
    // type and in isDeleted's array.
    static const std::array<ToolKind, 10> kinds = {{
        {&kindInfo(Kind::Music),
         "music",
         m::itemFields,
         {.mediaTypes = true},
         musicList,
         m::exportKind,
         musicSortKeys,
         musicSort},
        {&kindInfo(Kind::Comics), "comic", c::itemFields, {}, comicList, c::exportKind, comicSortKeys, comicSort},
        {&kindInfo(Kind::Video),
         "video",
         v::itemFields,
         {.dates = true},
         videoList,
         v::exportKind,
         videoSortKeys,
         videoSort},
        {&kindInfo(Kind::Software),
         "software",
         sw::itemFields,
         {},
         softwareList,
         sw::exportKind,
         softwareSortKeys,
         softwareSort},
        {&kindInfo(Kind::Books), "book", b::itemFields, {}, bookList, nullptr, bookSortKeys, bookSort},
        mediaFileKind(Kind::Wave, "wave file"),
        mediaFileKind(Kind::Midi, "MIDI file"),
        mediaFileKind(Kind::Graphic, "graphic file"),
        mediaFileKind(Kind::Mp3, "MP3 file"),
        {&kindInfo(Kind::CompParts),
         "computer parts",
         cp::itemFields,
         {.numbers = true},
         compPartsList,
         nullptr,
         compPartsSortKeys,
         compPartsSort,
         false,
         {.dates = true}},
    }};
    return kinds;
}

} // namespace

const ToolKind* toolKindForPath(std::string_view path)
{
    const KindInfo* info = kindForPath(path);
    // The address is that of a table entry, so the caller does not own it and it never dangles.
    return info ? &toolKind(info->kind) : nullptr;
}

const ToolKind& toolKind(Kind kind)
{
    for (const ToolKind& k : all()) {
        if (k.info->kind == kind)
            return k;
    }
    // A reference cannot say "none", so a kind without an entry gets the first one, music.
    return all()[0];
}

// The kind must be an entry of the table itself, as toolKind and toolKindForPath return it, and
// not a copy: its address gives the index.
bool isDeleted(const ToolKind& kind, ConstBytes record)
{
    // The printout's test, on a printout set up once per kind.
    static const std::array<ListKind, 10> lists = [] {
        std::array<ListKind, 10> out;
        // Default settings are used, so the answer does not depend on the caller's. The lists
        // follow the table's order, which the lookup below needs.
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = all()[i].listKind(*all()[i].info, Settings{});
        return out;
    }();
    // The distance from the table's start is the index: video, the third entry, gives 2 and so
    // uses lists[2].
    const auto i = static_cast<std::size_t>(&kind - all().data());
    return isDeletedItem(lists[i], record);
}

const TableKind& tableKind(const ToolKind& kind)
{
    switch (kind.info->kind) {
    case Kind::Music:
        return m::tableKind;
    case Kind::Video:
        return v::tableKind;
    case Kind::Comics:
        return c::tableKind;
    case Kind::Software:
        return sw::tableKind;
    case Kind::Books:
        return b::tableKind;
    case Kind::CompParts:
        return cp::tableKind;
    default:
        // The wave, MIDI, graphic and MP3 kinds share this table. Any kind added without its own
        // case lands here too, with no compiler warning.
        return mf::tableKind;
    }
}

ShowStyle showStyle(const Settings& settings)
{
    ShowStyle style;
    style.entries = settings.musicMediaTypes;
    style.datePattern = settings.dates.datePattern;
    style.timePattern = settings.dates.timePattern;
    style.currentYear = settings.dates.currentYear;
    style.decimalPoint = settings.numbers.decimalPoint;
    style.minusSign = settings.numbers.minusSign;
    return style;
}

bool revisionRefused(const ToolKind& kind, std::int16_t revision)
{
    // For music 4 is refused and 5 passes; negative revisions are refused as well.
    return kind.info->kind == Kind::Music && revision <= 4;
}

std::string revisionNote(const ToolKind& kind, std::int16_t revision)
{
    // Tested first, so a refused music revision gets this note whatever its encoding would be.
    if (revisionRefused(kind, revision))
        return " (the music window refuses 4 and lower)";
    const std::int16_t own = kind.info->revision;
    const std::optional<TextEncoding> encoding = encodingOfRevision(own, revision);
    // The revision matches neither encoding, so the note names both numbers that would: the kind's
    // own and the one derived from it for UTF-8.
    if (!encoding)
        return " (neither of this kind's: " + std::to_string(own) + " for Windows-1252 text, " +
               std::to_string(revisionFor(own, TextEncoding::Utf8)) + " for Unicode text)";
    return *encoding == TextEncoding::Utf8 ? " (Unicode text: UTF-8)" : "";
}

} // namespace zov::tool
