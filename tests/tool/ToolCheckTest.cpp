// SPDX-License-Identifier: GPL-3.0-or-later
// info and check on small collections of every kind, whole and damaged.
#include "Collections.h"
#include "ToolProcess.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using tooltest::runTool;

namespace {

// Runs the tool's info and check commands on collection files and compares output, messages and
// exit status literally. Each test writes a sound collection into its own temporary folder, and
// the damage tests read it back, change its bytes in memory and write it again before running the
// tool. The offsets count from the start of the file, where the header fills the first record, so
// they depend on the record layouts and on the items from Collections.cpp. The helper put
// overwrites bytes in place and never lengthens the file, so offset and bytes must lie within it.
// Exit status 0 stands for no problem found by check, 1 for problems and 2 for a file that is
// missing.
void put(ByteVector& file, std::size_t offset, const ByteVector& bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

TEST(ToolInfo, TellsWhatEachFileHoldsAndGoesOnPastOneItCannotRead)
{
    test::TempDir dir;
    const std::string music = tooltest::writeCollection(Kind::Music, dir.path().string());
    const std::string wave = tooltest::writeCollection(Kind::Wave, dir.path().string());
    ByteVector file = test::readFile(wave);
    // Leaves 1612 of 1640 bytes. Item 4 starts at 4 * 328 = 1312 and keeps 300 of its 328 bytes,
    // and info still counts it among the live items.
    file.resize(file.size() - 28);
    test::writeFile(wave, file);

    // The missing file stands between the other two, so the wave report in the output shows that
    // the tool went on after the error.
    const tooltest::Run r = runTool({"info", music, dir.file("Missing.VKX"), wave}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zovaria-tool: " + dir.file("Missing.VKX") + ": no such file\n");
    EXPECT_EQ(r.out, music +
                         "\n"
                         "  kind:            music collection (.MKX)\n"
                         "  record length:   2372 bytes\n"
                         "  item count:      4\n"
                         "  revision:        5\n"
                         "  version stamp:   \"1.0.0\"\n"
                         "  live items:      3\n"
                         "  deleted items:   1\n"
                         "  file length:     11860 bytes, agrees with the item count\n"
                         "\n" +
                         wave +
                         "\n"
                         "  kind:            wave file collection (.WKX)\n"
                         "  record length:   328 bytes\n"
                         "  item count:      4\n"
                         "  revision:        1\n"
                         "  version stamp:   \"1.0.0\"\n"
                         "  live items:      3\n"
                         "  deleted items:   1\n"
                         "  file length:     1612 bytes, disagrees with the item count: 28 fewer than the 1640 "
                         "that the item count needs\n");
}

TEST(ToolInfo, ADamagedHeaderIsShownAsItIs)
{
    test::TempDir dir;
    const std::string path = tooltest::writeCollection(Kind::Music, dir.path().string());
    ByteVector file = test::readFile(path);
    // The header starts with the item count at offset 0 and the revision at 2, two bytes each with
    // the low byte first, then the eight-byte version stamp at 4.
    put(file, 0, test::le16(-2));
    put(file, 2, test::le16(4));
    // The length of 8 is needed because the literal holds NUL bytes, at which a plain string would
    // end. The expected output shows control bytes as escapes and \xE9 as UTF-8, and keeps the two
    // blanks, since they are not at the end of the stamp.
    put(file, 4, test::bytesOf(std::string("1.\x01\xE9  \0\0", 8)));
    test::writeFile(path, file);
    const tooltest::Run r = runTool({"info", path}, dir.path());
    // A damaged header is something info reports, not a failure of the command, so the status
    // stays 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  item count:      -2 (negative: the header is damaged)\n"
                         "  revision:        4 (the music window refuses 4 and lower)\n"
                         "  version stamp:   \"1.\\x01\xC3\xA9  \\x00\\x00\"\n"
                         "  live items:      0\n"
                         "  deleted items:   0\n"
                         "  file length:     11860 bytes, which a negative item count cannot agree with\n"),
              std::string::npos)
        << r.out;
}

TEST(ToolCheck, TheCollectionsAsTheWindowsWriteThemAreClean)
{
    for (Kind kind : {Kind::Music, Kind::Comics, Kind::Video, Kind::Software, Kind::Books, Kind::Wave, Kind::Midi,
                      Kind::Graphic, Kind::Mp3, Kind::CompParts}) {
        test::TempDir dir;
        // Item 3 of the music collection has media type 8, which only the INI file names.
        test::writeText(dir.file("ZOV Music.ini"), "[MEDIA]\n1,MiniDisc\n2,Wax Cylinder\n");
        const std::string path = tooltest::writeCollection(kind, dir.path().string());
        const tooltest::Run r = runTool({"check", path}, dir.path());
        EXPECT_EQ(r.status, 0) << path << r.out << r.err;
        // The number covers the deleted item too: three live ones and one deleted.
        EXPECT_EQ(r.out, path + ": 4 items checked, no problems\n");
        EXPECT_EQ(r.err, "");
    }
}

// A collection damaged at literal offsets, and the lines check writes for it.
struct Damage
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    Kind kind;
    // Changes the file's bytes in memory, and may also shorten or lengthen them.
    std::function<void(ByteVector& file)> damage;
    std::vector<std::string> problems; // after "FILE: "
    // The last line of the output, likewise without the path, which the test puts before it.
    std::string summary;
    bool mediaIni = true; // "ZOV Music.ini" names music media type 8, which item 3 has
};

class ToolCheckDamage : public ::testing::TestWithParam<Damage>
{};

TEST_P(ToolCheckDamage, EachProblemIsALineWithItsItemNumber)
{
    const Damage& d = GetParam();
    test::TempDir dir;
    // The built-in media types end at position 7. Without this file the untouched item 3 would
    // itself be a problem and add a line to each music case.
    if (d.mediaIni)
        test::writeText(dir.file("ZOV Music.ini"), "[MEDIA]\n1,MiniDisc\n2,Wax Cylinder\n");
    const std::string path = tooltest::writeCollection(d.kind, dir.path().string());
    ByteVector file = test::readFile(path);
    d.damage(file);
    test::writeFile(path, file);
    // Read after the damage was written, so the comparison at the end shows that check changes
    // nothing, not even in a file it finds fault with.
    const test::ByteVector before = test::readFile(path);

    const tooltest::Run r = runTool({"check", path}, dir.path());
    std::string expected;
    for (const std::string& p : d.problems)
        expected += path + ": " + p + "\n";
    expected += path + ": " + d.summary + "\n";
    // The whole output is compared, so the order of a case's problems counts as much as their
    // wording.
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::readFile(path), before);
    // The collection, and the INI file where there is one, must be all that the folder holds:
    // check leaves no file of its own behind.
    EXPECT_EQ(test::namesIn(dir.path()).size(), d.mediaIni ? 2u : 1u);
}

// Record lengths in bytes. As the header fills record 0, n times the length is also where item n
// starts.
const std::size_t music = 2372, video = 678, books = 224, parts = 20118;

// The lengths in the messages follow from one header record plus the items. A count of 32767 book
// records needs 32768 * 224 = 7340032 bytes. A music file of 3 * 2372 + 100 = 7216 bytes holds the
// header, two whole items and 100 bytes of item 3. Twelve bytes are just the count, revision and
// stamp, so a header cut there still tells its count of 4. The long description fills 20000 bytes
// from offset 118, so 118 + 19999 is its last byte and the last of the record.
INSTANTIATE_TEST_SUITE_P(
    Damages, ToolCheckDamage,
    ::testing::Values(
        Damage{"OldMusicRevision",
               Kind::Music,
               [](ByteVector& f) { put(f, 2, test::le16(4)); },
               {"format revision 4: the music window refuses a file of revision 4 or lower"},
               "4 items checked, 1 problem"},
        Damage{"NegativeCount",
               Kind::Video,
               [](ByteVector& f) { put(f, 0, test::le16(-3)); },
               {"the item count is -3: the header is damaged and no item is read"},
               "0 items checked, 1 problem"},
        Damage{"CountAboveTheMost",
               Kind::Books,
               [](ByteVector& f) { put(f, 0, test::le16(32767)); },
               {"the item count 32767 is more than a collection holds (32766)",
                "the file is 1120 bytes long, but its item count of 32767 needs 7340032: it ends before item 5, "
                "and items 5 to 32767 read as empty"},
               "32767 items checked, 2 problems"},
        Damage{"FileEndsWithinAnItem",
               Kind::Music,
               [](ByteVector& f) { f.resize(3 * music + 100); },
               {"the file is 7216 bytes long, but its item count of 4 needs 11860: it ends within item 3, and "
                "items 3 to 4 read as empty or cut short"},
               "4 items checked, 1 problem"},
        Damage{"HeaderCutShort",
               Kind::Books,
               [](ByteVector& f) { f.resize(12); },
               {"the file is 12 bytes long, but its item count of 4 needs 1120: its header record is cut short "
                "and items 1 to 4 read as empty"},
               "4 items checked, 1 problem"},
        Damage{"BytesAfterTheLastItem",
               Kind::Video,
               [](ByteVector& f) { f.resize(f.size() + 5, 0); },
               {"the file is 3395 bytes long, but its item count of 4 needs only 3390: the 5 bytes after item 4 are "
                "not part of the collection"},
               "4 items checked, 1 problem"},
        Damage{"ListPositionsOutsideTheirLists",
               Kind::Music,
               [](ByteVector& f) {
                   // Position 14 is the last genre, so 15 is the first value past the end.
                   put(f, music + 2334, test::le16(15));    // item 1's genre: 15 genres
                   // Item 3 is not touched, yet it is reported as well: it has media type 8 from
                   // the start, and this case writes no INI file.
                   put(f, 4 * music + 2188, test::le16(8)); // item 4's media type: 8 without an INI file
                   // As -1 stands for none, -2 is the first value below the valid range.
                   put(f, 4 * music + 2334, test::le16(-2));
               },
               {"item 1: Genre holds list position 15, outside its list (-1 for none, 0 to 14)",
                "item 3: Media Type holds list position 8, outside its list (-1 for none, 0 to 7)",
                "item 4: Media Type holds list position 8, outside its list (-1 for none, 0 to 7)",
                "item 4: Genre holds list position -2, outside its list (-1 for none, 0 to 14)"},
               "4 items checked, 4 problems",
               false},
        Damage{"VideoAndBookLists",
               Kind::Books,
               [](ByteVector& f) {
                   // Both values are one past the end of their lists: genres end at 5, media types
                   // at 3. The genre is at offset 150 of a book and the media type at 152.
                   put(f, books + 150, test::le16(6));
                   put(f, 3 * books + 152, test::le16(4));
               },
               {"item 1: Genre holds list position 6, outside its list (-1 for none, 0 to 5)",
                "item 3: Media Type holds list position 4, outside its list (-1 for none, 0 to 3)"},
               "4 items checked, 2 problems"},
        Damage{"NulAmongText",
               Kind::Music,
               [](ByteVector& f) {
                   // Songs start at offset 150 with 50 bytes each, so index 2 is song 3 and the
                   // NUL is its fourth byte.
                   f[music + 150 + 2 * 50 + 3] = 0; // item 1, song 3: "" becomes "   \0  ..."
                   // Hits the second byte of the artist, with letters on both sides of the NUL.
                   f[3 * music + 0 + 1] = 0;        // item 3's artist
                   // The loop has to clear the whole field, offsets 2284 to 2333, up to the genre
                   // at 2334. A single blank or letter left over would make it NUL bytes among
                   // text, and so a problem.
                   for (std::size_t i = 0; i < 50; ++i)
                       f[4 * music + 2284 + i] = 0; // item 4's notes all NUL: never written, fine
               },
               {"item 1: Song List 3 holds NUL bytes among its text", "item 3: Artist holds NUL bytes among its text"},
               "4 items checked, 2 problems"},
        Damage{"NulInALongDescription",
               Kind::CompParts,
               [](ByteVector& f) { f[3 * parts + 118 + 19999] = 0; },
               {"item 3: Description holds NUL bytes among its text"},
               "4 items checked, 1 problem"},
        Damage{"VideoMediaType",
               Kind::Video,
               [](ByteVector& f) { put(f, 3 * video + 602, test::le16(8)); },
               {"item 3: Media Type holds list position 8, outside its list (-1 for none, 0 to 7)"},
               "4 items checked, 1 problem"}),
    [](const auto& info) { return info.param.name; });

TEST(ToolCheck, TheWorstOutcomeOfSeveralFilesIsTheExitStatus)
{
    test::TempDir dir;
    // The two names keep the files apart, as both are of one kind and in one folder.
    const std::string clean = tooltest::writeCollection(Kind::Comics, dir.path().string(), "Clean");
    const std::string damaged = tooltest::writeCollection(Kind::Comics, dir.path().string(), "Damaged");
    ByteVector file = test::readFile(damaged);
    // One missing byte is enough to make the length disagree with the item count.
    file.resize(file.size() - 1);
    test::writeFile(damaged, file);

    EXPECT_EQ(runTool({"check", clean}, dir.path()).status, 0);
    const tooltest::Run one = runTool({"check", clean, damaged}, dir.path());
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out.substr(0, one.out.find('\n')), clean + ": 4 items checked, no problems");
    // The missing file comes after a damaged one and before a clean one, so the status shows that
    // 2 outweighs 1 and is not lowered by a later success, and the last check that the clean file
    // was still read.
    const tooltest::Run two = runTool({"check", damaged, dir.file("Gone.CKX"), clean}, dir.path());
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "zovaria-tool: " + dir.file("Gone.CKX") + ": no such file\n");
    EXPECT_NE(two.out.find(clean + ": 4 items checked, no problems\n"), std::string::npos) << two.out;
}

} // namespace
