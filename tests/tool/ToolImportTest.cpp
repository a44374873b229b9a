// SPDX-License-Identifier: GPL-3.0-or-later
// zovaria-tool import as a process: the round trips through the tool's own
// exports for every kind, the exit statuses, --map and --dry-run.
#include "../import/ZipFixture.h"
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Kinds.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using test::operator+;
using tooltest::runTool;

namespace {

// Runs the tool's import as a separate process and checks the collection it writes, its messages
// and its exit status. The round trips start from a sample collection of each kind, export it,
// import the result into a new file and compare the two, byte by byte for JSON and by a second
// export for comma-separated text. The remaining tests feed small handmade files to music
// collections to pin down duplicates, refusals, column mapping and dry runs. This list supplies
// the kinds for both round trips.
const std::vector<Kind> everyKind = {Kind::Music, Kind::Comics, Kind::Video,   Kind::Software, Kind::Books,
                                     Kind::Wave,  Kind::Midi,   Kind::Graphic, Kind::Mp3,      Kind::CompParts};

// The live items of a collection file, without its header.
std::vector<ByteVector> liveItems(Kind kind, const ByteVector& file)
{
    const std::size_t length = kindInfo(kind).recordLength;
    std::vector<ByteVector> out;
    // The music kind spells its mark differently. With the wrong spelling deleted items would
    // count as live and the comparison would fail.
    const std::string marker = kind == Kind::Music ? "DETELED" : "DELETED";
    // The header fills the first record slot, so items start one record length in: a music file of
    // 7116 bytes has items at 2372 and 4744. A tail shorter than a record is ignored.
    for (std::size_t at = length; at + length <= file.size(); at += length) {
        ByteVector item(file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + length));
        // The seven letters must be followed by a blank, so a text that merely begins with them,
        // such as "DELETEDX", still counts as live.
        if (std::string(item.begin(), item.begin() + static_cast<std::ptrdiff_t>(marker.size())) == marker &&
            item[marker.size()] == ' ')
            continue;
        out.push_back(std::move(item));
    }
    return out;
}

class ImportRoundTrip : public ::testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
};

// Exports the kind's collection in `format` and imports the export into a
// new collection: every byte comes back but those of a text never written
// (zero bytes), which the export gives as an empty text and the import
// stores as blanks. Gives the copy's name.
std::string expectEveryWrittenField(Kind kind, const std::string& folder, const std::string& format,
                                    const std::string& exported)
{
    const std::string ending(kindInfo(kind).ending);
    const std::string original = tooltest::writeCollection(kind, folder);
    EXPECT_EQ(runTool({"export", original, "--format", format, "-o", exported}, folder).status, 0);
    const std::string copy = folder + "/Copy." + ending;
    const tooltest::Run run = runTool({"import", copy, exported}, folder);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<ByteVector> before = liveItems(kind, test::readFile(original));
    const ByteVector file = test::readFile(copy);
    const std::vector<ByteVector> after = liveItems(kind, file);
    EXPECT_EQ(after.size(), before.size()) << ending;
    EXPECT_EQ(file[0] | file[1] << 8, static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        for (std::size_t b = 0; b < before[i].size(); ++b) {
            if (before[i][b] == after[i][b])
                continue;
            EXPECT_TRUE(before[i][b] == 0 && after[i][b] == ' ')
                << ending << " item " << i + 1 << " byte " << b << ": " << test::hex(before[i], b, 16) << " became "
                << test::hex(after[i], b, 16);
            break;
        }
    }
    EXPECT_EQ(run.out, copy + ": " + std::to_string(before.size()) + " items imported, 0 left out.\n");
    return copy;
}

TEST_P(ImportRoundTrip, JsonGivesBackEveryWrittenField)
{
    expectEveryWrittenField(GetParam(), dir.path().string(), "json", "items.json");
}

// The export with a header row holds every field, a list's slots one column
// each: albums without songs come back too, and so does every field.
TEST_P(ImportRoundTrip, CsvHeaderGivesBackEveryWrittenField)
{
    const std::string copy = expectEveryWrittenField(GetParam(), dir.path().string(), "csv-header", "a.csv");
    // What came back exports to the same bytes.
    ASSERT_EQ(runTool({"export", copy, "--format", "csv-header", "-o", "b.csv"}, dir.path().string()).status, 0);
    EXPECT_EQ(test::readText(dir.file("b.csv")), test::readText(dir.file("a.csv")));
}

class ToolImport : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string folder() const { return dir.path().string(); }
    // Returns the bare name so that it can be used as an argument; it resolves because the tool
    // runs in folder().
    std::string csv(const std::string& name, const std::string& text)
    {
        test::writeText(dir.file(name), text);
        return name;
    }
};

// 0 when every row came in, 1 when some were left out, 2 when nothing could
// be written; what was left out, and why, on the standard output.
TEST_F(ToolImport, ExitStatusesAndWhatIsSaid)
{
    csv("good.csv", "Artist,Album Title,Song\r\nA,B,s1\r\nA,B,s2\r\n");
    csv("some.csv", "Artist,Album Title,Price\r\nC,D,abc\r\nE,F,1\r\n");
    csv("bad.csv", "Artist,Album Title\r\n\"C,D\r\n");
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"import", "Rock.MKX", "good.csv"}, 0, "Rock.MKX: 1 item imported, 0 left out.\n", ""},
        {{"import", "Rock.MKX", "good.csv"},
         1,
         "good.csv: line 2: left out: repeats item 1 of the collection in every field it gives\n"
         "good.csv: line 3: left out: repeats item 1 of the collection in every field it gives\n"
         "Rock.MKX: 0 items imported, 2 left out.\n",
         ""},
        // A value that does not fit its field leaves the field blank, not the row out.
        {{"import", "Rock.MKX", "some.csv"},
         0,
         "some.csv: line 2: Current Price \"abc\" is no number; left blank\nRock.MKX: 2 items imported, 0 left out.\n",
         ""},
        {{"import", "Rock.MKX", "bad.csv"},
         2,
         "",
         "zovaria-tool: bad.csv: line 2: a quote opened here is never closed.\n"},
        {{"import", "Rock.MKX", "none.csv"}, 2, "", "zovaria-tool: The file \"none.csv\" does not exist.\n"},
        {{"import", "Rock.MKX", "good.csv", "--map", "Song=Year of release"},
         2,
         "",
         "zovaria-tool: good.csv: --map Song=Year of release: a music item has no field \"Year of release\"\n"},
        {{"import", "Rock.MKX", "good.csv", "--format", "xls"},
         2,
         "",
         "zovaria-tool: import: --format xls is no format: csv, json or tellico\n"
         "Try \"zovaria-tool import --help\".\n"},
        {{"import", "Rock.MKX"},
         2,
         "",
         "zovaria-tool: import: give the collection and the file to import, one each\n"
         "Try \"zovaria-tool import --help\".\n"},
    };
    for (const Case& c : cases) {
        const tooltest::Run run = runTool(c.args, folder());
        EXPECT_EQ(run.status, c.status) << c.args[2];
        EXPECT_EQ(run.out, c.out) << c.args[2];
        EXPECT_EQ(run.err, c.err) << c.args[2];
    }
    // Three items: the first import's album, C D and E F; the header says so.
    const ByteVector file = test::readFile(dir.file("Rock.MKX"));
    ASSERT_EQ(file.size(), 4u * 2372);
    EXPECT_EQ(test::slice(file, 0, 4), test::le16(3) + test::le16(5));
    EXPECT_EQ(test::slice(file, 2 * 2372, 1), test::bytesOf("C"));
    EXPECT_EQ(test::slice(file, 3 * 2372, 1), test::bytesOf("E"));
}

// The semicolons are recognized without an option, while the decimal comma is announced by one.
// "name=artist" shows that --map ignores case, "Title=none" drops a column, and Cost finds its
// field without a mapping.
TEST_F(ToolImport, DryRunWritesNothingAndMapSendsAColumnElsewhere)
{
    csv("in.csv", "Name;Title;Cost\r\nZed;Alpha;1,5\r\n");
    const tooltest::Run dry = runTool({"import", "Rock.MKX", "in.csv", "--dry-run", "--map", "name=artist", "--map",
                                       "Title=none", "--decimal-point", ","},
                                      folder());
    EXPECT_EQ(dry.status, 0) << dry.err;
    // The plan lists every column, but the item line only the fields that would be stored, so
    // "Alpha" from the dropped Title is missing.
    EXPECT_EQ(dry.out, "in.csv: columns:\n"
                       "  Name -> Artist\n"
                       "  Title -> (left out)\n"
                       "  Cost -> Aquisition Cost\n"
                       "in.csv: line 2: item 1: Artist: Zed; Aquisition Cost: 1,5\n"
                       "Rock.MKX: 1 item would be imported, 0 left out; nothing was written (--dry-run).\n");
    // Not even an empty collection may be created by a dry run.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Rock.MKX")));
}

TEST_F(ToolImport, TellicoIntoTheWrongKindAndARefusedMusicFile)
{
    const std::string book = std::string(ZOVARIA_TEST_DATA) + "/tellico/book.tc";
    const tooltest::Run wrong = runTool({"import", "Rock.MKX", book}, folder());
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "zovaria-tool: " + book +
                             ": a Tellico book collection, not a music (album) collection: it cannot be imported into "
                             "a music collection.\n");
    // An empty collection of revision 4: the refusal rests on the header's revision alone, as
    // there are no items to object to.
    tooltest::writeCollection(Kind::Music, dir.file("Old.MKX"), {}, 0, 4);
    csv("good.csv", "Artist\r\nA\r\n");
    const tooltest::Run old = runTool({"import", "Old.MKX", "good.csv"}, folder());
    EXPECT_EQ(old.status, 2);
    EXPECT_EQ(old.err, "zovaria-tool: Old.MKX: format revision 4: the music window refuses a file of revision 4 or "
                       "lower, and nothing is imported into it\n");
}

// Names each test after the kind's file ending, such as MKX, instead of a bare index. The names
// must be unique and made of letters, digits or underscores, which the endings are.
INSTANTIATE_TEST_SUITE_P(EveryKind, ImportRoundTrip, ::testing::ValuesIn(everyKind),
                         [](const auto& info) { return std::string(kindInfo(info.param).ending); });

} // namespace

namespace {

std::string repeated(const std::string& s, std::size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

// Files shaped to cost far more memory than their size, each imported by
// the tool held to 320 MB of data: refused with a message naming the file,
// nothing written, the process never ended by the system.
TEST_F(ToolImport, FilesThatWouldTakeAllMemoryAreRefused)
{
    std::string keys = "{";
    for (int i = 0; i < 100000; ++i)
        keys += (i ? ",\"key " : "\"key ") + std::to_string(i) + "\":\"value\"";
    keys += "}\n";
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const std::string entry = "<tellico><collection type=\"4\"><entry id=\"1\"><title>";
    const std::string tail = "</title></entry></collection></tellico>\n";
    struct Case
    {
        std::string name, bytes, err;
    };
    const std::vector<Case> cases = {
        {"wide.csv", repeated(",", 50000) + repeated("\n", 50000),
         "wide.csv: line 1: the file names more than 1024 columns, more than any collection has fields for.\n"},
        {"keys.json", keys,
         "keys.json: line 1: the file names more than 1024 columns, more than any collection has fields for.\n"},
        {"entity.xml",
         head + "<!DOCTYPE tellico [<!ENTITY e \"" + repeated("x", 4000) + "\">]>\n" + entry + repeated("&e;", 450000) +
             tail,
         "entity.xml: its entities would expand to more than 32 MB of text, more than an import may take.\n"},
        {"inflated.tc", importtest::deflatedZip("tellico.xml", head + entry, repeated("a", 1 << 20), 1024, tail),
         "inflated.tc: reading it would take more than 256 MB of memory, more than an import may take.\n"},
    };
    // The address sanitizer's shadow memory takes more than any data limit
    // allows: a sanitized build runs the cases without one.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t dataLimit = 0;
#else
    constexpr std::size_t dataLimit = std::size_t{320} << 20;
#endif
    for (const Case& c : cases) {
        test::writeText(dir.file(c.name), c.bytes);
        for (const bool dryRun : {true, false}) {
            std::vector<std::string> args = {"import", "Big.MKX", c.name};
            if (dryRun)
                args.push_back("--dry-run");
            const tooltest::Run run = runTool(args, folder(), {}, dataLimit);
            EXPECT_EQ(run.status, 2) << c.name;
            EXPECT_EQ(run.err, "zovaria-tool: " + c.err) << c.name;
            EXPECT_FALSE(std::filesystem::exists(dir.file("Big.MKX"))) << c.name;
        }
    }
}
