// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/FolderScan.h"

#include "MediaFile.h"
#include "kinds/mediafiles/MediaFileLoad.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

using namespace zov;
namespace fs = std::filesystem;

namespace {

TEST(FolderScan, PatternsMatchWithoutRegardToCase)
{
    struct
    {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"song.wav", "*.WAV", true},
        {"SONG.WAV", "*.wav", true},
        {"Song.Wav", "*.WAV", true},
        {"song.wave", "*.WAV", false},
        {"song.wav.bak", "*.WAV", false},
        {"a.b.wav", "*.WAV", true},
        {"wav", "*.WAV", false},
        {"x.WAV", "?.wav", true},
        {"xy.WAV", "?.wav", false},
        {"abXcdYwav", "a*c*wav", true},
        {"abXdYwav", "a*c*wav", false},
        {"anything", "*", true},
        {"", "*", true},
        {"\xE9t\xE9.mp3", "*.MP3", true},
        {"\xC9.mp3", "\xE9.mp3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderscan::matches(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FolderScan, TheFilterGivesItsPatternsAfterTheFirstBar)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(folderscan::filterPatterns("Wave Files (*.WAV)|*.WAV"), V{"*.WAV"});
    EXPECT_EQ(
        folderscan::filterPatterns("Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE"),
        (V{"*.JPG", "*.GIF", "*.BMP", "*.TIF", "*.RLE"}));
    EXPECT_EQ(folderscan::filterPatterns("No patterns"), V{});
    EXPECT_EQ(folderscan::filterPatterns("Many|1;2;3;4;5;6;7;8;9;10;11;12"),
              (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(folderscan::filterPatterns("Gaps|*.A;;*.B|Next|*.C"), (V{"*.A", "*.B"}));
}

TEST(FolderScan, OnlyFilesAreListedAndAFolderThatIsNoneIsTold)
{
    test::TempDir dir;
    const fs::path f = dir.path();
    for (const char* name : {"a.wav", "B.WAV", ".hidden.wav", "c.txt"})
        std::ofstream(f / name).put('x');
    fs::create_directory(f / "sub.wav");
    fs::create_symlink("a.wav", f / "link.wav");
    fs::create_symlink("gone.wav", f / "dangling.wav");
    fs::create_directory_symlink("sub.wav", f / "dirlink.wav");
    ASSERT_EQ(::mkfifo((f / "pipe.wav").c_str(), 0600), 0);

    std::vector<std::string> names;
    ASSERT_TRUE(folderscan::listFiles(f.string(), "*.WAV", names));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"a.wav", "B.WAV", "link.wav"}));
    std::vector<std::string> inOrder;
    for (const fs::directory_entry& e : fs::directory_iterator(f)) {
        const std::string n = e.path().filename().string();
        if (n == "a.wav" || n == "B.WAV" || n == "link.wav")
            inOrder.push_back(n);
    }
    EXPECT_EQ(names, inOrder);

    const Status notAFolder = folderscan::listFiles((f / "c.txt").string(), "*.WAV", names);
    EXPECT_EQ(notAFolder.message(), "Cannot read the folder \"" + (f / "c.txt").string() +
                                        "\": a part of the path is "
                                        "not a folder.");
    EXPECT_TRUE(names.empty());
    const Status missing = folderscan::listFiles((f / "nowhere").string(), "*.WAV", names);
    EXPECT_EQ(missing.message(),
              "Cannot read the folder \"" + (f / "nowhere").string() + "\": the folder does not exist.");

    std::string here;
    ASSERT_TRUE(folderscan::workingFolder(here));
    EXPECT_EQ(here, fs::current_path().string());
}

TEST(FolderScan, ALoadWritesNothingOverADamagedCountOrAMissingFolder)
{
    test::TempDir dir;
    std::ofstream(dir.file("a.wav")).put('x');
    const std::string path = dir.file("Bad.WKX");
    const test::ByteVector damaged = test::headerRecord(-2, 1, "1.0.0   ", test::mediaLength);
    test::writeFile(path, damaged);
    mediafiles::LoadOutcome outcome;
    const Status s = mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome);
    EXPECT_EQ(s.message(), "The collection file \"" + path +
                               "\" is damaged: its header gives -2 items. Nothing was "
                               "loaded.");
    EXPECT_EQ(test::readFile(path), damaged);

    const std::string fresh = dir.file("Fresh.WKX");
    EXPECT_FALSE(mediafiles::loadFolder(fresh, {dir.file("nowhere")}, mediafiles::subKind(1), "1.0.0 ", {}, outcome));
    EXPECT_FALSE(fs::exists(fresh));
}

} // namespace
