// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MediaTypeIni.h"

#include "support/Files.h"

#include <gtest/gtest.h>

using zov::music::MediaIni;

namespace {

// Reads one ini path in three conditions: absent, well formed, and with a first line that is not
// exactly [MEDIA].
TEST(MediaTypeIni, EntriesAfterTheFirstComma)
{
    test::TempDir dir;
    const std::string path = dir.file("ZOV Music.ini");
    EXPECT_EQ(zov::music::readMediaIni(path).state, MediaIni::State::Missing);

    test::writeText(path, "[MEDIA]\r\n1,MiniDisc\r\n2,DCC\r\n3,\r\nno comma\r\n4,a,b\n5,Last");
    const MediaIni ini = zov::music::readMediaIni(path);
    EXPECT_EQ(ini.state, MediaIni::State::Read);
    // "3," and the line without a comma give no entry, "4,a,b" keeps its second comma, and
    // "5,Last" counts without a line end.
    EXPECT_EQ(ini.entries, (std::vector<std::string>{"MiniDisc", "DCC", "a,b", "Last"}));

    for (const char* bad : {"", "[media]\r\n1,X", " [MEDIA]\r\n", "[MEDIA] \r\n"}) {
        test::writeText(path, bad);
        EXPECT_EQ(zov::music::readMediaIni(path).state, MediaIni::State::Corrupt) << '"' << bad << '"';
    }
}

} // namespace
