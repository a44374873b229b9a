// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: help, usage errors, the files that cannot be read, the
// kinds without an export or a sort, the JSON and header formats, and what
// each command leaves on disk.
#include "Collections.h"
#include "ToolProcess.h"
#include "collection/CollectionFile.h"
#include "support/PowerCut.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zov;
using tooltest::runTool;

namespace {

// Each test starts zovaria-tool as a process of its own through runTool, in a fresh temporary
// folder that mostly holds small collections from writeCollection. It then compares the exit
// status, the two output streams and what the folder holds with what is expected. Status 0 stands
// for success, even with a warning, and 2 for a command that was refused or failed. Tests that
// change a file or cut a change short take the bytes or the listing first, since the later
// comparisons need that earlier state. The export tests at the end compare the JSON and CSV texts
// with literals.
TEST(ToolCommandLine, HelpForTheToolAndEachCommand)
{
    test::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"},
                                                                                      {"-h"},
                                                                                      {"help"},
                                                                                      {"info", "--help"},
                                                                                      {"check", "-h"},
                                                                                      {"export", "--help"},
                                                                                      {"list", "--help"},
                                                                                      {"sort", "--help"},
                                                                                      {"help", "sort"}}) {
        // The second argument is the folder the tool works in, so relative file names in the
        // arguments are looked up there.
        const tooltest::Run r = runTool(args, dir.path());
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_TRUE(r.out.starts_with("Usage: zovaria-tool ")) << r.out;
        EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
    // The key names are listed in the order the sort ranks them, the same order that the refusals
    // of sort --by give further down.
    const tooltest::Run sort = runTool({"sort", "--help"}, dir.path());
    EXPECT_NE(sort.out.find("  .MKX music:    Artist, Album Title, Record Company, Media Type, Genre\n"),
              std::string::npos)
        << sort.out;
    EXPECT_NE(sort.out.find("  .BKX book:     Author, Publisher, Media Type, Genre\n"), std::string::npos) << sort.out;
    EXPECT_EQ(runTool({"--version"}, dir.path()).out, "zovaria-tool 1.0.0\n");
    // The tool ran in this folder each time, so a file that help or --version created by mistake
    // would show up here.
    EXPECT_TRUE(test::namesIn(dir.path()).empty());
}

// A command line the tool refuses, and the first line of what it says.
struct Refusal
{
    // Passed to the tool as they stand; an empty list is the bare command without arguments.
    std::vector<std::string> args;
    std::string firstLine; // "@" stands for the test folder
};

TEST(ToolCommandLine, FailuresNameTheFileAndTheReasonAndExitWith2)
{
    // One folder serves all the cases, so no case may change what a later one reads.
    test::TempDir dir;
    const std::string d = dir.path().string();
    // The last argument is the name without its ending; the kind adds that, which gives Rock.MKX
    // here, then Shelf.BKX and Parts.CKP.
    tooltest::writeCollection(Kind::Music, d, "Rock");
    tooltest::writeCollection(Kind::Books, d, "Shelf");
    tooltest::writeCollection(Kind::CompParts, d, "Parts");
    // The ending is that of a music collection, so only a look at what the name stands for can
    // tell that it is a folder. It serves twice: as input for check and as output for list.
    std::filesystem::create_directory(dir.file("Folder.MKX"));
    test::writeText(dir.file("notes.txt"), "x");
    test::ByteVector old = test::readFile(dir.file("Rock.MKX"));
    // The header starts with the item count in bytes 0 and 1 and the revision in bytes 2 and 3,
    // low byte first. Writing 4 over the 5 makes Old.MKX a copy of Rock.MKX that differs in its
    // revision alone.
    old[2] = 4;
    test::writeFile(dir.file("Old.MKX"), old);

    // Some cases pin down more than their message. "--lines-per-page=7x" is reported as if the
    // value had been a separate word, and trailing letters spoil a number. Key names match in any
    // case and by their beginning: "A" fits both Artist and Album Title and is refused, while
    // "genre" is found. A repeated --by adds to the list, so genre and then artist is refused for
    // its order and not for an unknown key. "./Rock.MKX" must be recognised as the same file as
    // Rock.MKX although the two names differ.
    const std::vector<Refusal> cases = {
        {{}, "zovaria-tool: no command given"},
        {{"frob", "Rock.MKX"}, "zovaria-tool: there is no command \"frob\""},
        {{"info"}, "zovaria-tool: info: no collection file given"},
        {{"info", "--output", "x", "Rock.MKX"}, "zovaria-tool: info: unknown option --output"},
        {{"export", "Rock.MKX", "Shelf.BKX"}, "zovaria-tool: export: one collection file at a time"},
        {{"export", "Rock.MKX", "--format", "xml"},
         "zovaria-tool: export: --format xml is no format: csv, csv-header or json"},
        {{"export", "Rock.MKX", "-o"}, "zovaria-tool: export: option -o needs a value"},
        {{"list", "Rock.MKX", "--lines-per-page=7x"},
         "zovaria-tool: list: --lines-per-page 7x is not a number of lines from 1 to 32767"},
        {{"list", "Rock.MKX", "--lines-per-page", "0"},
         "zovaria-tool: list: --lines-per-page 0 is not a number of lines from 1 to 32767"},
        {{"info", "Missing.MKX"}, "zovaria-tool: Missing.MKX: no such file"},
        {{"check", "Folder.MKX"}, "zovaria-tool: Folder.MKX: it is a folder, not a collection file"},
        {{"info", "notes.txt"},
         "zovaria-tool: notes.txt: its ending names no kind of collection (.MKX, .CKX, .VKX, .SKX, .BKX, .WKX, "
         ".IKX, .GKX, .MKP, .CKP)"},
        {{"export", "Shelf.BKX"},
         "zovaria-tool: Shelf.BKX: book collections have no comma-separated export (their window has no Export "
         "Data); --format json writes their items"},
        {{"sort", "Parts.CKP", "--by", "Purchase Date,Part Name"},
         "zovaria-tool: Parts.CKP: the computer parts sort ranks its keys in the order Part Name, Part Type, "
         "Manufacturer, Purchase Date, whatever order they are ticked in; give them in that order: --by \"Part "
         "Name,Purchase Date\""},
        {{"sort", "Rock.MKX"},
         "zovaria-tool: Rock.MKX: --by must name at least one key, as the sort window must have one ticked; the "
         "music sort's keys are Artist, Album Title, Record Company, Media Type, Genre"},
        {{"sort", "Rock.MKX", "--by", "Songs"},
         "zovaria-tool: Rock.MKX: \"Songs\" is no key of the music sort; its keys are Artist, Album Title, Record "
         "Company, Media Type, Genre"},
        {{"sort", "Rock.MKX", "--by", "A"},
         "zovaria-tool: Rock.MKX: \"A\" names more than one key of the music sort: Artist, Album Title"},
        {{"sort", "Rock.MKX", "--by", "genre", "--by", "artist"},
         "zovaria-tool: Rock.MKX: the music sort ranks its keys in the order Artist, Album Title, Record Company, "
         "Media Type, Genre, whatever order they are ticked in; give them in that order: --by \"Artist,Genre\""},
        {{"sort", "Old.MKX", "--by", "Artist"},
         "zovaria-tool: Old.MKX: format revision 4: the music window refuses a file of revision 4 or lower, and "
         "sorts nothing"},
        {{"export", "Old.MKX", "--format", "json"},
         "zovaria-tool: Old.MKX: format revision 4: the music window refuses a file of revision 4 or lower, and "
         "exports nothing"},
        {{"list", "Old.MKX"},
         "zovaria-tool: Old.MKX: format revision 4: the music window refuses a file of revision 4 or lower, and "
         "lists nothing"},
        {{"export", "Rock.MKX", "-o", "./Rock.MKX"},
         "zovaria-tool: ./Rock.MKX: that is the collection itself; the output needs a name of its own"},
        {{"list", "Rock.MKX", "-o", "Folder.MKX"},
         "zovaria-tool: Cannot create \"Folder.MKX\": it is a folder, not a file."},
        {{"export", "Rock.MKX", "-o", "no/such/folder/out.csv"},
         "zovaria-tool: Cannot create \"no/such/folder/out.csv\": the folder does not exist."},
    };
    // Taken after the whole setup and before the first case, so that any difference at the end
    // comes from a refused command.
    const std::vector<std::string> names = test::namesIn(dir.path());
    const test::ByteVector rock = test::readFile(dir.file("Rock.MKX"));
    for (const Refusal& c : cases) {
        const tooltest::Run r = runTool(c.args, d);
        EXPECT_EQ(r.status, 2) << c.firstLine;
        // Usage errors may go on with a second line that points to --help, so just the first is
        // compared. Without a line break, find gives npos and substr keeps the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
        // Nothing may reach the standard output on a failure, or a program reading it through a
        // pipe would take it for a result.
        EXPECT_EQ(r.out, "") << c.firstLine;
    }
    // One look after all cases is enough: an output file, a temporary file or a journal left by
    // any of them would still be in the listing.
    EXPECT_EQ(test::namesIn(dir.path()), names);
    // Rock.MKX was itself named as an output in one case, so its contents are compared and not
    // just its name.
    EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), rock);
}

TEST(ToolCommandLine, OutputThatCannotBeWrittenIsAFailure)
{
    // /dev/full is a Linux device that opens normally and fails each write with "no space left".
    // Systems without it skip the test.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    test::TempDir dir;
    // Given a folder and no name, writeCollection calls the file Items with the ending of its
    // kind, here Items.MKX.
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", path, "-o", "/dev/full"}, {"list", path, "-o", "/dev/full"}}) {
        const tooltest::Run r = runTool(args, dir.path());
        // Opening the output succeeds here, so the failure can come only from writing or closing
        // it; a tool that ignored those results would exit with 0.
        EXPECT_EQ(r.status, 2) << args[0];
    }
    // Standard output itself on a full disk.
    const std::string script = std::string(ZOVARIA_TOOL) + " info " + path + " >/dev/full 2>" + dir.file("err.txt");
    // The shell is needed to point the standard output at the device. std::system gives a wait
    // status, from which WEXITSTATUS takes the tool's own exit status. Output as short as that of
    // info can stay in a buffer until it is flushed, so the error may appear as late as that.
    EXPECT_EQ(WEXITSTATUS(std::system(script.c_str())), 2);
    EXPECT_EQ(test::readText(dir.file("err.txt")),
              "zovaria-tool: Cannot write \"standard output\": the disk is full.\n");
}

TEST(ToolCommandLine, ReadingCommandsLeaveTheFolderAsItWas)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Video, dir.path().string());
    const test::ByteVector before = test::readFile(path);
    struct stat st
    {};
    ::stat(path.c_str(), &st);
    // Copied out because the second stat call below overwrites st.
    const auto modified = st.st_mtim;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", path}, {"check", path}, {"export", path}, {"export", path, "--format", "json"}, {"list", path}}) {
        // TMPDIR points at the collection's own folder, so a temporary file that the tool puts
        // there and leaves behind would be seen in the listing too.
        const tooltest::Run r = runTool(args, dir.path(), {{"TMPDIR", dir.path().string()}});
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
        // Checked after each command, so that a failure names the command that left something.
        EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Items.VKX"}) << args[0];
    }
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, modified.tv_sec);
    // The whole test can run within one second, so a file rewritten with the same bytes might
    // differ in the nanoseconds alone.
    EXPECT_EQ(st.st_mtim.tv_nsec, modified.tv_nsec);
    EXPECT_EQ(test::readFile(path), before);
}

// A collection left in the middle of a change by a power cut is put back as
// it was before the change, with a warning, and then read.
TEST(ToolCommandLine, ACutShortChangeIsUndoneWithAWarning)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    const test::ByteVector before = test::readFile(path);
    // Exported while the collection is still whole; the export after the cut must give the same
    // text.
    const std::string exported = runTool({"export", path}, dir.path()).out;
    // The header that the change would have left. Two records written from number 4 on are items 4
    // and 5, hence a count of 5.
    const Header after{5, 5, "9.9.9   "};
    // ASSERT and not EXPECT: if no torn state was made, the rest would run on an untouched
    // collection and prove nothing about recovery. The change writes two records of 2372 bytes,
    // all 0x41, together with the new header.
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Items.MKX", [&] {
        EXPECT_TRUE(collection::writeItems(path, 2372, 4, std::vector<std::uint8_t>(2 * 2372, 0x41), &after));
    }));
    // export otherwise only reads, yet it has to put the file right before it can read it.
    const tooltest::Run r = runTool({"export", path}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Compared as a whole, so the warning must come exactly once and with nothing beside it.
    EXPECT_EQ(r.err, "zovaria-tool: warning: " + collection::rolledBackMessage(path) + "\n");
    EXPECT_EQ(r.out, exported);
    EXPECT_EQ(test::readFile(path), before);
    // The journal must be gone once it has been applied, or the next command would find it again.
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"Items.MKX"});
}

// A journal that does not fit the collection (a backup copied over it after
// the cut) is not applied: the tool says so once, naming both files, and
// reads the collection as it is.
TEST(ToolCommandLine, AStaleJournalIsSetAsideWithAWarning)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    // The bytes from before the change, from which the copied-over file is built below.
    const test::ByteVector backup = test::readFile(path);
    const Header after{5, 5, "9.9.9   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), "Items.MKX", [&] {
        EXPECT_TRUE(collection::writeItems(path, 2372, 4, std::vector<std::uint8_t>(2 * 2372, 0x41), &after));
    }));
    test::ByteVector restored = backup;
    restored.insert(restored.end(), 2372, 0x42); // a later backup, one item more
    // Byte 0 is the low byte of the item count. Raising it by one matches the record just added,
    // so the collection agrees with itself and only the journal does not fit it.
    restored[0] = static_cast<std::uint8_t>(restored[0] + 1);
    // This replaces the torn file while its journal stays beside it.
    test::writeFile(path, restored);
    const std::string journal = collection::journalPath(path);

    tooltest::Run r = runTool({"info", path}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole text is compared: both files are named in full, and the last path tells the user
    // where the journal went.
    EXPECT_EQ(r.err, "zovaria-tool: warning: The journal \"" + journal + "\" of a change to \"" + path +
                         "\" was not applied: it does not fit the collection as it is now, which was copied over, "
                         "changed by another program or sorted since. The collection was left as it is, and the "
                         "journal was kept as \"" +
                         journal + ".stale\".\n");
    // No part of the journal may have been written into the restored file, not even the old
    // header.
    EXPECT_EQ(test::readFile(path), restored);
    // The journal's name starts with a dot, which sorts before a capital letter, so it comes first
    // in the list.
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{".Items.MKX.journal.stale", "Items.MKX"}));
    // Under its new name the journal is not taken up again, so a second run has nothing to warn
    // about.
    r = runTool({"info", path}, dir.path());
    EXPECT_EQ(r.err, "");
}

// Output written to a symbolic link goes into the file the link names; the
// link stays.
TEST(ToolCommandLine, OutputThroughALinkWritesTheFileItNames)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    std::filesystem::create_directory(dir.file("out"));
    for (const char* command : {"export", "list"}) {
        const std::string target = dir.file(std::string("out/") + command + ".txt");
        const std::string link = dir.file(std::string(command) + ".txt");
        // The target must exist beforehand, since a link that leads nowhere is refused, as the end
        // of this test shows. Its old text also reveals a run that wrote elsewhere.
        test::writeText(target, "before");
        std::filesystem::create_symlink(target, link);
        const tooltest::Run r = runTool({command, path, "-o", link}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        // Writing a new file and renaming it over the link would turn the link into a plain file
        // and leave the target as it was.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << command;
        // The same command without -o gives the expected text, so the file and the standard output
        // must agree byte for byte.
        EXPECT_EQ(test::readText(target), runTool({command, path}, dir.path()).out) << command;
    }
    // The folder of the target is listed as well, because a temporary file for the output could
    // have been left there.
    EXPECT_EQ(test::namesIn(dir.file("out")), (std::vector<std::string>{"export.txt", "list.txt"}));
    // A link to nothing creates nothing.
    std::filesystem::create_symlink(dir.file("out/none.txt"), dir.file("none.txt"));
    const tooltest::Run r = runTool({"export", path, "-o", dir.file("none.txt")}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zovaria-tool: Cannot create \"" + dir.file("none.txt") + "\": it is a link to \"" +
                         dir.file("out/none.txt") + "\", which does not exist.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/none.txt")));
}

TEST(ToolExport, JsonIsOneObjectPerItemWithNamedFields)
{
    test::TempDir dir;
    const std::string video = tooltest::writeCollection(Kind::Video, dir.path().string());
    const tooltest::Run r = runTool({"export", video, "--format", "json"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Item numbers count deleted items: item 2 gives just its number and the mark, and the next
    // live one is still 3. All ten Movie slots are written, empty ones included, so positions
    // hold. Dates carry a time in items 1 and 4 and none in item 3.
    EXPECT_EQ(r.out,
              "{\"item\":1,\"deleted\":false,\"Label Text\":\"Westerns\",\"Commercial\":1,\"Movie\":[\"Rio Bravo\","
              "\"El Dorado\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"Publisher\":\"Caf\xC3\xA9 Films\",\"Media "
              "Type\":1,\"Purchase Price\":19.99,\"Current Price\":0.0005,\"Aquisition Date\":\"1980-01-01T06:00:00\","
              "\"Notes\":\"A \\\"good\\\" one\"}\n"
              "{\"item\":2,\"deleted\":true}\n"
              "{\"item\":3,\"deleted\":false,\"Label Text\":\"Holiday 1999\",\"Commercial\":1,\"Movie\":[\"\",\"\","
              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"Publisher\":\"Caf\xC3\xA9 Films\",\"Media Type\":0,"
              "\"Purchase Price\":19.99,\"Current Price\":0.0005,\"Aquisition Date\":\"1999-01-01\",\"Notes\":\"A "
              "\\\"good\\\" one\"}\n"
              "{\"item\":4,\"deleted\":false,\"Label Text\":\"Old reel\",\"Commercial\":1,\"Movie\":[\"Reel 1\",\"\","
              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"Publisher\":\"Caf\xC3\xA9 Films\",\"Media Type\":3,"
              "\"Purchase Price\":19.99,\"Current Price\":0.0005,\"Aquisition Date\":\"1898-01-29T12:00:00\","
              "\"Notes\":\"A \\\"good\\\" one\"}\n");

    // The kinds without Export Data have JSON all the same; line breaks,
    // negative amounts and text cut at a NUL.
    const std::string parts = tooltest::writeCollection(Kind::CompParts, dir.path().string());
    test::ByteVector file = test::readFile(parts);
    // 20118 is the length of a record and skips the header, which takes up one record; 0 is where
    // Part Name starts in the item, and 4 is the blank after "Disk".
    file[20118 + 0 + 4] = 0; // "Disk II" is shown as "Disk"
    test::writeFile(parts, file);
    const tooltest::Run p = runTool({"export", parts, "--format=json", "-o", dir.file("parts.json")}, dir.path());
    EXPECT_EQ(p.status, 0) << p.err;
    const std::string json = test::readText(dir.file("parts.json"));
    EXPECT_TRUE(json.starts_with("{\"item\":1,\"deleted\":false,\"Part Name\":\"Disk\",\"Part Type\":0,"
                                 "\"Manufacturer\":\"Apple Computers\",\"Manufacture Date\":\"1979\","
                                 "\"Purchase Date\":\"1982\",\"Purchase Value\":12.5,\"Current Value\":-6.25,"
                                 "\"Description\":\"Controller \\\"16 sector\\\"\\r\\nSecond line\"}\n"
                                 "{\"item\":2,\"deleted\":true}\n"))
        << json;
    // Four items give four line breaks. The one inside the Description must appear as the escape
    // \r\n, or the count would be higher and a reader going line by line would split the object.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 4);
}

TEST(ToolExport, CsvHeaderNamesTheFieldsAndQuotesAsRfc4180InUtf8)
{
    test::TempDir dir;
    const std::string music = tooltest::writeCollection(Kind::Music, dir.path().string());
    const tooltest::Run r = runTool({"export", music, "--format", "csv-header"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Every field, a slot of the song list a column each, one line an album.
    std::string header = "\"Artist\",\"Album Title\",\"Record Company\"";
    // The song list has 40 slots, and each gets its column whether or not an album uses it, so all
    // rows have the same width.
    for (int i = 1; i <= 40; ++i)
        header += ",\"Song List " + std::to_string(i) + "\"";
    header += ",\"Aquisition Date\",\"Aquisition Cost\",\"Current Price\",\"Has Booklet\",\"Media Type\","
              "\"Currently Loaned\",\"Borrower\",\"Loaned On\",\"Due Back On\",\"Book Loaned\",\"Notes\",\"Genre\","
              "\"Bar Code/ID\"\r\n";
    // Gives n empty quoted columns, to fill a row up to 40 songs: 4 slots and 36 empty ones for
    // the first album, 1 and 39 for the second, 0 and 40 for the third.
    auto noSongs = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += ",\"\"";
        return out;
    };
    // The empty slot between "Time to Kill" and "Daniel" stays, so a song keeps its position.
    // Quotes inside a value are doubled, and numbers are quoted as well. The literal for the
    // second title is split after \xA9 because the "b" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(r.out, header +
                         "\"The \"\"Band\"\"\",\"Stage\",\"Island\",\"Stage Fright\",\"Time to Kill\",\"\",\"Daniel\"" +
                         noSongs(36) +
                         ",\"12-24-1998\",\"12.5\",\"-4.1666\",\"1\",\"1\",\"0\",\"\",\"\",\"\",\"0\","
                         "\"Signed \"\"1st\"\" press\",\"13\",\"0042\"\r\n"
                         "\"Bj\xC3\xB6rk\",\"D\xC3\xA9"
                         "but\",\"Island\",\"Human Behaviour\"" +
                         noSongs(39) +
                         ",\"12-24-1998\",\"9.999\",\"-3.333\",\"1\",\"8\",\"0\",\"\",\"\",\"\",\"0\","
                         "\"Signed \"\"1st\"\" press\",\"-1\",\"0042\"\r\n"
                         "\"Zed\",\"Alpha\",\"Island\"" +
                         noSongs(40) +
                         ",\"12-24-1998\",\"0\",\"0\",\"1\",\"0\",\"0\",\"\",\"\",\"\",\"0\","
                         "\"Signed \"\"1st\"\" press\",\"4\",\"0042\"\r\n");

    const std::string wave = tooltest::writeCollection(Kind::Wave, dir.path().string());
    const tooltest::Run w = runTool({"export", wave, "--format", "csv-header"}, dir.path());
    // Only the beginning is compared: the header row, and a file name with quotes to show that
    // doubling applies to this kind too.
    EXPECT_TRUE(w.out.starts_with("\"FileName\",\"File Path\",\"File Size\",\"Description\"\r\n\"Song "
                                  "\"\"A\"\".WAV"))
        << w.out;
}

// Text never written (NUL bytes) is an empty text for programs; the plain
// export keeps the bytes as stored, as the window writes them.
TEST(ToolExport, NeverWrittenTextIsEmptyInCsvHeaderAndJson)
{
    test::TempDir dir;
    test::ByteVector item(2372, 0); // all but the artist, a title and one song never written
    // Fills the 50 bytes of the artist as a written field has them: the text, then blanks up to
    // the end.
    for (std::size_t i = 0; i < 50; ++i)
        item[i] = i < 3 ? static_cast<std::uint8_t>("Abc"[i]) : ' ';
    item[50] = 'X'; // an album title cut short by a NUL: "X"
    // The first song starts at 150, after three texts of 50 bytes: artist at 0, album title at 50
    // and record company at 100. The company stays all zero.
    for (std::size_t i = 0; i < 50; ++i)
        item[150 + i] = i < 4 ? static_cast<std::uint8_t>("Song"[i]) : ' ';
    const std::string path = dir.file("Nul.MKX");
    // The last two arguments are the item count and the format revision of the header.
    tooltest::writeCollection(Kind::Music, path, {item}, 1, 5);

    const tooltest::Run csv = runTool({"export", path, "--format", "csv-header"}, dir.path());
    EXPECT_EQ(csv.status, 0) << csv.err;
    // A search of the whole output, since a NUL from any of the unwritten fields would count as a
    // failure.
    EXPECT_EQ(csv.out.find('\0'), std::string::npos);
    // In order: the artist without its padding, the title up to its NUL, the unwritten company as
    // empty text, the first song, and an unwritten second slot.
    EXPECT_NE(csv.out.find("\"Abc\",\"X\",\"\",\"Song\",\"\","), std::string::npos) << csv.out;

    const tooltest::Run json = runTool({"export", path, "--format", "json"}, dir.path());
    EXPECT_NE(json.out.find("\"Album Title\":\"X\",\"Record Company\":\"\""), std::string::npos) << json.out;

    const tooltest::Run plain = runTool({"export", path}, dir.path());
    EXPECT_NE(plain.out.find(std::string("\"Abc\",\"X\0", 8)), std::string::npos);
}
} // namespace
