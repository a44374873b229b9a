// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace test {

constexpr std::size_t mediaLength = 328;

// A file-collection item built byte by byte at the offsets of the 328-byte
// record, written out here rather than taken from the program's field table.
struct MediaFile
{
    ByteVector bytes = ByteVector(mediaLength, 0);

    MediaFile& text(std::size_t offset, std::size_t width, const std::string& s)
    {
        std::string field = s.substr(0, std::min(s.size(), width));
        field.resize(width, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    MediaFile& name(const std::string& s) { return text(0, 64, s); }
    MediaFile& path(const std::string& s) { return text(64, 128, s); }
    MediaFile& size(const ByteVector& le)
    {
        std::copy(le.begin(), le.end(), bytes.begin() + 192);
        return *this;
    }
    MediaFile& desc(const std::string& s) { return text(200, 128, s); }

    // What the window writes for an item, and what the Load adds for a file
    // (an empty description): the three texts blank-padded, size 0.0.
    static MediaFile written(const std::string& name, const std::string& path = "", const std::string& desc = "")
    {
        return MediaFile().name(name).path(path).desc(desc);
    }
    static MediaFile deleted() { return MediaFile().name("DELETED"); }
};

inline ByteVector mediaFile(const std::vector<MediaFile>& items, int count = -1, const std::string& stamp = "1.0.0   ")
{
    ByteVector file = headerRecord(count < 0 ? static_cast<int>(items.size()) : count, 1, stamp, mediaLength);
    for (const MediaFile& m : items)
        file.insert(file.end(), m.bytes.begin(), m.bytes.end());
    return file;
}

inline ByteVector mediaItem(const ByteVector& file, int n)
{
    return slice(file, static_cast<std::size_t>(n) * mediaLength, mediaLength);
}

// Items "Song 1.WAV" .. "Song n.WAV" in /music, the ones listed deleted.
inline std::vector<MediaFile> songs(int n, const std::vector<int>& deleted = {})
{
    std::vector<MediaFile> out;
    for (int i = 1; i <= n; ++i) {
        const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
        out.push_back(gone ? MediaFile::deleted() : MediaFile::written("Song " + std::to_string(i) + ".WAV", "/music"));
    }
    return out;
}

} // namespace test
