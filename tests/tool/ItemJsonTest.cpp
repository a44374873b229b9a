// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ItemJson.h"

#include <cmath>
#include <cstring>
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

// The video acquisition date (a double at bytes 620..627) on either side
// of the four-digit years, with a time, and no date at all.
TEST(ItemJson, VideoDatesOnEitherSideOfFourDigitYears)
{
    struct Case
    {
        double serial;
        std::string_view member;
    };
    const Case cases[] = {
        {-328716, "\"1000-01-01\""},          {-328717, "\"0999-12-31\""}, {2958465, "\"9999-12-31\""},
        {2958466, "\"10000-01-01\""},         {0, "\"1899-12-30\""},       {-1, "\"1899-12-29\""},
        {36526.5, "\"2000-01-01T12:00:00\""}, {std::nan(""), "null"},
    };
    const zov::tool::ItemJson json(zov::tool::toolKind(zov::Kind::Video), zov::TextEncoding::Windows1252);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> record(678, 0);
        put(record, 0, 50, "Tape");
        std::memcpy(record.data() + 620, &c.serial, 8); // little-endian, as the file holds it
        std::string out;
        json.append(out, record, 1);
        EXPECT_NE(out.find("\"Aquisition Date\":" + std::string(c.member) + ","), std::string::npos)
            << c.serial << ": " << out;
    }
}

} // namespace
