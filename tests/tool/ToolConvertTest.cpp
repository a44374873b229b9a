// SPDX-License-Identifier: GPL-3.0-or-later
// convert, and what info and check say of a Unicode collection.
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Kinds.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using tooltest::runTool;

namespace {

// These tests convert collections between Windows-1252 and UTF-8 text in place and look at the
// result both as raw bytes and through info and check. The revision in the header tells the
// encodings apart: a kind's own number means Windows-1252, and one more means Unicode. Conversion
// to Unicode and back must restore the items, and a conversion that cannot keep every character
// must leave the file alone.
TEST(ToolConvert, EveryKindGoesToUnicodeAndBackToItsVeryBytes)
{
    for (Kind kind : {Kind::Music, Kind::Video, Kind::Comics, Kind::Software, Kind::Books, Kind::Wave, Kind::Midi,
                      Kind::Graphic, Kind::Mp3, Kind::CompParts}) {
        test::TempDir dir;
        const std::string path = tooltest::writeCollection(kind, dir.path().string());
        const ByteVector original = test::readFile(path);
        const int own = kindInfo(kind).revision;
        SCOPED_TRACE(path);
        // The report from before the conversion is the yardstick for the one after it, so whatever
        // check finds in the sample collection itself does not matter.
        const tooltest::Run checked = runTool({"check", path}, dir.path());

        tooltest::Run r = runTool({"convert", path, "--to", "unicode"}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        ByteVector file = test::readFile(path);
        // Records keep their fixed length in both encodings. ASSERT stops here on a different
        // size, before the byte comparisons that rely on it.
        ASSERT_EQ(file.size(), original.size());
        EXPECT_EQ(file[2], own + 1);
        r = runTool({"info", path}, dir.path());
        EXPECT_NE(r.out.find("  revision:        " + std::to_string(own + 1) + " (Unicode text: UTF-8)\n"),
                  std::string::npos)
            << r.out;
        // Nothing new to find: the texts are whole UTF-8 characters.
        r = runTool({"check", path}, dir.path());
        EXPECT_EQ(r.out, checked.out);

        r = runTool({"convert", path, "--to", "windows-1252"}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        file = test::readFile(path);
        EXPECT_EQ(test::slice(file, 0, 4), test::slice(original, 0, 4));
        // Together the two slices cover the count, the revision and everything from byte 12 on;
        // bytes 4 to 11 of the header are not compared.
        EXPECT_EQ(test::slice(file, 12, file.size() - 12), test::slice(original, 12, original.size() - 12));
        EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
    }
}

TEST(ToolConvert, BackToWindows1252IsRefusedNamingEachTextUnlessTheyAllFit)
{
    test::TempDir dir;
    const std::string path = dir.file("Rock.MKX");
    ByteVector album(2372, ' ');
    // Of the letters outside ASCII, three exist in Windows-1252 (\xC3\xB3, \xC3\xA9 and
    // \xE2\x82\xAC) and two do not. The literal is split before "d", which would otherwise be read
    // as part of the escape.
    const std::string artist = "\xC5\x81\xC3\xB3"
                               "d\xC5\xBA \xC3\xA9\xE2\x82\xAC";
    std::copy(artist.begin(), artist.end(), album.begin());
    tooltest::writeCollection(Kind::Music, path, {album}, 1, 6);
    const ByteVector before = test::readFile(path);

    tooltest::Run r = runTool({"convert", path, "--to", "windows-1252", "--dry-run"}, dir.path());
    EXPECT_EQ(r.status, 2);
    // The count is of characters, not fields: both misfits are in the same Artist, and each gets
    // its own line.
    EXPECT_EQ(r.err, "zovaria-tool: \"" + path +
                         "\" was not converted to Windows-1252: 2 texts do not fit. Nothing was changed.\n"
                         "item 1, Artist: \"\xC5\x81\" cannot be stored in Windows-1252\n"
                         "item 1, Artist: \"\xC5\xBA\" cannot be stored in Windows-1252\n");
    r = runTool({"convert", path, "--to", "windows-1252", "-o", dir.file("Old.MKX")}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(test::readFile(path), before);
    // The refused run with -o must not leave Old.MKX behind, not even an empty one.
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Rock.MKX"});

    // Asking for the encoding a file already has is no error: status 0, a note on the standard
    // output and no rewrite.
    r = runTool({"convert", path, "--to", "unicode"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, path + ": its text is Unicode (UTF-8) already; nothing was changed\n");
    r = runTool({"convert", path}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--to must name the encoding"), std::string::npos) << r.err;
    EXPECT_EQ(test::readFile(path), before);
}

TEST(ToolCheck, AUnicodeCollectionsBrokenUtf8AndARevisionOfNeitherEncoding)
{
    test::TempDir dir;
    const std::string path = dir.file("Rock.MKX");
    ByteVector album(2372, ' ');
    // 0xE9 opens a three-byte character in UTF-8, but a blank follows it, so the sequence is
    // broken.
    album[50] = '\xE9'; // a Windows-1252 byte in a UTF-8 album title
    tooltest::writeCollection(Kind::Music, path, {album}, 1, 6);
    tooltest::Run r = runTool({"check", path}, dir.path());
    // Status 1 means that check ran and found something, unlike the 2 of a command that failed.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(path + ": item 1: Album Title holds bytes that are no UTF-8 characters"), std::string::npos)
        << r.out;

    // Overwrites the same file with revision 7, one past the Unicode revision of music, so it
    // belongs to neither encoding.
    tooltest::writeCollection(Kind::Music, path, {album}, 1, 7);
    r = runTool({"check", path}, dir.path());
    EXPECT_NE(r.out.find(path + ": format revision 7 is neither of this kind's (5 for Windows-1252 text, 6 for "
                                "Unicode text)"),
              std::string::npos)
        << r.out;
}

} // namespace
