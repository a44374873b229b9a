// SPDX-License-Identifier: GPL-3.0-or-later
#include "Albums.h"
#include "kinds/music/MusicExport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zov;
using test::ByteVector;

namespace {

// Checks the export of collections to files of quoted fields, from whole albums down to the text
// encoding of one field. The fixture's tests write a collection, export it with an item count and
// read the result back, together with the folder's contents and the error messages. The last test
// uses the writer directly, because it needs control over the style and encoding. The helper here
// builds one album from slot and title pairs, so slots can be left out on purpose.
test::Album album(const std::string& artist, const std::string& title,
                  const std::vector<std::pair<int, std::string>>& songs)
{
    test::Album a;
    a.artist(artist).title(title);
    for (const auto& [slot, song] : songs)
        a.song(slot, song);
    return a;
}

class Export : public ::testing::Test
{
protected:
    void writeCollection(const std::vector<test::Album>& items) { test::writeCollection(collection, items); }
    // Lists the names in the directory, which lets a test notice a temporary file left behind.
    std::vector<std::string> folder() { return test::namesIn(dir.path()); }

    // Must stay the first member: the two paths below are built from it, and C++ initialises
    // members in the order they are declared.
    test::TempDir dir;
    std::string collection = dir.file("Rock.MKX");
    std::string out = dir.file("rock.csv");
};

TEST_F(Export, OneLinePerWrittenSlotWithQuotesLeftAsTheyAre)
{
    // The first album has an empty title in slot 3, which gets a line, and nothing in slot 4,
    // which gets none. The deleted album and the one without songs add no lines, and slot 40 shows
    // that gaps do not end the search.
    writeCollection({
        album("The \"Band\"", "Stage", {{1, "Stage Fright"}, {2, "Time to Kill"}, {3, ""}, {5, "Daniel"}, {6, "All"}}),
        test::Album().deleted(),
        album("Nobody", "Silence", {}),
        album("X", "Y", {{40, "Last"}}),
    });
    ASSERT_TRUE(exportCollection(collection, 4, music::exportKind(), out));
    EXPECT_EQ(test::readText(out), "\"The \"Band\"\",\"Stage\",\"Stage Fright\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"Time to Kill\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"Daniel\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"All\"\r\n"
                                   "\"X\",\"Y\",\"Last\"\r\n");
    // Items are those the window counts, not what the file holds.
    ASSERT_TRUE(exportCollection(collection, 1, music::exportKind(), out));
    // With a count of 1, just the first album's five written slots are exported, although the file
    // holds four items.
    const std::string first = test::readText(out);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5);
    EXPECT_EQ(folder(), (std::vector<std::string>{"Rock.MKX", "rock.csv"}));
}

TEST_F(Export, AnEmptyCollectionGivesAnEmptyFile)
{
    writeCollection({});
    // The old text has to disappear: an export without lines replaces the file with an empty one
    // and does not skip the write.
    test::writeText(out, "old");
    ASSERT_TRUE(exportCollection(collection, 0, music::exportKind(), out));
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(test::readText(out), "");
}

TEST_F(Export, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    namespace fs = std::filesystem;
    writeCollection({album("A", "B", {{1, "C"}})});
    test::writeText(out, "old");
    // This is mode 0640, which differs from the 0644 expected of a new file below, so a
    // replacement that took default permissions would be noticed.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(exportCollection(collection, 1, music::exportKind(), out));
    EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // umask() returns the previous mask, which is put back afterwards because it applies to the
    // whole process. A new file gets 0666 without the bits in 022, which is 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(exportCollection(collection, 1, music::exportKind(), dir.file("new.csv")));
    ::umask(mask);
    EXPECT_EQ(static_cast<int>(fs::status(dir.file("new.csv")).permissions()), 0644);
}

TEST_F(Export, FailuresNameTheFileAndLeaveNothingHalfWritten)
{
    writeCollection({album("A", "B", {{1, "C"}})});
    test::writeText(out, "old export");

    // The missing collection must be noticed before the target is touched, so the old export
    // survives and no extra file appears.
    Status s = exportCollection(dir.file("Jazz.MKX"), 1, music::exportKind(), out);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "The collection file \"" + dir.file("Jazz.MKX") + "\" does not exist.");
    EXPECT_EQ(test::readText(out), "old export");
    EXPECT_EQ(folder(), (std::vector<std::string>{"Rock.MKX", "rock.csv"}));

    s = exportCollection(collection, 1, music::exportKind(), dir.file("none/rock.csv"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.file("none/rock.csv") + "\": the folder does not exist.");
    // The target is the directory itself, which has to be reported as a folder and not as a
    // general failure.
    s = exportCollection(collection, 1, music::exportKind(), dir.path().string());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.path().string() + "\": it is a folder, not a file.");

    // Linux offers this device, where each write fails for lack of space. The skip comes last, so
    // the checks above run on systems without it.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    s = exportCollection(collection, 1, music::exportKind(), "/dev/full");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot write \"/dev/full\": the disk is full.");
}

} // namespace

namespace {

// With a header row the export is UTF-8: a Unicode collection's characters
// go out as stored, a byte of one that starts no character (another
// program's Windows-1252) as its character, a Windows-1252 collection's
// bytes as theirs; quotes doubled either way.
TEST(ExportWriterText, Utf8StyleReadsTheCollectionsEncoding)
{
    // The literals are split before "d" because a hex escape takes in all hex digits that follow,
    // and d is one. In Windows-1252 the byte E9 is U+00E9, written C3 A9, and 80 is the euro sign,
    // written E2 82 AC. Byte 81 has no character there and goes out as U+0081, written C2 81.
    struct
    {
        TextEncoding encoding;
        std::string stored;
        std::string written;
    } cases[] = {
        {TextEncoding::Utf8,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE5\x9D\x82 \xF0\x9F\x8E\xB5 \"x\"",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE5\x9D\x82 \xF0\x9F\x8E\xB5 \"\"x\"\""},
        {TextEncoding::Utf8, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {TextEncoding::Utf8, "\xE5\x9D", "\xC3\xA5\xC2\x9D"}, // a character cut short is two bytes
        {TextEncoding::Windows1252, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {TextEncoding::Windows1252, "\xC5\x81", "\xC3\x85\xC2\x81"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        // Each case gets a new writer, so no style or encoding carries over from the one before.
        ExportWriter out;
        ASSERT_TRUE(out.create(dir.file("a.csv")));
        out.setStyle(ExportStyle::Rfc4180Utf8);
        out.setEncoding(c.encoding);
        // The second field holds three blanks and is expected as an empty pair of quotes, so
        // trailing blanks are removed in this style too.
        ASSERT_TRUE(out.line({ExportField{c.stored}, ExportField{"   "}}));
        // The file is read back only after commit() has reported success.
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(test::readText(dir.file("a.csv")), "\"" + c.written + "\",\"\"\r\n") << c.stored;
    }
}

} // namespace
