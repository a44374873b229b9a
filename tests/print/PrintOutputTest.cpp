// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintOutput.h"

#include "print/PrintSpool.h"
#include "print/SpoolReader.h"
#include "print/StoredText.h"
#include "support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;

namespace {

// Checks how spooled pages become a list file and how page numbers, ranges and texts are worked
// out, without any window. The fixture makes a temporary folder the working directory, because the
// spool writes printer.tmp there and writeListFile and SpoolReader look for it there. Tests that
// need pages call spoolTwoPages() first; one leaves it out at the start to see a missing spool
// reported. The tests outside the fixture call functions that need no files.
class ListFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered before the change, so TearDown can lead the process back and later tests do
        // not run in this folder.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    // Two pages in file mode: page 1 with its header and two lines, page 2 with one.
    void spoolTwoPages()
    {
        PrintLines lines;
        int n = 0;
        // A failed ASSERT leaves only this helper, not the test that called it, though the test is
        // still marked as failed.
        ASSERT_TRUE(spool.reset(lines, n));
        // The text ends at the number sign; the spool adds the page number.
        lines[0] = "Zovaria V1.0.0  - Music Collection Printout Page #";
        lines[1] = "one";
        lines[2] = "two  ";
        ASSERT_TRUE(spool.add(lines, 2, PrintToFile, 90, 10));
        lines[1] = "three";
        lines[2] = "";
        lines[3] = "";
        // The batch begins page 2 instead of being split. Its two empty lines count towards the
        // space but leave no text, and in file mode page 2 gets no header.
        ASSERT_TRUE(spool.add(lines, 3, PrintToFile, 90, 10));
        ASSERT_TRUE(spool.query(n));
        ASSERT_EQ(n, 2);
    }
    std::vector<std::string> folder() { return test::namesIn(dir.path()); }

    test::TempDir dir;
    PrintSpool spool;

private:
    std::filesystem::path old_;
};

TEST_F(ListFile, TitleThenEveryPageWithoutItsBlanksAndAnEmptyLineAfterEach)
{
    spoolTwoPages();
    // Longer than the new list, so a file written over without being cut would keep its old tail.
    test::writeText(dir.file("list.txt"), "an older list that is longer than the new one......................");
    std::vector<int> told;
    // The callback gets the page numbers in order, from 1, and returns a Status; a default one
    // lets the writing go on.
    ASSERT_TRUE(writeListFile(dir.file("list.txt"), "Zovaria V1.0.0  - Music Collection", 2, [&told](int p) {
        told.push_back(p);
        return zov::Status();
    }));
    // The blanks after two are kept, since a line end follows them. Only the blanks that fill up a
    // page's record are dropped.
    EXPECT_EQ(test::readText(dir.file("list.txt")), "Zovaria V1.0.0  - Music Collection\r\n"
                                                    "Zovaria V1.0.0  - Music Collection Printout Page # 1\r\n"
                                                    "     one\r\n"
                                                    "     two  \r\n"
                                                    "\r\n"
                                                    "     three\r\n"
                                                    "\r\n");
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    // No temporary file stays beside the list, and the spool is left for its owner to remove.
    EXPECT_EQ(folder(), (std::vector<std::string>{"list.txt", "printer.tmp"}));
}

// The spool's own text lengths give the same file; a record that no longer
// bears its length out (written over, cut short) is searched for its end.
TEST_F(ListFile, TheSpoolsTextLengthsGiveTheSameFileAndAChangedRecordIsSearched)
{
    spoolTwoPages();
    const std::vector<std::uint16_t> lengths(spool.textLengths().begin(), spool.textLengths().end());
    // "Zovaria ... Page # 1\r\n", "     one\r\n", "     two  \r\n"; then "     three\r\n".
    EXPECT_EQ(lengths, (std::vector<std::uint16_t>{54 + 10 + 12, 12}));
    // Writes the list with the given lengths. With none given, the end of the text is searched for
    // in each record, which is the result to compare with.
    auto list = [&](std::span<const std::uint16_t> given) {
        EXPECT_TRUE(writeListFile(dir.file("list.txt"), "T", 2, {}, given));
        return test::readText(dir.file("list.txt"));
    };
    const std::string whole = "T\r\n"
                              "Zovaria V1.0.0  - Music Collection Printout Page # 1\r\n     one\r\n     two  \r\n\r\n"
                              "     three\r\n\r\n";
    EXPECT_EQ(list(lengths), whole);

    std::string spooled = test::readText(dir.file("printer.tmp"));
    // Page 2 begins at pageBytes and its text is 12 bytes long, so the plus signs land just behind
    // it. The length 12 no longer tells the end, and trusting it would lose them.
    spooled.replace(PrintSpool::pageBytes + 12, 3, "+++");
    test::writeText(dir.file("printer.tmp"), spooled);
    EXPECT_EQ(list(lengths), list({}));
    EXPECT_NE(list({}).find("\r\n+++"), std::string::npos);
    spooled.replace(PrintSpool::pageBytes + 12, 3, "   ");
    // Cuts page 2 after 100 of its bytes. The text and its length still agree, but the missing
    // rest reads as NUL, which is not a blank and therefore stays in the list.
    test::writeText(dir.file("printer.tmp"), spooled.substr(0, PrintSpool::pageBytes + 100));
    EXPECT_EQ(list(lengths), list({}));
    EXPECT_NE(list({}), whole); // the cut record ends in NUL bytes
}

TEST_F(ListFile, AFailureLeavesAnEarlierFileAsItWasAndNothingHalfWritten)
{
    test::writeText(dir.file("list.txt"), "keep me");
    // No spool file to read.
    Status s = writeListFile(dir.file("list.txt"), "T", 1);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "The print spool file \"" + dir.file("printer.tmp") + "\" does not exist.");
    EXPECT_EQ(test::readText(dir.file("list.txt")), "keep me");
    EXPECT_EQ(folder(), std::vector<std::string>{"list.txt"});

    spoolTwoPages();
    s = writeListFile(dir.file("no/such/folder/list.txt"), "T", 2);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.file("no/such/folder/list.txt") + "\": the folder does not exist.");
    // The target is the test folder itself, which exists but cannot be replaced by a file.
    s = writeListFile(dir.path().string(), "T", 2);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.path().string() + "\": it is a folder, not a file.");
}

TEST_F(ListFile, PagesBeyondTheSpoolReadAsNul)
{
    spoolTwoPages();
    SpoolReader reader;
    ASSERT_TRUE(reader.open());
    std::string_view record;
    ASSERT_TRUE(reader.read(2, record));
    EXPECT_TRUE(SpoolReader::holdsText(record));
    EXPECT_EQ(paperText(record), "three\r\n");
    // Pages count from 1, so 0 lies before the spool and 3 just behind it. Reading them succeeds
    // and gives NUL bytes; holdsText() tells such a record from a real page.
    for (int p : {0, 3, 32767}) {
        ASSERT_TRUE(reader.read(p, record));
        EXPECT_EQ(record, std::string(PrintSpool::pageBytes, '\0')) << p;
        EXPECT_FALSE(SpoolReader::holdsText(record));
    }
}

TEST(PrintOutput, TheProposedListFileNameIsCutAfterTheFirstDot)
{
    EXPECT_EQ(proposedListFileName("/home/ann/Rock.MKX"), "/home/ann/Rock.txt");
    EXPECT_EQ(proposedListFileName("/home/ann/Rock.tar.MKX"), "/home/ann/Rock.txt");
    // The first dot is looked for in the whole path, so one in a folder's name cuts there. Without
    // a dot the name stays as it is.
    EXPECT_EQ(proposedListFileName("/home/ann.b/Rock.MKX"), "/home/ann.txt");
    EXPECT_EQ(proposedListFileName("/home/ann/Rock"), "/home/ann/Rock");
    EXPECT_EQ(proposedListFileName(""), "");
}

TEST(PrintOutput, PageAnswers)
{
    // The number at the start counts and the rest is ignored; no number gives 0. Halves go to the
    // even neighbour, 2.5 to 2 and 3.5 to 4, and the result is held within -32768 to 32767.
    struct Case
    {
        const char* answer;
        int page;
    } cases[] = {{"1", 1},         {"", 0},          {"  12 ", 12},     {"2.5", 2},       {"3.5", 4},
                 {"7 pages", 7},   {"abc", 0},       {"-3", -3},        {"99999", 32767}, {"-99999", -32768},
                 {"1e400", 32767}, {"32767", 32767}, {"32767.5", 32767}};
    for (const Case& c : cases)
        EXPECT_EQ(pageAnswer(c.answer), c.page) << '"' << c.answer << '"';
}

TEST(PrintOutput, ThePrintingCountIsTheTotalOnlyWhenTheRangeEndsAtTheLastPage)
{
    // Only the start is raised to 1; the end stays as given, even beyond the last page. The count
    // is end - first + 1, so 2 to 20 gives 19, unless the end is the last page: 3 to 9 of 9 shows
    // 9, not 7.
    struct Case
    {
        int start, end, pages;
        int first, shown;
    } cases[] = {{3, 5, 9, 3, 3}, {3, 9, 9, 3, 9},  {1, 9, 9, 1, 9},
                 {0, 4, 9, 1, 4}, {-7, 9, 9, 1, 9}, {2, 20, 9, 2, 19}};
    for (const Case& c : cases) {
        const PageRange r = printerRange(c.start, c.end, c.pages);
        EXPECT_EQ(r.first, c.first) << c.start << "-" << c.end;
        EXPECT_EQ(r.last, c.end);
        EXPECT_EQ(r.shownCount, c.shown) << c.start << "-" << c.end;
    }
}

TEST(PrintOutput, ProgressTexts)
{
    EXPECT_EQ(generatingPageText(3), "Generating page 3...");
    EXPECT_EQ(writingPageText(1, 9), "Printing 1 of 9 to file...");
    // Page and count need not fit together: in the range 3 to 5 of 9 the count is 3, so its second
    // page reads 4 of 3.
    EXPECT_EQ(printingPageText(4, 3), "Printing Page 4 of 3...");
}

TEST(PrintOutput, PaperTextLosesItsBlanksAtBothEnds)
{
    // Only the blanks at the very start and end go; the second line keeps its indent and the last
    // line its line end.
    EXPECT_EQ(paperText("     Zovaria V1.0.0  - Page # 2\r\n     line\r\n        "),
              "Zovaria V1.0.0  - Page # 2\r\n     line\r\n");
    EXPECT_EQ(paperText(std::string(5520, ' ')), "");
    EXPECT_EQ(withoutTrailingSpaces("ab" + std::string(17, ' ')), "ab");
    EXPECT_EQ(withoutTrailingSpaces("  a b    c"), "  a b    c");
    // Long runs of blanks, with the last other character on either side of
    // the blocks they are skipped in.
    for (const std::size_t size : {1023u, 1024u, 1025u, 2049u, 5520u, 20000u}) {
        // For the shortest texts some of these differences fall below zero and wrap round to huge
        // values, which the next check leaves out.
        for (const std::size_t last :
             {std::size_t{0}, size / 2, size - 1025, size - 1024, size - 1023, size - 33, size - 32, size - 1}) {
            if (last >= size) // below the start of a short text
                continue;
            std::string text(size, ' ');
            // A NUL is not a blank, so the search must stop at it and keep it: with size 1024 and
            // last 991, 992 characters remain.
            text[last] = '\0';
            EXPECT_EQ(withoutTrailingSpaces(text).size(), last + 1) << size << " " << last;
        }
        EXPECT_EQ(withoutTrailingSpaces(std::string(size, ' ')), "") << size;
    }
}

} // namespace
