// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintSpool.h"

#include "print/PrintOutput.h"
#include "support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zov;

namespace {

// Length in bytes of one page record. Each page takes a whole record however little text it has,
// so page k begins at (k - 1) * P and 151 pages make a file of 833520 bytes.
constexpr std::size_t P = 5520;

// A page record as it must stand in the spool file.
std::string record(const std::string& text)
{
    std::string r = text;
    // Pads with blanks to the record length. resize would also cut a longer text, so an expected
    // page has to stay within P characters.
    r.resize(P, ' ');
    return r;
}

// The spool keeps its pages in printer.tmp in the working directory, so each test moves into a
// temporary folder and starts from a reset spool with a header in entry 0.
class Spool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the move, because TearDown has to leave the temporary folder before dir is
        // destroyed.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        ASSERT_TRUE(spool.reset(lines, count));
        // Set after the reset, which empties entry 0 along with the others.
        lines[0] = "HDR";
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    // One item of the given entries; H 90 and F 10 give four lines a page.
    void add(std::initializer_list<std::string> entries, int mode = PrintToPrinter, double height = 90)
    {
        // Entries are filled from 1 because entry 0 holds the header; n ends as the number of
        // entries handed to the spool.
        int n = 0;
        for (const std::string& e : entries)
            lines[static_cast<std::size_t>(++n)] = e;
        ASSERT_TRUE(spool.add(lines, n, mode, height, 10));
    }
    std::string spoolFile() { return test::readText(dir.file("printer.tmp")); }
    int pages()
    {
        // Starts at -1 so that a query that sets nothing cannot pass for zero pages. The tests
        // read the spool file after this call, when the page still in progress has its record too.
        int n = -1;
        EXPECT_TRUE(spool.query(n));
        return n;
    }

    test::TempDir dir;
    PrintSpool spool;
    PrintLines lines;
    // Not zero, so that the reset has something to clear.
    int count = 7;

private:
    std::filesystem::path old_;
};

TEST(SpoolLayout, LinesPerPageFollowsTheHeightAndTheFontSize)
{
    struct Case
    {
        double height, font;
        // The result is not held at zero: a height of 20 at size 10 gives -3. At the upper end it
        // is held at 32767, the largest signed 16-bit number.
        int lines;
    } cases[] = {{756, 10, 70}, {756, 12, 57}, {756, 9, 80},   {756, 10.5, 67},
                 {90, 10, 4},   {20, 10, -3},  {1e9, 1, 32767}};
    for (const Case& c : cases)
        EXPECT_EQ(PrintSpool::linesPerPageFor(c.height, c.font), c.lines) << c.height << " / " << c.font;
}

TEST_F(Spool, ResetDeletesTheOldSpoolAndEmptiesEveryEntry)
{
    test::writeText(dir.file("printer.tmp"), "old pages");
    for (std::string& l : lines)
        l = "x";
    count = 5;
    ASSERT_TRUE(spool.reset(lines, count));
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
    EXPECT_EQ(count, 0);
    for (const std::string& l : lines)
        EXPECT_TRUE(l.empty());
    EXPECT_EQ(spool.pageNumber(), 0);
    EXPECT_EQ(pages(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp"))); // nothing spooled, nothing written
}

TEST_F(Spool, AnItemThatFillsThePageExactlyStartsTheNextPageWithItsHeader)
{
    // Two lines and two more make the four of a page. The second add therefore opens page 2 at
    // once, with its header in the text but not in the line count. From page 2 on the header is
    // indented by five blanks.
    add({"a1", "a2"});
    EXPECT_EQ(spool.pageLines(), 2);
    add({"b1", "b2"});
    EXPECT_EQ(spool.pageNumber(), 2);
    EXPECT_EQ(spool.pageLines(), 0);
    EXPECT_EQ(spool.pageText(), "     HDR 2\r\n");
    // Entries are emptied as they are taken; entry 0 stays.
    EXPECT_TRUE(lines[1].empty() && lines[2].empty());
    EXPECT_EQ(lines[0], "HDR");
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(spoolFile(), record("HDR 1\r\n     a1\r\n     a2\r\n     b1\r\n     b2\r\n") + record("     HDR 2\r\n"));
}

TEST_F(Spool, InFileModeOnlyPageOneHasAHeaderAndAFullLastPageLeavesABlankOne)
{
    // With four lines a page, 3 + 2 is too many, so the b item moves to page 2 whole. There 2 + 2
    // fills the page, and the page opened after it has no header in this mode, which leaves a
    // record of blanks.
    add({"a1", "a2", "a3"}, PrintToFile);
    add({"b1", "b2"}, PrintToFile); // does not fit: a new page
    add({"c1", "c2"}, PrintToFile); // fills it exactly
    EXPECT_EQ(pages(), 3);
    EXPECT_EQ(spoolFile(), record("HDR 1\r\n     a1\r\n     a2\r\n     a3\r\n") +
                               record("     b1\r\n     b2\r\n     c1\r\n"
                                      "     c2\r\n") +
                               record(""));
}

TEST_F(Spool, EmptyEntriesPrintNothingButCountAsLines)
{
    // Seven texts and three empty entries: ten lines are counted against the 70 of this page, but
    // seven are printed, with no gap where the empty ones stood.
    add({"1", "", "3", "", "5", "6", "", "8", "9", "10"}, PrintToPrinter, 756);
    EXPECT_EQ(spool.pageLines(), 10);
    EXPECT_EQ(spool.pageText(), "HDR 1\r\n     1\r\n     3\r\n     5\r\n     6\r\n     8\r\n     9\r\n     10\r\n");

    // Four lines a page: one text and three empty entries fill it.
    ASSERT_TRUE(spool.reset(lines, count));
    // The reset has emptied the header as well; without this line the pages below would lack it.
    lines[0] = "HDR";
    add({"x", "", "", ""});
    EXPECT_EQ(spool.pageNumber(), 2);
    EXPECT_EQ(spool.pageLines(), 0);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(spoolFile(), record("HDR 1\r\n     x\r\n") + record("     HDR 2\r\n"));
}

TEST_F(Spool, AnItemLongerThanAPageRunsOnOverThePagesItNeeds)
{
    // Six lines at four a page: four fill page 1 and two go under the header of page 2. The next
    // two one-line items bring page 2 to four lines, so the item of eight begins on a fresh page
    // 3, fills pages 3 and 4 and leaves page 5 with its header alone.
    add({"1", "2", "3", "4", "5", "6"}); // starts on the empty page 1
    EXPECT_EQ(spool.pageNumber(), 2);
    EXPECT_EQ(spool.pageLines(), 2);
    add({"next"}); // fits under the end of it
    add({"a"});
    add({"1", "2", "3", "4", "5", "6", "7", "8"}); // starts a page of its own and fills two exactly
    EXPECT_EQ(spool.pageLines(), 0);
    EXPECT_EQ(pages(), 5);
    EXPECT_EQ(spoolFile(), record("HDR 1\r\n     1\r\n     2\r\n     3\r\n     4\r\n") +
                               record("     HDR 2\r\n     5\r\n     6\r\n     next\r\n     a\r\n") +
                               record("     HDR 3\r\n     1\r\n     2\r\n     3\r\n     4\r\n") +
                               record("     HDR 4\r\n     5\r\n     6\r\n     7\r\n     8\r\n") +
                               record("     HDR 5\r\n"));
}

TEST_F(Spool, TextBeyondAPageRecordGoesOnTheNextPage)
{
    // Such a line takes 3007 characters with its indent and line end. After the 7 of the first
    // header, two of them would need 6021, more than the 5520 of a record, although the page has
    // room for 70 lines.
    const std::string wide(3000, 'w');
    // Two such lines fill more than a record: the item runs on to page 2...
    add({wide, wide, "kept"}, PrintToPrinter, 756);
    // ...and one that fits an empty record but not what is left starts page 3.
    add({wide}, PrintToPrinter, 756);
    // The mode may change between items: this one joins page 3 under the header that is already
    // there.
    add({"x"}, PrintToFile, 756);
    ASSERT_EQ(pages(), 3);
    EXPECT_EQ(spoolFile(), record("HDR 1\r\n     " + wide + "\r\n") +
                               record("     HDR 2\r\n     " + wide + "\r\n     kept\r\n") +
                               record("     HDR 3\r\n     " + wide + "\r\n     x\r\n"));
}

// A UTF-8 line wider than a record is cut before the character that would
// cross its end, never inside it; the blanks pad what is left.
TEST_F(Spool, AUtf8PageRecordEndsWithAWholeCharacter)
{
    lines.encoding = TextEncoding::Utf8;
    const std::string han = "\xE5\x9D\x82"; // 3 bytes
    std::string wide;
    for (int i = 0; i < 2000; ++i)
        wide += han;
    add({wide}, PrintToFile, 756);
    ASSERT_EQ(pages(), 1);
    const std::string page = spoolFile();
    ASSERT_EQ(page.size(), P);
    // "HDR 1\r\n" and the indent take 12 bytes: 1836 characters fill 5508, the next would end at 5511.
    const std::size_t kept = 1836 * han.size();
    EXPECT_EQ(page.substr(0, 12 + kept), "HDR 1\r\n     " + wide.substr(0, kept));
    EXPECT_EQ(page.substr(12 + kept), std::string(P - 12 - kept, ' '));
}

TEST_F(Spool, EveryPageReachesItsRecord)
{
    // One line a page: each item completes a page of its own.
    for (int k = 1; k <= 150; ++k)
        add({"item " + std::to_string(k)}, PrintToPrinter, 60);
    // The item that completes page 150 opens page 151, which holds a header and no item.
    ASSERT_EQ(pages(), 151);
    const std::string file = spoolFile();
    // Must hold before the records are cut out below, since substr throws when its start lies past
    // the end.
    ASSERT_EQ(file.size(), 151 * P);
    for (int k : {1, 2, 64, 65, 100, 150})
        EXPECT_EQ(file.substr((k - 1) * P, P), record((k == 1 ? "" : "     ") + ("HDR " + std::to_string(k)) +
                                                      "\r\n     item " + std::to_string(k) + "\r\n"))
            << k;
    EXPECT_EQ(file.substr(150 * P), record("     HDR 151\r\n"));
}

TEST_F(Spool, TrailingSpacesOfAnEntryStayButBlanksBeforeTheNextOneGo)
{
    // The two blanks at the end of the first entry stay before its line end, and the second line
    // has just the usual indent of five.
    add({"Borrower  ", "next"}, PrintToPrinter, 756);
    EXPECT_EQ(spool.pageText(), "HDR 1\r\n     Borrower  \r\n     next\r\n");
}

TEST_F(Spool, AFolderThatCannotHoldTheSpoolIsReported)
{
    // std::filesystem::remove deletes an empty folder without complaint, so the reset has to tell
    // a folder from a file to give this message.
    std::filesystem::create_directory(dir.file("printer.tmp"));
    int n = 0;
    const Status s = spool.reset(lines, n);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot delete \"" + dir.file("printer.tmp") + "\": it is a folder, not a file.");

    // The working directory vanished under the printout.
    std::filesystem::create_directory(dir.file("gone"));
    std::filesystem::current_path(dir.file("gone"));
    // The process now stands in a folder that no longer exists, where no file can be created.
    // TearDown can still leave it, because old_ is an absolute path.
    std::filesystem::remove(dir.file("gone"));
    lines[1] = "a";
    // Called directly because the helper asserts success. One line is far from filling the page,
    // yet the failure has to come from this call and not wait for a full page.
    const Status add = spool.add(lines, 1, PrintToPrinter, 756, 10);
    ASSERT_FALSE(add);
    EXPECT_NE(add.message().find("printer.tmp"), std::string::npos) << add.message();
}

TEST_F(Spool, AFontSizeOfZeroCannotBeLaidOut)
{
    // The same line is laid out at size 10 elsewhere; here the size alone has to make the add
    // fail.
    lines[1] = "a";
    EXPECT_FALSE(spool.add(lines, 1, PrintToPrinter, 756, 0));
}

} // namespace
