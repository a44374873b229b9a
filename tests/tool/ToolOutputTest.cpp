// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's export, list and sort against what the windows' own code writes
// for the same file: the same functions the windows call, with the values
// they would take from the platform.
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "collection/CollectionFile.h"
#include "kinds/books/BookList.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "kinds/compparts/Part.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"
#include "kinds/music/MediaTypeIni.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/VideoSortKeys.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"
#include "tool/Text.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace zov;
using tooltest::runTool;

namespace {

// Checks the command-line tool against the window code by getting the same result twice. A typical
// test writes a collection into a temporary folder, runs the tool on it as a separate process, and
// calls the window's own functions in this process for the expected text or file. Values that a
// window would ask the platform for are passed to those functions directly, while the tool has to
// find them in its options or environment. The export and list comparisons run once per kind, the
// option, locale, sort and error cases are separate tests, and the last test calls the JSON
// escaping directly.
const std::vector<Kind> everyKind = {Kind::Music, Kind::Comics, Kind::Video,   Kind::Software, Kind::Books,
                                     Kind::Wave,  Kind::Midi,   Kind::Graphic, Kind::Mp3,      Kind::CompParts};

std::string nameOf(Kind kind)
{
    return std::string(kindInfo(kind).ending);
}

// The window's Export Data of each kind that has one.
std::optional<ExportKind> windowExport(Kind kind)
{
    switch (kind) {
    case Kind::Music:
        return music::exportKind();
    case Kind::Video:
        return video::exportKind();
    case Kind::Comics:
        return comics::exportKind();
    case Kind::Software:
        return software::exportKind();
    case Kind::Wave:
    case Kind::Midi:
    case Kind::Graphic:
    case Kind::Mp3:
        return mediafiles::exportKind();
    default:
        return std::nullopt;
    }
}

int headerCount(const std::string& path)
{
    Header h;
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // int cannot do. A failed read is therefore reported, and the test goes on with whatever count
    // the header then holds.
    EXPECT_TRUE(collection::readHeader(path, 0, h));
    return h.count;
}

class ToolOutput : public ::testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
    // Members are initialised in the order of their declaration, so dir has to stay above path:
    // the collection is written into that folder while the fixture is being built.
    std::string path = tooltest::writeCollection(GetParam(), dir.path().string());
};

TEST_P(ToolOutput, ExportIsTheWindowsExportToAFileAndToStandardOutput)
{
    const std::optional<ExportKind> kind = windowExport(GetParam());
    // For Books, for example, the tool must end with status 2, print nothing to standard output
    // and explain itself on standard error. The early return matters because *kind below may only
    // be read when there is a value.
    if (!kind) {
        const tooltest::Run r = runTool({"export", path}, dir.path());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("have no comma-separated export"), std::string::npos) << r.err;
        return;
    }
    // The expected text comes first, from the window's export into a file of its own beside the
    // tool's. ASSERT stops the test here, as the comparisons below mean nothing without it.
    ASSERT_TRUE(exportCollection(path, headerCount(path), *kind, dir.file("window.csv")));
    const std::string window = test::readText(dir.file("window.csv"));
    // Two empty exports would compare equal, so the window's text has to hold something before it
    // can serve as the measure.
    ASSERT_FALSE(window.empty());

    // The two runs also cover both ways of writing the command: here the option follows the
    // collection and its value is a separate argument, below the option comes first and its value
    // is joined by an equals sign.
    const tooltest::Run toFile = runTool({"export", path, "-o", dir.file("tool.csv")}, dir.path());
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    // With -o the tool has to stay silent on both streams. Joining them checks both at once, since
    // the sum is empty only if each part is.
    EXPECT_EQ(toFile.out + toFile.err, "");
    EXPECT_EQ(test::readText(dir.file("tool.csv")), window);

    const tooltest::Run toOut = runTool({"export", "--format=csv", path}, dir.path());
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, window);
}

// The list a window writes to a file, spooled in the working directory as
// Print List spools it: `height` is the printer's printable height in points,
// the font 10 points.
std::string windowList(const std::string& path, const ListKind& kind, double height, const std::string& folder)
{
    // Changes the working directory for the whole function, because the spool is kept there. The
    // destructor puts the old directory back on return, so later tests are not left in a temporary
    // folder that is about to go.
    tooltest::InFolder in(folder);
    const std::string stamp = versionStamp(version::major, version::minor, version::revision);
    PrintSpool spool;
    PrintLines lines;
    int count = 0;
    EXPECT_TRUE(spool.reset(lines, count));
    // The first line is the page header, which has to be in place before spoolItems adds the
    // items. It is set after reset, because reset is handed the same lines to start from.
    lines[0] = pageHeaderText(kind, stamp);
    // The callback is given each batch of lines to be spooled and fixes the page geometry: the
    // height varies with the caller, the 10 is the font size. The returned value carries success
    // or failure back to spoolItems, and so to the EXPECT.
    EXPECT_TRUE(spoolItems(path, kind, headerCount(path), lines, [&spool, height](PrintLines& l, int n) {
        return spool.add(l, n, PrintToFile, height, 10);
    }));
    int pages = 0;
    EXPECT_TRUE(spool.query(pages));
    // writeListFile gets the number of pages but neither the spool object nor the lines, so the
    // order matters: query first for the count, then write, and discard the spool only once the
    // list file exists.
    EXPECT_TRUE(writeListFile(folder + "/window.txt", listTitle(kind, stamp), pages));
    spool.discard();
    return test::readText(folder + "/window.txt");
}

// The list printout as each window sets it up; the platform's values are
// those of a German locale, the tool's environment below.
ListKind windowListKind(Kind kind, const std::string& folder)
{
    // Music, video and computer parts need values from outside to set up their list: the media
    // types of the INI file, the date and time patterns, and the number signs. The media file
    // kinds share the default branch and are told apart by their subKind, so a new kind without a
    // case of its own would be treated as a media file.
    switch (kind) {
    case Kind::Music:
        return music::listKind(music::mediaTypeList(music::readMediaIni(folder + "/" + music::mediaIniName)));
    case Kind::Video:
        return video::listKind(video::DateStyle{"dd.MM.yy", "HH:mm", 2026});
    case Kind::Comics:
        return comics::listKind();
    case Kind::Software:
        return software::listKind();
    case Kind::Books:
        return books::listKind();
    case Kind::CompParts:
        return compparts::listKind(compparts::NumberStyle{",", "-"});
    default:
        return mediafiles::listKind(mediafiles::subKind(kindInfo(kind).subKind));
    }
}

TEST_P(ToolOutput, ListIsTheWindowsListFileForTheSameLinesPerPage)
{
    // An INI file extends the music media types, so item 3's type 8 has a name.
    test::writeText(dir.file(music::mediaIniName), "[MEDIA]\r\n1,MiniDisc\r\n2,Wax Cylinder\r\n");
    const ListKind kind = windowListKind(GetParam(), dir.path());
    const std::map<std::string, std::string> german = {{"LANG", "de_DE.UTF-8"}};

    // A Letter page in 10-point type (756 points high) gives the default 70 lines.
    const std::string letter = windowList(path, kind, 756, dir.path());
    ASSERT_FALSE(letter.empty());
    const tooltest::Run toOut = runTool({"list", path}, dir.path(), german);
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.err, "");
    EXPECT_EQ(toOut.out, letter);

    // 170 points hold 12 lines: pages break between and within the items.
    const std::string short12 = windowList(path, kind, 170, dir.path());
    const tooltest::Run toFile =
        runTool({"list", "--lines-per-page", "12", "-o", dir.file("tool.txt"), path}, dir.path(), german);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(test::readText(dir.file("tool.txt")), short12);
    // Guards the comparison itself: if the page length had no effect on either side, both runs
    // would still match the window's text, and only this line would notice.
    EXPECT_NE(short12, letter);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ToolOutput, ::testing::ValuesIn(everyKind),
                         [](const auto& info) { return nameOf(info.param); });

// The values a window takes from the system, given on the command line or by
// the locale variables in the order the windows' toolkit reads them.
struct PlatformCase
{
    Kind kind;
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    std::function<ListKind()> window;
};

TEST(ToolList, ThePlatformsValuesComeFromOptionsOrTheLocale)
{
    const std::vector<PlatformCase> cases = {
        {Kind::Video,
         {"--date-format", "d MMM yyyy", "--time-format", "h:mm AP"},
         {{"LANG", "de_DE"}},
         [] {
             // The options win over the locale: LANG alone would have given the German patterns.
             return video::listKind({"d MMM yyyy", "h:mm AP", 2026});
         }},
        {Kind::Video,
         {},
         {{"LC_ALL", "en_GB.UTF-8"}, {"LC_TIME", "de_DE"}, {"LANG", "fr_FR"}},
         [] {
             // LC_ALL comes first. Three different locales are set, so the British patterns can
             // only have come from that variable and not from LC_TIME or LANG.
             return video::listKind({"dd/MM/yyyy", "HH:mm", 2026});
         }},
        {Kind::Video,
         {},
         {{"LC_TIME", "en_US.UTF-8"}, {"LANG", "de_DE"}},
         [] {
             // Without LC_ALL the category's own variable decides, so LC_TIME with its US patterns
             // goes before the German LANG.
             return video::listKind({"M/d/yy", "h:mm AP", 2026});
         }},
        {Kind::Video,
         {},
         {},
         [] {
             // runTool takes the test's own LANG and LC_ variables out, so the empty map really
             // means no locale at all, whatever machine the test runs on. The patterns then
             // include the seconds.
             return video::listKind({"d MMM yyyy", "HH:mm:ss", 2026});
         }},
        {Kind::CompParts,
         {"--decimal-point", ",", "--minus-sign", "\xE2\x88\x92"},
         {},
         [] {
             // The three bytes are the UTF-8 form of U+2212, the true minus sign. Windows-1252 has
             // no such character, so the list shows a question mark in its place.
             return compparts::listKind({",", "?"});
         }},
        {Kind::CompParts,
         {},
         {{"LC_NUMERIC", "sv_SE.UTF-8"}, {"LANG", "en_US"}},
         [] {
             // The Swedish locale writes negative numbers with U+2212 too, so the result equals
             // that of the options above. LC_NUMERIC has to win here, since en_US would give a
             // point and a plain hyphen.
             return compparts::listKind({",", "?"});
         }},
        {Kind::CompParts,
         {},
         {{"LANG", "C.UTF-8"}},
         [] {
             return compparts::listKind({".", "-"});
         }},
    };
    for (const PlatformCase& c : cases) {
        test::TempDir dir;
        const std::string path = tooltest::writeCollection(c.kind, dir.path().string());
        std::vector<std::string> args = {"list", path};
        // Added after the collection's path, so these cases also show that the tool accepts
        // options behind its file argument.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tooltest::Run r = runTool(args, dir.path(), c.environment);
        EXPECT_EQ(r.status, 0) << r.err;
        // A known locale, or none, must not cause a warning. The next test has the opposite case.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, windowList(path, c.window(), 756, dir.path())) << args[2];
    }
}

TEST(ToolList, ALocaleTheToolDoesNotKnowIsToldAndGivesTheUsPatterns)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Video, dir.path().string());
    const tooltest::Run r = runTool({"list", path}, dir.path(), {{"LANG", "hu_HU.UTF-8"}});
    // An unknown locale is no error: the list is still written in full, and the warning goes to
    // standard error, where it cannot mix with the list.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, windowList(path, video::listKind({"M/d/yy", "h:mm AP", 2026}), 756, dir.path()));
    EXPECT_NE(r.err.find("zovaria-tool: warning: the locale \"hu_HU.UTF-8\" is not one this tool knows"),
              std::string::npos)
        << r.err;
}

TEST(ToolList, ACorruptIniFileIsToldAndLeftForTheWindow)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    // The square brackets around MEDIA are left out on purpose, which is enough for the tool to
    // reject the whole file, including the otherwise well-formed line for type 1.
    test::writeText(dir.file(music::mediaIniName), "MEDIA\r\n1,MiniDisc\r\n");
    const tooltest::Run r = runTool({"list", path}, dir.path());
    EXPECT_EQ(r.status, 0);
    // Compared as a whole rather than searched, so a second warning would fail the test as well.
    EXPECT_EQ(r.err, "zovaria-tool: warning: \"ZOV Music.ini\" does not begin with [MEDIA]; the built-in media types "
                     "are used\n");
    const std::vector<std::string> builtIn(music::builtInMediaTypes.begin(), music::builtInMediaTypes.end());
    // The expected list is built from the built-in types alone and does not read the INI file, so
    // MiniDisc from the rejected file cannot slip into both sides unnoticed.
    EXPECT_EQ(r.out, windowList(path, music::listKind(builtIn), 756, dir.path()));
    // The tool may read the file but must neither repair nor replace it.
    EXPECT_EQ(test::readText(dir.file(music::mediaIniName)), "MEDIA\r\n1,MiniDisc\r\n");
}

TEST(ToolList, TheSpoolOfAWindowInTheWorkingDirectoryIsLeftAlone)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    // Puts a file where an open window would have its spool. The tool makes its list in the same
    // working directory, so a spool of its own under that name would overwrite these pages.
    test::writeText(dir.file(PrintSpool::fileName), "a window's pages");
    const tooltest::Run r = runTool({"list", path}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readText(dir.file(PrintSpool::fileName)), "a window's pages");
    // The exact list of names also proves that the run leaves no temporary file of its own behind.
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"Items.MKX", "printer.tmp"}));
}

TEST(ToolList, AnEmptyCollectionHasNoListAsInTheWindow)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Comics, dir.file("Empty.CKX"), {}, 0, 1);
    const tooltest::Run r = runTool({"list", path, "-o", dir.file("list.txt")}, dir.path());
    // Having nothing to list counts as a failure with status 2, not as an empty success, and the
    // last check shows that list.txt is not even created.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zovaria-tool: " + path + ": the collection holds no items, and Print List writes no list file for it\n");
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Empty.CKX"});
}

// The sort window of each kind with keys ticked, against the same sort by
// the tool on a copy of the same file.
struct SortCase
{
    Kind kind;
    std::string by;
    std::function<SortJob(const std::string& path)> window;
};

TEST(ToolSort, TheSortIsTheSortWindowsByTheSameKeys)
{
    const std::vector<SortCase> cases = {
        {Kind::Music, "Artist",
         [](const std::string& p) {
             // Each flag stands for one tick box by position, so a key that is moved in the window
             // would show up here as a different order of items.
             return music::sortJob(p, {true, false, false, false, false});
         }},
        {Kind::Music, "by recording company,GENRE",
         [](const std::string& p) {
             // The name may begin with "by" and may be in any case: the two names tick the third
             // and the fifth box.
             return music::sortJob(p, {false, false, true, false, true});
         }},
        // The start or a word of a key's name, where it names one key.
        {Kind::Music, "album,company,media",
         [](const std::string& p) {
             // Here "company" is a word inside the name that the case above writes in full, and it
             // ticks the same third box.
             return music::sortJob(p, {false, true, true, true, false});
         }},
        {Kind::Video, "MediaType,commercial",
         [](const std::string& p) {
             // The space in a key's name may be left out: "MediaType" ticks the same box that
             // "Media Type" would.
             return video::sortJob(p, {false, false, true, true});
         }},
        {Kind::Comics, "artists",
         [](const std::string& p) {
             return comics::sortJob(p, {false, false, true});
         }},
        {Kind::Software, "Disk Label,Publisher,Media Type,Commercial",
         [](const std::string& p) {
             return software::sortJob(p, {true, true, true, true});
         }},
        {Kind::Books, "Genre",
         [](const std::string& p) {
             return books::sortJob(p, {false, false, false, true});
         }},
        {Kind::CompParts, "part type,MANUFACTURER",
         [](const std::string& p) {
             return compparts::sortJob(p, {false, true, true, false}, "M/d/yy");
         }},
        {Kind::Graphic, "", [](const std::string& p) { return mediafiles::sortJob(p); }},
        {Kind::Mp3, "file name", [](const std::string& p) { return mediafiles::sortJob(p); }},
    };
    for (const SortCase& c : cases) {
        // Two folders are needed because a sort rewrites its file. Each side starts from an
        // identical collection, and neither can meet files left by the other.
        test::TempDir windowDir, toolDir;
        const std::string windowPath = tooltest::writeCollection(c.kind, windowDir.path().string());
        const std::string toolPath = tooltest::writeCollection(c.kind, toolDir.path().string());
        Header header;
        ASSERT_TRUE(collection::readHeader(windowPath, 0, header));
        // Kept aside because sortCollection updates the header: its count afterwards is that of
        // the items that stayed, and the difference is what the tool has to report as left out.
        const int before = header.count;
        ASSERT_TRUE(sortCollection(c.window(windowPath), header));

        std::vector<std::string> args = {"sort", toolPath};
        // The graphic case has no keys and runs without --by, so the tool must find the sort of
        // that kind by itself.
        if (!c.by.empty())
            args.insert(args.end(), {"--by", c.by});
        const tooltest::Run r = runTool(args, toolDir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(toolPath + ": sorted by "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(": " + std::to_string(header.count) + " items, " + std::to_string(before - header.count) +
                             " deleted or empty"),
                  std::string::npos)
            << r.out;
        // Compared byte for byte, so the header and the fields of each record must agree and not
        // just the order of the items.
        EXPECT_EQ(test::readFile(toolPath), test::readFile(windowPath)) << c.by;
        // Both sorts must also leave the same files behind, under the same names.
        EXPECT_EQ(test::namesIn(toolDir.path()), test::namesIn(windowDir.path()));
    }
}

// The purchase dates read in the order of the date pattern given, or else
// of the locale's, as the window reads them in the system's.
TEST(ToolSort, ComputerPartsSortByTheirPurchaseDatesReadAsTheLocaleReadsThem)
{
    using test::Part;
    // Chosen so that the patterns disagree: "05.06.1998" is 5 June or 6 May, while "5/20/1998" can
    // only be 20 May, as there is no month 20. The bare year, the question mark and the empty date
    // show where incomplete values go.
    const std::vector<Part> parts = {Part::written("A").boughtOn("05.06.1998"), Part::written("B").boughtOn(""),
                                     Part::written("C").boughtOn("5/20/1998"), Part::written("D").boughtOn("?"),
                                     Part::written("E").boughtOn("1998")};
    struct Case
    {
        std::vector<std::string> options;
        std::map<std::string, std::string> environment;
        std::string pattern;
        // Indexes into parts in the expected order. {4, 2, 0, 3, 1} means E, C, A, D, B: the bare
        // year first, then the full dates, then the unreadable one, and the empty one last.
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        // 5 June, after 20 May.
        {{"--date-format", "dd.MM.yyyy"}, {{"LC_ALL", "en_US.UTF-8"}}, "dd.MM.yyyy", {4, 2, 0, 3, 1}},
        {{}, {{"LC_TIME", "de_DE.UTF-8"}}, "dd.MM.yy", {4, 2, 0, 3, 1}},
        // 6 May, before 20 May.
        {{}, {{"LC_ALL", "en_US.UTF-8"}}, "M/d/yy", {4, 0, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        test::TempDir windowDir, toolDir;
        const std::string windowPath = windowDir.file("Parts.CKP"), toolPath = toolDir.file("Parts.CKP");
        test::writeFile(windowPath, test::partsFile(parts));
        test::writeFile(toolPath, test::partsFile(parts));
        Header header;
        ASSERT_TRUE(collection::readHeader(windowPath, test::partsLength, header));
        // Only the fourth box, the purchase date, is ticked, and the pattern is handed over
        // directly where the window would ask the system.
        ASSERT_TRUE(sortCollection(compparts::sortJob(windowPath, {false, false, false, true}, c.pattern), header));

        std::vector<std::string> args = {"sort", toolPath, "--by", "purchase date"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tooltest::Run r = runTool(args, toolDir.path(), c.environment);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The key was typed in small letters, but the report uses its proper name. No part is left
        // out, not even those without a usable date.
        EXPECT_EQ(r.out, toolPath + ": sorted by Purchase Date: 5 items, 0 deleted or empty items left out\n");
        std::vector<Part> sorted;
        // Builds the expected file from the original parts, so both sorts are held to a fixed
        // order and not merely to each other.
        for (std::size_t i : c.order)
            sorted.push_back(parts[i]);
        EXPECT_EQ(test::readFile(toolPath), test::partsFile(sorted));
        EXPECT_EQ(test::readFile(windowPath), test::partsFile(sorted));
    }
}

TEST(ToolSort, ABackupInTheWayStopsTheSortAsInTheWindow)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Video, dir.path().string());
    // The bytes from before the run are the proof for the promise in the message that nothing was
    // changed.
    const test::ByteVector before = test::readFile(path);
    test::writeText(dir.file("Items.bak"), "mine");
    const tooltest::Run r = runTool({"sort", path, "--by=Label Text"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zovaria-tool: The collection cannot be sorted because its backup file \"" +
                         dir.file("Items.bak") +
                         "\" already exists. Move or delete that file and sort again. Nothing was changed.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_EQ(test::readText(dir.file("Items.bak")), "mine");
}

// Every byte at every place of a text that spans three words of eight, so
// that runs found a word at a time end where they should.
TEST(ToolJson, EveryByteIsEscapedWhereverItStands)
{
    auto expected = [](unsigned char b) -> std::string {
        switch (b) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        }
        if (b < 0x20 || b == 0x7F) {
            const char* hex = "0123456789ABCDEF";
            return std::string("\\u00") + hex[b >> 4] + hex[b & 15];
        }
        return std::string(1, static_cast<char>(b));
    };
    // 23 characters, so the places 0 to 7 and 8 to 15 fill two words and 16 to 22 leave a third
    // one byte short, which tests the tail as well.
    const std::string plain = "abcdefghijklmnopqrstuvw";
    // An int, because an unsigned char would wrap from 255 to 0 and the loop would never end.
    for (int b = 0; b < 256; ++b) {
        for (std::size_t at = 0; at < plain.size(); ++at) {
            std::string text = plain;
            text[at] = static_cast<char>(b);
            std::string out;
            tool::appendJsonString(out, text);
            // ASSERT ends the test at the first wrong byte. Otherwise one mistake could be
            // reported for each of the 23 places.
            ASSERT_EQ(out, "\"" + plain.substr(0, at) + expected(static_cast<unsigned char>(b)) + plain.substr(at + 1) +
                               "\"")
                << "byte " << b << " at " << at;
        }
    }
}

} // namespace
