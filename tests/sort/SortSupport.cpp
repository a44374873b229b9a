// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortSupport.h"

#include "kinds/music/MusicSortKeys.h"

#include <algorithm>
#include <filesystem>

namespace sorttest {

// Builds the music collections that the sort tests work on and reads back what a sort left behind.
// Records are put together as raw bytes, and `fileOf` joins them behind a header record of the
// same length `L`, so the header takes the place of item 0 and the items count from 1.
// `writeCollection` stores such a file under `path` and returns the header that goes with it,
// which `sort` then hands to the engine together with the same `path`.
void put(ByteVector& record, std::size_t offset, std::size_t width, const std::string& text)
{
    // Longer text is cut and shorter text padded with spaces, so exactly `width` bytes change. The
    // record must already reach `offset + width`.
    for (std::size_t i = 0; i < width; ++i)
        record[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

ByteVector record(const std::string& artist, const std::string& album, const std::string& company, int media, int genre)
{
    ByteVector r(L, 0);
    put(r, 0, 50, artist);
    put(r, 50, 50, album);
    put(r, 100, 50, company);
    // The default genre of -1 becomes the bytes FF FF.
    const ByteVector mediaBytes = test::le16(media);
    const ByteVector genreBytes = test::le16(genre);
    std::copy(mediaBytes.begin(), mediaBytes.end(), r.begin() + 2188);
    std::copy(genreBytes.begin(), genreBytes.end(), r.begin() + 2334);
    put(r, 2284, 50, "notes of " + artist); // something outside the keys that must travel along
    return r;
}

ByteVector deletedRecord()
{
    ByteVector r(L, 0);
    put(r, 0, 50, "DETELED");
    return r;
}

std::string artistOf(const ByteVector& file, int item)
{
    const ByteVector field = test::slice(file, static_cast<std::size_t>(item) * L, 50);
    std::string s(field.begin(), field.end());
    // For a blank field the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

zov::Header SortTest::writeCollection(const std::vector<ByteVector>& items, int revision, const std::string& stamp)
{
    test::writeFile(path, fileOf(items, revision, stamp));
    return zov::Header{static_cast<std::int16_t>(items.size()), static_cast<std::int16_t>(revision), stamp};
}

zov::Status SortTest::sort(const Ticks& ticks, zov::Header& header, const zov::SortFaults* faults, bool* rewritten)
{
    zov::SortJob job = zov::music::sortJob(path, ticks);
    job.faults = faults;
    return zov::sortCollection(job, header, rewritten);
}

ByteVector SortTest::fileOf(const std::vector<ByteVector>& items, int revision, const std::string& stamp)
{
    ByteVector file = test::headerRecord(static_cast<int>(items.size()), revision, stamp, L);
    file.reserve(file.size() + items.size() * L);
    for (const ByteVector& item : items)
        file.insert(file.end(), item.begin(), item.end());
    return file;
}

std::vector<std::string> SortTest::filesInFolder() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        names.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
    // Directory iteration has no fixed order, and the tests compare with exact lists.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace sorttest
