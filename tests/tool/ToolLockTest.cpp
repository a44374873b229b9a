// SPDX-License-Identifier: GPL-3.0-or-later
// zovaria-tool as a process beside other writers of the same collection (a
// second tool, a window holding the lock), and given files that are no
// collections: every success it reports is in the file, every refusal names
// the file and leaves it as it was.
#include "Collections.h"
#include "ToolProcess.h"
#include "collection/WriteLock.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace zov;
using test::ByteVector;
using test::operator+;
using tooltest::runTool;

namespace {

std::string busyLine(const std::string& path)
{
    return "zovaria-tool: The collection \"" + path +
           "\" is being changed by another program. Nothing was written; try again when it has finished.\n";
}

// A CSV of `rows` books, their titles "<tag>0", "<tag>1"...
std::string booksCsv(const std::string& path, const std::string& tag, int rows)
{
    std::string text = "Title,Author\n";
    for (int i = 0; i < rows; ++i)
        text += tag + std::to_string(i) + ",Author " + std::to_string((i * 7919) % 1000) + "\n";
    test::writeText(path, text);
    return path;
}

int countOf(const ByteVector& file)
{
    return file.size() < 2 ? -1 : file[0] | (file[1] << 8);
}

bool holds(const ByteVector& file, const std::string& text)
{
    return std::search(file.begin(), file.end(), text.begin(), text.end()) != file.end();
}

class ToolLock : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string folder = dir.path().string();
};

// Started at the same moment, into an old collection and into a new one:
// each import either finds all of its rows in the file afterwards, or says
// the file was busy and wrote nothing.
TEST_F(ToolLock, TwoImportsStartedTogetherKeepEveryItemTheyReport)
{
    const std::string a = dir.file("a.csv"), b = dir.file("b.csv");
    for (const std::string name : {"Old.BKX", "New.BKX"}) {
        const std::string path = dir.file(name);
        int before = 0;
        if (name == std::string("Old.BKX")) {
            ASSERT_EQ(runTool({"import", path, booksCsv(dir.file("c.csv"), "Gamma ", 5)}, folder).status, 0);
            before = 5;
        }
        for (int round = 0; round < 3; ++round) {
            // Each round's rows are new: rows already in the collection are left out.
            const std::string tags[] = {name + " Alpha " + std::to_string(round) + "/",
                                        name + " Beta " + std::to_string(round) + "/"};
            booksCsv(a, tags[0], 20);
            booksCsv(b, tags[1], 20);
            auto first = std::make_unique<tooltest::Started>(std::vector<std::string>{"import", path, a}, folder);
            auto second = std::make_unique<tooltest::Started>(std::vector<std::string>{"import", path, b}, folder);
            const tooltest::Run runs[] = {first->finish(), second->finish()};
            const ByteVector file = test::readFile(path);
            int added = 0;
            for (int i = 0; i < 2; ++i) {
                const tooltest::Run& r = runs[i];
                if (r.status == 0) {
                    EXPECT_EQ(r.out, path + ": 20 items imported, 0 left out.\n");
                    for (int row = 0; row < 20; ++row)
                        EXPECT_TRUE(holds(file, tags[i] + std::to_string(row) + " ")) << name;
                    added += 20;
                } else {
                    EXPECT_EQ(r.status, 2) << r.out;
                    EXPECT_EQ(r.err, busyLine(path));
                }
            }
            before += added;
            EXPECT_EQ(countOf(file), before) << name << " round " << round;
            EXPECT_EQ(file.size(), static_cast<std::size_t>(before + 1) * kindInfo(Kind::Books).recordLength);
        }
        EXPECT_EQ(test::namesIn(dir.path()).size(), name == std::string("Old.BKX") ? 4u : 5u); // nothing left over
    }
}

// An import started while a sort of 30 000 items runs: the import waits for
// the sort or goes first, and its items are in the sorted file either way.
TEST_F(ToolLock, AnImportDuringASortIsInTheFileWhenItSaysSo)
{
    const std::string path = dir.file("Shelf.BKX");
    ASSERT_EQ(runTool({"import", path, booksCsv(dir.file("big.csv"), "Book ", 30000)}, folder).status, 0);
    const std::string extra = dir.file("extra.csv");
    for (int round = 0; round < 3; ++round) {
        const std::string tag = "Late " + std::to_string(round) + "/";
        booksCsv(extra, tag, 20);
        const int before = countOf(test::readFile(path));
        auto sort =
            std::make_unique<tooltest::Started>(std::vector<std::string>{"sort", path, "--by", "Author"}, folder);
        const tooltest::Run imported = runTool({"import", path, extra}, folder);
        const tooltest::Run sorted = sort->finish();
        ASSERT_EQ(sorted.status, 0) << sorted.err;
        const ByteVector file = test::readFile(path);
        if (imported.status == 0) {
            EXPECT_EQ(imported.out, path + ": 20 items imported, 0 left out.\n");
            EXPECT_EQ(countOf(file), before + 20);
            for (int row = 0; row < 20; ++row)
                EXPECT_TRUE(holds(file, tag + std::to_string(row) + " "));
        } else {
            EXPECT_EQ(imported.err, busyLine(path)) << imported.out;
            EXPECT_EQ(countOf(file), before);
        }
        EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"Shelf.BKX", "big.csv", "extra.csv"}));
    }
}

// A window (this process) holds the lock: the tool's import and sort wait
// their moment, give up, and write nothing.
TEST_F(ToolLock, TheWindowsLockStopsTheToolsWrites)
{
    const std::string path = tooltest::writeCollection(Kind::Books, folder, "Shelf");
    const std::string csv = booksCsv(dir.file("a.csv"), "Alpha ", 3);
    const ByteVector before = test::readFile(path);
    {
        const WriteLock window(path);
        ASSERT_TRUE(window);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"import", path, csv}, std::vector<std::string>{"sort", path, "--by", "Author"},
              std::vector<std::string>{"convert", path, "--to", "unicode"}}) {
            const tooltest::Run r = runTool(args, folder);
            EXPECT_EQ(r.status, 2) << args[0];
            EXPECT_EQ(r.err, busyLine(path)) << args[0];
            EXPECT_EQ(test::readFile(path), before) << args[0];
        }
        // Reading takes no lock.
        EXPECT_EQ(runTool({"info", path}, folder).status, 0);
    }
    EXPECT_EQ(runTool({"import", path, csv}, folder).status, 0);
    EXPECT_EQ(countOf(test::readFile(path)), countOf(before) + 3);
}

// Files that only carry a collection's ending: every writing command refuses
// them as the window does, and they stay as they were.
TEST_F(ToolLock, FilesThatAreNoCollectionsAreNeverWritten)
{
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(398, 0x5C);
    const ByteVector list = test::bytesOf("Milk\nBread\nApples\nCoffee\n");
    test::writeText(dir.file("music.csv"), "Artist,Album Title\nA,B\n");
    test::writeText(dir.file("video.csv"), "Title\nA\n");
    test::writeText(dir.file("books.csv"), "Title,Author\nA,B\n");
    const struct
    {
        std::string name;
        ByteVector bytes;
        std::vector<std::string> command;
        std::string reason;
    } cases[] = {
        {"Photo.MKX", png, {"import", "Photo.MKX", "music.csv"}, "its format revision is "},
        {"Photo.MKX", png, {"sort", "Photo.MKX", "--by", "Artist"}, "its format revision is "},
        {"Photo.VKX", png, {"import", "Photo.VKX", "video.csv"}, "its format revision is "},
        {"Photo.VKX", png, {"sort", "Photo.VKX", "--by", "Title"}, "its format revision is "},
        {"List.BKX", list, {"import", "List.BKX", "books.csv"}, "its format revision is "},
        {"List.BKX", list, {"sort", "List.BKX", "--by", "Author"}, "its format revision is "},
        {"Photo.MKX", png, {"convert", "Photo.MKX", "--to", "unicode"}, "its format revision is "},
        {"List.BKX", list, {"convert", "List.BKX", "--to", "unicode"}, "its format revision is "},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        test::writeFile(path, c.bytes);
        const tooltest::Run r = runTool(c.command, folder);
        const std::string what = c.command[0] + " " + c.name;
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.err.starts_with("zovaria-tool: \"" + c.name + "\" does not look like a ")) << what << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << what << r.err;
        EXPECT_TRUE(r.err.ends_with(". Nothing was written to it.\n")) << what << r.err;
        EXPECT_EQ(test::readFile(path), c.bytes) << what;
        EXPECT_EQ(test::namesIn(dir.path()).size(), 4u) << what; // no journal, no backup, no sorted copy
        std::filesystem::remove(path);
    }
}

} // namespace

namespace {

// Two conversions, and a conversion beside an import, started together: the
// collection ends converted once (never a Unicode text converted again), and
// the import's items are in it, in its encoding, whenever it says so.
TEST_F(ToolLock, AConversionBesideASecondConversionOrAnImport)
{
    std::vector<ByteVector> items;
    for (int i = 0; i < 4000; ++i) {
        ByteVector album(2372, ' ');
        const std::string artist = "Caf\xE9 " + std::to_string(i);
        std::copy(artist.begin(), artist.end(), album.begin());
        items.push_back(album);
    }
    const std::string path = dir.file("Rock.MKX");
    tooltest::writeCollection(Kind::Music, path, items, 4000, 5);
    ASSERT_EQ(runTool({"convert", path, "--to", "unicode", "-o", dir.file("Once.MKX")}, folder).status, 0);
    const ByteVector once = test::readFile(dir.file("Once.MKX"));
    std::filesystem::remove(dir.file("Once.MKX"));
    test::writeText(dir.file("in.csv"), "Artist,Album Title\nR\xC3\xA9sum\xC3\xA9,x\n");
    const ByteVector original = test::readFile(path);
    for (const bool withImport : {false, true}) {
        test::writeFile(path, original);
        const std::vector<std::string> convert = {"convert", path, "--to", "unicode"};
        const std::vector<std::string> other =
            withImport ? std::vector<std::string>{"import", path, dir.file("in.csv")} : convert;
        auto first = std::make_unique<tooltest::Started>(convert, folder);
        auto second = std::make_unique<tooltest::Started>(other, folder);
        const tooltest::Run runs[] = {first->finish(), second->finish()};
        for (const tooltest::Run& r : runs)
            EXPECT_TRUE(r.status == 0 || r.err == busyLine(path)) << r.status << r.err;
        const ByteVector file = test::readFile(path);
        EXPECT_EQ(test::slice(file, 4, 2372 * 4000 - 4), test::slice(once, 4, 2372 * 4000 - 4)) << withImport;
        if (withImport && runs[1].status == 0) {
            EXPECT_EQ(countOf(file), 4001);
            const ByteVector utf8 = test::bytesOf("R\xC3\xA9sum\xC3\xA9 "); // the import's text as UTF-8
            EXPECT_NE(std::search(file.begin(), file.end(), utf8.begin(), utf8.end()), file.end());
        }
    }
}

} // namespace
