// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/FolderScan.h"

#include "MediaFile.h"
#include "collection/SysCalls.h"
#include "collection/WriteLock.h"
#include "kinds/mediafiles/MediaFileLoad.h"
#include "support/OtherWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

using namespace zov;
namespace fs = std::filesystem;

namespace {

// The pattern has to cover the whole name: "*" takes any run of characters, an empty one too, and
// "?" takes exactly one. Case is folded for ASCII letters; the last row, with bytes \xC9 and \xE9,
// holds that bytes above ASCII are compared as they are.
TEST(FolderScan, PatternsMatchWithoutRegardToCase)
{
    // Each near miss fails for its own reason: "song.wave" has an "e" left over, "wav" lacks the
    // dot, and "abXdYwav" has no "c" between its first "a" and the closing "wav".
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
    // EXPECT lets the loop go on after a failed row, so the name and pattern are streamed to tell
    // which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(folderscan::matches(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// A filter text is a row of pairs, description and patterns, parted by bars. The second argument
// picks a pair, and without it the first is read.
TEST(FolderScan, TheFilterGivesItsPatternsAfterTheFirstBar)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(folderscan::filterPatterns("Wave Files (*.WAV)|*.WAV"), V{"*.WAV"});
    // The parentheses around V{...} are needed: the macro would otherwise take the commas inside
    // the braces as argument separators.
    EXPECT_EQ(
        folderscan::filterPatterns("Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE"),
        (V{"*.JPG", "*.GIF", "*.BMP", "*.TIF", "*.RLE"}));
    EXPECT_EQ(folderscan::filterPatterns("No patterns"), V{});
    // A pair gives at most ten patterns; of the twelve here, 11 and 12 are dropped without an
    // error.
    EXPECT_EQ(folderscan::filterPatterns("Many|1;2;3;4;5;6;7;8;9;10;11;12"),
              (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The empty entry between the two semicolons is skipped rather than kept as an empty pattern,
    // and reading stops at the bar before "Next".
    EXPECT_EQ(folderscan::filterPatterns("Gaps|*.A;;*.B|Next|*.C"), (V{"*.A", "*.B"}));
    // The pairs after the first, counted from 1.
    EXPECT_EQ(folderscan::filterPatterns("A|*.A|B|*.B;*.C", 2), (V{"*.B", "*.C"}));
    // A pair number past the last one, or 0, gives an empty list and not the nearest pair.
    EXPECT_EQ(folderscan::filterPatterns("A|*.A|B|*.B;*.C", 3), V{});
    EXPECT_EQ(folderscan::filterPatterns("A|*.A", 0), V{});
}

TEST(FolderScan, OnlyFilesAreListedAndAFolderThatIsNoneIsTold)
{
    test::TempDir dir;
    const fs::path f = dir.path();
    for (const char* name : {"a.wav", "B.WAV", ".hidden.wav", "c.txt"})
        std::ofstream(f / name).put('x');
    // From here on come entries whose names match but whose kind decides: a folder, a link to a
    // file, a link to nothing, a link to a folder and a pipe. Of these only the link to a file is
    // listed.
    fs::create_directory(f / "sub.wav");
    // A relative link target is resolved from the folder that holds the link, so "a.wav" here
    // means the file next to it.
    fs::create_symlink("a.wav", f / "link.wav");
    fs::create_symlink("gone.wav", f / "dangling.wav");
    fs::create_directory_symlink("sub.wav", f / "dirlink.wav");
    ASSERT_EQ(::mkfifo((f / "pipe.wav").c_str(), 0600), 0);

    std::vector<std::string> names;
    ASSERT_TRUE(folderscan::listFiles(f.string(), "*.WAV", names));
    // A set is compared first because the file system's order is not known beforehand; the order
    // is checked separately below.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"a.wav", "B.WAV", "link.wav"}));
    std::vector<std::string> inOrder;
    // The folder has not changed since the listing, so walking it again gives the order that
    // listFiles must have kept.
    for (const fs::directory_entry& e : fs::directory_iterator(f)) {
        const std::string n = e.path().filename().string();
        if (n == "a.wav" || n == "B.WAV" || n == "link.wav")
            inOrder.push_back(n);
    }
    EXPECT_EQ(names, inOrder);

    // `names` still holds the three names of the first call, so the check that it is empty
    // afterwards shows that a failing listing clears its output.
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

// The folders in `folder` that a listing goes into, in the order the file system lists them.
std::vector<std::string> subFolders(const fs::path& folder)
{
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        // is_directory() follows links, so a link to a folder would pass it; the is_symlink()
        // check is what keeps such links out.
        if (e.is_directory() && !e.is_symlink() && e.path().filename().string().front() != '.')
            out.push_back(e.path().string());
    }
    return out;
}

TEST(FolderScan, ATreeIsListedFolderAfterFolderWithoutHiddenFoldersOrLinksToFolders)
{
    test::TempDir dir;
    const fs::path top = dir.path() / "top";
    for (const char* folder : {"s1/deep", "s2", ".hidden"})
        fs::create_directories(top / folder);
    for (const char* file : {"a.wav", "x.txt", "s1/b.wav", "s1/deep/c.WAV", "s2/d.wav", "s2/pic.jpg", ".hidden/e.wav"})
        std::ofstream(top / file).put('x');
    fs::create_directory_symlink("s1", top / "link");

    // The folder first, then each sub-folder followed by its own.
    std::vector<std::string> folders = {top.string()};
    for (const std::string& sub : subFolders(top)) {
        folders.push_back(sub);
        for (const std::string& deeper : subFolders(sub))
            folders.push_back(deeper);
    }
    // The four are top, s1, s1/deep and s2. Fewer would make the indexes worked out below
    // meaningless, hence the ASSERT.
    ASSERT_EQ(folders.size(), 4u);
    // Turns a folder's path into its index in the listing, the form in which Tree::File refers to
    // its folder. A path that is not there would give 4, which matches no listed folder.
    auto where = [&](const std::string& folder) {
        return static_cast<std::uint32_t>(std::find(folders.begin(), folders.end(), folder) - folders.begin());
    };

    folderscan::Tree tree;
    // A file that two patterns match is listed under the first of them.
    ASSERT_TRUE(folderscan::listTree(top.string(), {"*.WAV", "*.JPG", "*.wav"}, true, tree));
    EXPECT_EQ(tree.folders, folders);
    std::vector<std::pair<std::uint32_t, std::string>> waves, pictures;
    for (const folderscan::Tree::File& f : tree.byPattern[0])
        waves.emplace_back(f.folder, f.name);
    for (const folderscan::Tree::File& f : tree.byPattern[1])
        pictures.emplace_back(f.folder, f.name);
    std::vector<std::pair<std::uint32_t, std::string>> expected = {{0, "a.wav"}};
    for (const auto& [folder, name] :
         {std::pair{top / "s1", "b.wav"}, {top / "s1/deep", "c.WAV"}, {top / "s2", "d.wav"}})
        expected.emplace_back(where(folder.string()), name);
    // The file of top stays first with index 0; the others are sorted by folder index, since s1
    // and s2 may come in either order. With s2 first the indexes are s2 1, s1 2 and s1/deep 3, so
    // "d.wav" comes before "b.wav".
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(waves, expected);
    EXPECT_EQ(pictures,
              (std::vector<std::pair<std::uint32_t, std::string>>{{where((top / "s2").string()), "pic.jpg"}}));
    // "*.wav" matches the same files as "*.WAV", which comes before it and has already taken them,
    // so its own group stays empty but still exists.
    EXPECT_TRUE(tree.byPattern[2].empty());
    EXPECT_TRUE(tree.unread.empty());

    // The tree of the first call is passed in again: the listing must replace the old folders and
    // files, not add to them.
    ASSERT_TRUE(folderscan::listTree(top.string(), {"*.WAV"}, false, tree));
    EXPECT_EQ(tree.folders, std::vector<std::string>{top.string()});
    ASSERT_EQ(tree.byPattern[0].size(), 1u);
    EXPECT_EQ(tree.byPattern[0][0].name, "a.wav");
}

TEST(FolderScan, ASubFolderThatCannotBeReadIsNamedAndPassedOver)
{
    test::TempDir dir;
    const fs::path top = dir.path() / "top";
    fs::create_directories(top / "locked/inner");
    fs::create_directories(top / "open");
    for (const char* file : {"a.wav", "locked/b.wav", "locked/inner/c.wav", "open/d.wav"})
        std::ofstream(top / file).put('x');
    std::string denied = (top / "locked").string();
    // The refusal comes from a hook and not from permission bits, so it also works for a user whom
    // such bits do not stop. The hook captures `denied` by reference, which lets the later
    // assignment aim it at another folder without setting it again.
    sys::setHook([&denied](sys::Op op, const char* path) {
        return op == sys::Op::OpenToRead && path && path == denied ? sys::Outcome{EACCES} : sys::Outcome{};
    });
    folderscan::Tree tree;
    const Status s = folderscan::listTree(top.string(), {"*.WAV"}, true, tree);
    EXPECT_TRUE(s);
    // Only "locked" is named. Its sub-folder "inner" is never reached, so it is neither listed nor
    // reported, and the listing as a whole still succeeds.
    EXPECT_EQ(tree.unread, std::vector<std::string>{denied});
    std::set<std::string> names;
    for (const folderscan::Tree::File& f : tree.byPattern[0])
        names.insert(tree.folders[f.folder] + "/" + f.name);
    EXPECT_EQ(names, (std::set<std::string>{(top / "a.wav").string(), (top / "open/d.wav").string()}));

    // The folder asked for itself: the listing fails.
    denied = top.string();
    EXPECT_EQ(folderscan::listTree(top.string(), {"*.WAV"}, true, tree).message(),
              "Cannot read the folder \"" + top.string() + "\": permission denied.");
    // The tree was filled by the call before; a failing listing leaves no folders from it behind.
    EXPECT_TRUE(tree.folders.empty());
    // The hook refers to the local `denied`, so it has to go before the test returns. Between
    // setting and removing it there are only EXPECT checks, none of which leaves the test early.
    sys::setHook({});
}

TEST(FolderScan, ALoadWritesNothingOverADamagedCountOrAMissingFolder)
{
    test::TempDir dir;
    std::ofstream(dir.file("a.wav")).put('x');
    const std::string path = dir.file("Bad.WKX");
    // A header alone, with a count of -2. The Load has to refuse it before writing, so the file is
    // compared byte for byte afterwards.
    const test::ByteVector damaged = test::headerRecord(-2, 1, "1.0.0   ", test::mediaLength);
    test::writeFile(path, damaged);
    mediafiles::LoadOutcome outcome;
    const Status s = mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome);
    EXPECT_EQ(s.message(), "The collection file \"" + path +
                               "\" is damaged: its header gives -2 items. Nothing was "
                               "loaded.");
    EXPECT_EQ(test::readFile(path), damaged);

    const std::string fresh = dir.file("Fresh.WKX");
    // A Load can create a collection that has no file yet, so the folder must turn out unreadable
    // before that happens; otherwise an empty Fresh.WKX would be left behind.
    EXPECT_FALSE(mediafiles::loadFolder(fresh, {dir.file("nowhere")}, mediafiles::subKind(1), "1.0.0 ", {}, outcome));
    EXPECT_FALSE(fs::exists(fresh));
}

TEST(FolderScan, ALoadIntoAUnicodeCollectionKeepsItsRevision)
{
    test::TempDir dir;
    std::ofstream(dir.file("a.wav")).put('x');
    const std::string path = dir.file("Sounds.WKX");
    test::writeFile(path, test::headerRecord(0, 2, "1.0.0   ", test::mediaLength));
    mediafiles::LoadOutcome outcome;
    ASSERT_TRUE(mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome));
    EXPECT_EQ(outcome.added, 1);
    // The first four bytes are two little-endian 16-bit numbers: the count, now 1, and the
    // revision, still 2.
    EXPECT_EQ(test::slice(test::readFile(path), 0, 4), (test::ByteVector{1, 0, 2, 0}));
}

// A Load while another writer holds the collection waits its moment, then
// writes nothing; once it is free the files come in after the count the
// file holds then.
TEST(FolderScan, ALoadGivesUpWhileAnotherWriterHoldsTheCollection)
{
    test::TempDir dir;
    std::ofstream(dir.file("a.wav")).put('x');
    const std::string path = dir.file("Sounds.WKX");
    const test::ByteVector before = test::headerRecord(0, 1, "1.0.0   ", test::mediaLength);
    test::writeFile(path, before);
    // A short wait keeps the test quick, as the other writer does not let go while the Load is
    // waiting.
    WriteLock::setWaitTime(std::chrono::milliseconds(20));
    mediafiles::LoadOutcome outcome;
    {
        // The other writer lives until the closing brace; the second Load below can succeed
        // because it is gone by then.
        const test::OtherWriter other(path);
        const Status s =
            mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome);
        EXPECT_EQ(s.message(), "The collection \"" + path +
                                   "\" is being changed by another program. Nothing was written; try again when it "
                                   "has finished.");
        EXPECT_EQ(test::readFile(path), before);
    }
    // The wait time outlives this test's locals, so it is set again ahead of the ASSERT, which
    // could end the test early.
    WriteLock::setWaitTime(std::chrono::milliseconds(-1));
    ASSERT_TRUE(mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome));
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.header.count, 1);
}

// A Unicode collection stores the names as the file system gives them,
// cut to the field whole characters at a time; a name that is no UTF-8
// has "?" for its stray bytes, as a Windows-1252 collection has for every
// character it cannot hold. The header keeps its revision.
TEST(FolderScan, AUnicodeCollectionStoresTheNamesExactly)
{
    test::TempDir dir;
    // Four characters of three bytes each: revision 2 keeps all 16 bytes of the name, while
    // revision 1 stores one "?" per character, not one per byte.
    const std::string han = "\xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80.wav";
    std::string zh = "a";
    // One byte and 40 characters of two bytes make 81 bytes, too many for the 64-byte field. In
    // revision 1 each becomes a single "?", so the name takes 45 bytes with its ending and is not
    // cut.
    for (int i = 0; i < 40; ++i)
        zh += "\xD0\x96";
    const std::string latin1 = "\xE9t\xE9.wav";
    for (const std::string& name : {han, zh + ".wav", latin1})
        std::ofstream(dir.file(name)).put('x');
    struct Case
    {
        int revision;
        std::vector<std::string> stored; // in the order of `names`
        // Counts names with replaced characters. A name that was merely cut is not among them, so
        // revision 2 gives 1, for the stray bytes, although the long name lost its end.
        int inexact;
    };
    // 31 "Ж" after the "a" take 63 bytes: the 32nd would end at 65.
    const std::string cut = zh.substr(0, 63);
    const Case cases[] = {
        {2, {han, cut, "?t?.wav"}, 1},
        {1, {"????.wav", "a" + std::string(40, '?') + ".wav", "?t?.wav"}, 3},
    };
    for (const Case& c : cases) {
        // The collections lie in the very folder that is scanned; their ending does not match the
        // wave pattern, so three files are added in both rounds.
        const std::string path = dir.file("Sounds" + std::to_string(c.revision) + ".WKX");
        test::writeFile(path, test::headerRecord(0, c.revision, "1.0.0   ", test::mediaLength));
        mediafiles::LoadOutcome outcome;
        ASSERT_TRUE(mediafiles::loadFolder(path, {dir.path().string()}, mediafiles::subKind(1), "1.0.0 ", {}, outcome));
        EXPECT_EQ(outcome.added, 3);
        EXPECT_EQ(outcome.inexact, c.inexact);
        const test::ByteVector file = test::readFile(path);
        // The header takes up one record of its own, followed by the three items.
        ASSERT_EQ(file.size(), 4 * test::mediaLength);
        EXPECT_EQ(file[2], c.revision);
        std::vector<std::string> names;
        // Starts one record in, past the header, and takes the 64-byte name field at the start of
        // each item.
        for (std::size_t at = test::mediaLength; at < file.size(); at += test::mediaLength) {
            names.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 64));
        }
        // Items come in the order of the folder listing, which is not known here, so both sides
        // are sorted before they are compared.
        std::sort(names.begin(), names.end());
        std::vector<std::string> wanted;
        for (const std::string& name : c.stored)
            wanted.push_back(name + std::string(64 - name.size(), ' '));
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(names, wanted) << c.revision;
    }
}

} // namespace
