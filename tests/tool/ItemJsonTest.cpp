// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ItemJson.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t musicLength = 2372;
constexpr std::size_t songsAt = 150, songWidth = 50, songs = 40;

void put(std::vector<std::uint8_t>& record, std::size_t at, std::size_t width, const std::string& text)
{
    for (std::size_t i = 0; i < width; ++i)
        record[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

// The member "Song List" of one album as the export writes it.
std::string songList(const std::vector<std::uint8_t>& record)
{
    const zov::tool::ItemJson json(zov::tool::toolKind(zov::Kind::Music), zov::TextEncoding::Windows1252);
    std::string out;
    json.append(out, record, 1);
    const std::size_t from = out.find("\"Song List\":");
    return out.substr(from, out.find(']', from) + 1 - from);
}

// Slots never written (a NUL first), slots of blanks and written ones, in
// every order: each slot keeps its place in the array.
TEST(ItemJson, SongSlotsNeverWrittenBlankOrWrittenKeepTheirPlaces)
{
    std::vector<std::uint8_t> record(musicLength, 0);
    put(record, 0, 50, "Artist");
    std::string want = "\"Song List\":[";
    for (std::size_t i = 0; i < songs; ++i) {
        const std::size_t at = songsAt + i * songWidth;
        if (i == 1 || i == 5 || i == 39) {
            put(record, at, songWidth, "Song " + std::to_string(i));
            want += "\"Song " + std::to_string(i) + "\"";
        } else if (i == 2 || i == 6) {
            put(record, at, songWidth, "");
            want += "\"\"";
        } else {
            want += "\"\"";
        }
        want += i + 1 < songs ? "," : "]";
    }
    EXPECT_EQ(songList(record), want);
}

} // namespace
