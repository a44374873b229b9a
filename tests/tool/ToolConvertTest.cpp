// SPDX-License-Identifier: GPL-3.0-or-later
// convert, and what info and check say of a Unicode collection.
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Kinds.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using tooltest::runTool;

namespace {

TEST(ToolConvert, EveryKindGoesToUnicodeAndBackToItsVeryBytes)
{
    for (Kind kind : {Kind::Music, Kind::Video, Kind::Comics, Kind::Software, Kind::Books, Kind::Wave, Kind::Midi,
                      Kind::Graphic, Kind::Mp3, Kind::CompParts}) {
        test::TempDir dir;
        const std::string path = tooltest::writeCollection(kind, dir.path().string());
        const ByteVector original = test::readFile(path);
        const int own = kindInfo(kind).revision;
        SCOPED_TRACE(path);
        const tooltest::Run checked = runTool({"check", path}, dir.path());

        tooltest::Run r = runTool({"convert", path, "--to", "unicode"}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        ByteVector file = test::readFile(path);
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
        EXPECT_EQ(test::slice(file, 12, file.size() - 12), test::slice(original, 12, original.size() - 12));
        EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
    }
}

TEST(ToolConvert, BackToWindows1252IsRefusedNamingEachTextUnlessTheyAllFit)
{
    test::TempDir dir;
    const std::string path = dir.file("Rock.MKX");
    ByteVector album(2372, ' ');
    const std::string artist = "\xC5\x81\xC3\xB3"
                               "d\xC5\xBA \xC3\xA9\xE2\x82\xAC";
    std::copy(artist.begin(), artist.end(), album.begin());
    tooltest::writeCollection(Kind::Music, path, {album}, 1, 6);
    const ByteVector before = test::readFile(path);

    tooltest::Run r = runTool({"convert", path, "--to", "windows-1252", "--dry-run"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zovaria-tool: \"" + path +
                         "\" was not converted to Windows-1252: 2 texts do not fit. Nothing was changed.\n"
                         "item 1, Artist: \"\xC5\x81\" cannot be stored in Windows-1252\n"
                         "item 1, Artist: \"\xC5\xBA\" cannot be stored in Windows-1252\n");
    r = runTool({"convert", path, "--to", "windows-1252", "-o", dir.file("Old.MKX")}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Rock.MKX"});

    r = runTool({"convert", path, "--to", "unicode"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, path + ": its text is Unicode (UTF-8) already; nothing was changed\n");
    r = runTool({"convert", path}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--to must name the encoding"), std::string::npos) << r.err;
    EXPECT_EQ(test::readFile(path), before);
}

// A file named by -o that cannot be the new collection is refused, by the
// dry run as by the conversion, and nothing in the folder changes.
TEST(ToolConvert, AnOutputThatCannotBeMadeIsRefusedAndTheFolderStaysAsItWas)
{
    const struct
    {
        const char* output;
        const char* told;
    } cases[] = {
        {"Items.MKX", "that is the collection itself"},
        {"Old.MKX", "\"Old.MKX\" exists already"},
        {"Elsewhere.MKX", "that is the collection itself"}, // a link to it
        {"Dangling.MKX", "\"Dangling.MKX\" exists already"},
        {"missing/New.MKX", "the folder does not exist"},
        {"New.VKX", "New.VKX: its ending does not name a music collection (.MKX)"},
    };
    for (const bool dryRun : {true, false}) {
        for (const auto& c : cases) {
            test::TempDir dir;
            const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
            test::writeText(dir.file("Old.MKX"), "kept");
            std::filesystem::create_symlink("Items.MKX", dir.file("Elsewhere.MKX"));
            std::filesystem::create_symlink("Nowhere.MKX", dir.file("Dangling.MKX"));
            const ByteVector before = test::readFile(path);
            const std::vector<std::string> names = test::namesIn(dir.path());
            std::vector<std::string> args = {"convert", "Items.MKX", "--to", "unicode", "-o", c.output};
            if (dryRun)
                args.push_back("--dry-run");
            const tooltest::Run r = runTool(args, dir.path());
            SCOPED_TRACE(std::string(c.output) + (dryRun ? " (dry run)" : ""));
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            EXPECT_EQ(test::readFile(path), before);
            EXPECT_EQ(test::readText(dir.file("Old.MKX")), "kept");
            EXPECT_EQ(test::namesIn(dir.path()), names);
        }
    }
}

// Through a symbolic link the file it names is converted and the link stays;
// a file of two names, a dangling link and a missing file are refused.
TEST(ToolConvert, LinksAndMissingFiles)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("kept"));
    const std::string real = tooltest::writeCollection(Kind::Music, dir.file("kept"), "Real");
    std::filesystem::create_symlink("kept/Real.MKX", dir.file("Link.MKX"));
    tooltest::Run r = runTool({"convert", "Link.MKX", "--to", "unicode"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Link.MKX")));
    EXPECT_EQ(test::readFile(real)[2], 6);
    EXPECT_EQ(test::namesIn(dir.file("kept")), std::vector<std::string>{"Real.MKX"});

    const std::string twice = tooltest::writeCollection(Kind::Music, dir.path().string(), "Twice");
    std::filesystem::create_hard_link(twice, dir.file("Again.MKX"));
    const ByteVector before = test::readFile(twice);
    r = runTool({"convert", "Twice.MKX", "--to", "unicode"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the file has 2 names (hard links)"), std::string::npos) << r.err;
    EXPECT_EQ(test::readFile(twice), before);

    std::filesystem::create_symlink("Nowhere.MKX", dir.file("Dangling.MKX"));
    const std::vector<std::string> names = test::namesIn(dir.path());
    for (const char* name : {"Dangling.MKX", "None.MKX"}) {
        r = runTool({"convert", name, "--to", "unicode"}, dir.path());
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.err, std::string("zovaria-tool: ") + name + ": no such file\n");
    }
    EXPECT_EQ(test::namesIn(dir.path()), names);
}

TEST(ToolCheck, AUnicodeCollectionsBrokenUtf8AndARevisionOfNeitherEncoding)
{
    test::TempDir dir;
    const std::string path = dir.file("Rock.MKX");
    ByteVector album(2372, ' ');
    album[50] = '\xE9'; // a Windows-1252 byte in a UTF-8 album title
    tooltest::writeCollection(Kind::Music, path, {album}, 1, 6);
    tooltest::Run r = runTool({"check", path}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(path + ": item 1: Album Title holds bytes that are no UTF-8 characters"), std::string::npos)
        << r.out;

    tooltest::writeCollection(Kind::Music, path, {album}, 1, 7);
    r = runTool({"check", path}, dir.path());
    EXPECT_NE(r.out.find(path + ": format revision 7 is neither of this kind's (5 for Windows-1252 text, 6 for "
                                "Unicode text)"),
              std::string::npos)
        << r.out;
}

} // namespace
