// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Kinds.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using namespace zov;

namespace {

// Pins down what is settled before a window appears: the version and about texts, the kind of
// collection a command line asks for, the answers given on the terminal, the folder used for a
// collection, and whether a path can take a saved file. Most tests walk a table in which a null
// ending means that no kind was found. The functions are called directly with plain values, and
// just the save path test touches the disk, inside a temporary folder of its own.
TEST(VersionStamp, SixCharactersCutOrPadded)
{
    // The stamp has a fixed width of six. "1.73.2" fits exactly, "1.0.0" has five characters and
    // gets one blank, and "10.100.7" has eight, so its last number is cut off together with the
    // dot before it.
    EXPECT_EQ(versionStamp(1, 73, 2), "1.73.2");
    EXPECT_EQ(versionStamp(1, 0, 0), "1.0.0 ");
    EXPECT_EQ(versionStamp(10, 100, 7), "10.100");
}

TEST(AboutText, ThreeLinesJoinedByCrLf)
{
    // The stamp comes in already padded, so its blank stands before the first line break. No line
    // break follows the third line.
    EXPECT_EQ(aboutText("1.0.0 "),
              "Zovaria V1.0.0 \r\n" + std::string(copyrightText) + "\r\n" + std::string(trademarkText));
    EXPECT_EQ(startupTitle("1.0.0 "), "Zovaria V1.0.0 ");
}

struct CommandLineCase
{
    const char* commandLine;
    const char* path;
    const char* ending; // nullptr: the launcher
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. The quotes make leading and trailing blanks visible when a case fails.
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << '"' << c.commandLine << '"';
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P(CommandLine, EndingDecidesTheWindow)
{
    // Blanks at the end are dropped before the ending is looked at, while those at the front stay
    // part of the path. A line of three blanks therefore becomes an empty path and no kind. Quotes
    // are not taken off: the quoted row ends in KX and a quote mark, which matches no ending.
    const CommandLineChoice choice = commandLineChoice(GetParam().commandLine);
    EXPECT_EQ(choice.path, GetParam().path);
    if (GetParam().ending) {
        ASSERT_NE(choice.kind, nullptr);
        EXPECT_EQ(choice.kind->ending, GetParam().ending);
    } else {
        EXPECT_EQ(choice.kind, nullptr);
    }
}

// The cases are named by their index because test names may not hold the slashes, dots and blanks
// of the paths.
INSTANTIATE_TEST_SUITE_P(Table, CommandLine,
                         ::testing::Values(CommandLineCase{"/data/Rock.MKX", "/data/Rock.MKX", "MKX"},
                                           CommandLineCase{"/data/Films.VKX", "/data/Films.VKX", "VKX"},
                                           CommandLineCase{"/data/Comics.ckx", "/data/Comics.ckx", "CKX"},
                                           CommandLineCase{"Games.SKX", "Games.SKX", "SKX"},
                                           CommandLineCase{"/data/Books.BKX   ", "/data/Books.BKX", "BKX"},
                                           CommandLineCase{"  /data/Lead.MKX", "  /data/Lead.MKX", "MKX"},
                                           CommandLineCase{"/data/Sounds.WKX", "/data/Sounds.WKX", "WKX"},
                                           CommandLineCase{"/data/Parts.CKP", "/data/Parts.CKP", "CKP"},
                                           CommandLineCase{"/data/Songs.MKP", "/data/Songs.MKP", "MKP"},
                                           CommandLineCase{"/data/notes.TXT", "/data/notes.TXT", nullptr},
                                           CommandLineCase{"\"/data/Rock.MKX\"", "\"/data/Rock.MKX\"", nullptr},
                                           CommandLineCase{"   ", "", nullptr}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Kinds, EndingsMatchWithoutRegardToCase)
{
    // "KX" and the empty path are shorter than a three-letter ending, so the lookup has to cope
    // with paths that have too few characters to compare.
    struct
    {
        const char* path;
        const char* ending;
    } cases[] = {{"rock.mkx", "MKX"}, {"a.Ckp", "CKP"},   {"b.iKx", "IKX"}, {"c.mkp", "MKP"},
                 {"d.gkx", "GKX"},    {"e.txt", nullptr}, {"KX", nullptr},  {"", nullptr}};
    for (const auto& c : cases) {
        const KindInfo* k = kindForPath(c.path);
        if (c.ending) {
            ASSERT_NE(k, nullptr) << c.path;
            EXPECT_EQ(k->ending, c.ending);
        } else {
            EXPECT_EQ(k, nullptr) << c.path;
        }
    }
    EXPECT_EQ(kindInfo(Kind::CompParts).recordLength, 20118u);
    EXPECT_EQ(kindInfo(Kind::Graphic).subKind, 3);
}

TEST(TerminalReply, OnlyTheOptionAloneIsAnswered)
{
    using Args = std::vector<std::string_view>;
    EXPECT_EQ(terminalReply(Args{"--version"}), (TerminalReply{"zovaria 1.0.0\n", 0}));
    // The reply is an optional, so it is checked for a value before its text and status are read.
    // The same reply then serves as the expected value for -h, which must match in both.
    const auto help = terminalReply(Args{"--help"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->text.starts_with("Usage: zovaria [COLLECTION]\n")) << help->text;
    EXPECT_EQ(help->status, 0);
    EXPECT_EQ(terminalReply(Args{"-h"}), help);
    // File names are collection paths, or lead to the launcher, as before.
    for (const Args& args : {Args{}, Args{"/data/Rock.MKX"}, Args{"Rock.MKX"}, Args{"my-list.MKX"}, Args{"a", "b"}})
        EXPECT_EQ(terminalReply(args), std::nullopt) << (args.empty() ? "(none)" : args[0]);
}

TEST(TerminalReply, AnyOtherOptionIsAUsageErrorOnStandardError)
{
    using Args = std::vector<std::string_view>;
    const struct
    {
        // Options are matched exactly, so a capital letter or a trailing blank makes them unknown.
        // An option is noticed in any position here, even after a path, and a known one that has
        // company gets a different complaint from an unknown one.
        Args args;
        const char* complaint;
    } cases[] = {
        {{"--bogus"}, "zovaria: unknown option '--bogus'\n"},
        {{"-v"}, "zovaria: unknown option '-v'\n"},
        {{"--Version"}, "zovaria: unknown option '--Version'\n"},
        {{"--help "}, "zovaria: unknown option '--help '\n"},
        {{"-"}, "zovaria: unknown option '-'\n"},
        {{"--"}, "zovaria: unknown option '--'\n"},
        {{"/data/Rock.MKX", "--bogus"}, "zovaria: unknown option '--bogus'\n"},
        {{"--version", "/data/Rock.MKX"}, "zovaria: --version takes no other arguments\n"},
        {{"Rock.MKX", "-h"}, "zovaria: -h takes no other arguments\n"},
    };
    // The usage text is taken from the program itself, so rewording the help does not break the
    // expected replies below.
    const auto help = terminalReply(Args{"--help"});
    ASSERT_TRUE(help);
    for (const auto& c : cases) {
        const auto reply = terminalReply(c.args);
        ASSERT_TRUE(reply) << c.complaint;
        EXPECT_EQ(reply->status, 2) << c.complaint;
        EXPECT_EQ(reply->text, c.complaint + help->text);
    }
}

TEST(CommandLineCollectionFolder, TheProgramFolderOrElseTheCollectionsFolder)
{
    struct
    {
        // A writable program folder wins whatever the path says. Otherwise it is the folder part
        // of the path, with "/" and not an empty string for a file in the root. The last row
        // starts with blanks instead of a slash, so it counts as relative and keeps them.
        bool programFolderWritable;
        const char* collectionPath;
        const char* folder;
    } cases[] = {
        {true, "/data/Rock.MKX", "/opt/zovaria/bin"},
        {false, "/data/Rock.MKX", "/data"},
        {false, "/data/sub/Rock.MKX", "/data/sub"},
        {false, "/Rock.MKX", "/"},
        // Relative paths are taken from the working directory at start-up.
        {false, "Rock.MKX", "/home/ann"},
        {false, "lists/Rock.MKX", "/home/ann/lists"},
        {false, "  lists/Lead.MKX", "/home/ann/  lists"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            commandLineCollectionFolder("/opt/zovaria/bin", c.programFolderWritable, c.collectionPath, "/home/ann"),
            c.folder)
            << c.collectionPath << (c.programFolderWritable ? " (writable)" : " (read-only)");
    }
}

TEST(SavePath, FolderMustExistAndTakeTheFile)
{
    test::TempDir dir;
    // The file itself need not exist as long as its folder does, and an existing file is accepted
    // too.
    EXPECT_TRUE(savePathUsable(dir.file("list.txt")));
    test::writeText(dir.file("old.txt"), "x");
    EXPECT_TRUE(savePathUsable(dir.file("old.txt")));
    EXPECT_FALSE(savePathUsable(dir.file("missing/list.txt")));
    EXPECT_FALSE(savePathUsable(dir.path().string())); // a folder
    // Here a plain file stands where a folder is needed. The next path ends in a slash and so
    // names no file at all.
    EXPECT_FALSE(savePathUsable(dir.file("old.txt/x.txt")));
    EXPECT_FALSE(savePathUsable(dir.path().string() + "/"));
    EXPECT_EQ(fileNamePart("/a/b/Rock.MKX"), "Rock.MKX");
    EXPECT_EQ(fileNamePart("Rock.MKX"), "Rock.MKX");
}

} // namespace
