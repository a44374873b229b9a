// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"

#include <filesystem>

using namespace zov;
using test::Album;
using test::ByteVector;

namespace {

// Prints and exports a small collection from the music window and compares the result character by
// character. The collection and the page lines expected from it are both written by hand, so a
// change to one needs the same change to the other.
class MusicPrint : public test::MusicFixture
{
protected:
    std::vector<ByteVector> collection()
    {
        // Item 1 has songs but no loan, item 2 is deleted and item 3 is on loan without songs, so
        // one list covers all three cases. Costs are stored in ten-thousandths: 125000 prints as
        // 12.5.
        return {Album{.artist = "Beatles",
                      .album = "Help",
                      .company = "Apple",
                      .songs = {"Help!", "Yesterday"},
                      .date = "12-24-1998",
                      .cost = 125000}
                    .bytes(),
                test::deletedMusicItem(),
                Album{.artist = "Abba",
                      .album = "Gold",
                      .hasBooklet = 1,
                      .loaned = 1,
                      .borrower = "Ann",
                      .loanedOn = "01-02-1999",
                      .bookLoaned = 1,
                      .genre = 11}
                    .bytes()};
    }
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    // The page lines of the collection above, as the list shows them.
    static std::string pageLines()
    {
        // The separator has five blanks of its own besides the margin, so the 70 dashes start
        // after ten.
        const std::string dashes(70, '-');
        // A deleted item gives a single line and no separator. The loan block appears for item 3
        // alone and keeps its padding: Ann and 47 blanks make 50 characters, a date takes 20.
        // Empty song slots are not listed, so Abba has the Song List heading with nothing under
        // it.
        return line("Record #          :  1 of 3") + line("Artist            : Beatles") +
               line("Album Title       : Help") + line("Record Company    : Apple") + line("Bar Code/ID       : ") +
               line("Aquisition Date   : 12-24-1998") + line("Aquisition Cost   : 12.5") +
               line("Current Price     : 0") + line("Media Type        : Compact Disc") + line("Notes             : ") +
               line("Has Booklet       : No") + line("Genre             : ") +
               line(std::string(35, ' ') + "Song List") + line("Song 1            : Help!") +
               line("Song 2            : Yesterday") + line("     " + dashes) + //
               line("Record # 2 Has been deleted.") +                           //
               line("Record #          :  3 of 3") + line("Artist            : Abba") +
               line("Album Title       : Gold") + line("Record Company    : ") + line("Bar Code/ID       : ") +
               line("Aquisition Date   : ") + line("Aquisition Cost   : 0") + line("Current Price     : 0") +
               line("Media Type        : Compact Disc") + line("Notes             : ") +
               line("Has Booklet       : Yes") + line("Genre             : Popular/Top 40") +
               line(std::string(31, ' ') + "Currently Loaned!") +
               line("Borrower          : Ann" + std::string(47, ' ')) +
               line("Loaned On         : 01-02-1999" + std::string(10, ' ')) +
               line("Due Back On       : " + std::string(20, ' ')) + line("Book Loaned       : Yes") +
               line(std::string(35, ' ') + "Song List") + line("     " + dashes);
    }
};

TEST_F(MusicPrint, AListFileFromTheMusicWindow)
{
    open(collection());
    click(&w(), "cmdNext"); // on item 3
    const QString list = QString::fromStdString(dir.file("Rock.txt"));
    // The window asks with 2 and the dialog answers 34. The 32 in the answer sends the list to a
    // file; the plain 2 of the next test leads to the printer.
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), list).then([this] {
        EXPECT_EQ(IO::get().cdlMain.Filter, QStringLiteral("Text File (*.txt)|*.txt"));
    });
    expectListWritten(list);
    trigger(&w(), "PrintList");
    ASSERT_EQ(script.printFlagsAsked, QList<int>{2});
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 Of 3"));
    EXPECT_EQ(artist(), QStringLiteral("Abba"));
    // The file opens with a title line that the printer page lacks; the page heading, the 36 lines
    // and a closing blank line follow.
    EXPECT_EQ(test::readText(list.toStdString()), "Zovaria V1.0.0  - Music Collection\r\n"
                                                  "Zovaria V1.0.0  - Music Collection Printout Page # 1\r\n" +
                                                      pageLines() + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
}

TEST_F(MusicPrint, ThePrinterGetsThePageRangeAskedFor)
{
    open(collection());
    script.expectPrintDialog(2);
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    // All 36 lines fit on one page, so asking for 1 to 1 already covers the whole list.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][1], QStringLiteral("     Record #          :  1 of 3"));
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(w().isVisible());
}

TEST_F(MusicPrint, AnEmptyCollectionPrintsNothing)
{
    open({});
    // The dialog still comes up for a collection without items. The message follows it, and no
    // document may reach the printer.
    script.expectPrintDialog(std::nullopt);
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(script.scriptedPrinter.documents.isEmpty());
}

TEST_F(MusicPrint, ExportWritesOneLinePerWrittenSong)
{
    std::vector<ByteVector> items = collection();
    items[0] = Album{.artist = "Say \"Hi\"", .album = "Help", .songs = {"One", "", "Three"}}.bytes();
    // Song 4 never written, songs 5 and 6 written: slots are tested one by one.
    ByteVector gap = Album{.artist = "Gap", .album = "G", .songs = {"1", "2", "3", "", "5", "6"}}.bytes();
    // Songs start at byte 150 of an item and take 50 bytes each: slot 4 is bytes 300 to 349, and
    // the next line clears slots 7 to 40, bytes 450 to 2149. Zero bytes stand for a slot never
    // written, unlike a slot of blanks.
    std::fill(gap.begin() + 150 + 3 * 50, gap.begin() + 150 + 4 * 50, 0);
    std::fill(gap.begin() + 150 + 6 * 50, gap.begin() + 150 + 40 * 50, 0);
    items.push_back(gap);
    open(items);
    const std::string out = dir.file("export.csv");
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    std::string expected = "\"Say \"Hi\"\",\"Help\",\"One\"\r\n\"Say \"Hi\"\",\"Help\",\"\"\r\n"
                           "\"Say \"Hi\"\",\"Help\",\"Three\"\r\n";
    // Blank slots count as written, so the first item fills 40 lines: three above and 37 here.
    for (int i = 4; i <= 40; ++i)
        expected += "\"Say \"Hi\"\",\"Help\",\"\"\r\n";
    for (int i = 1; i <= 40; ++i)
        expected += "\"Abba\",\"Gold\",\"\"\r\n";
    // Slot 4 is left out but 5 and 6 still come; an export that stopped at the first unwritten
    // slot would lose them. The deleted item 2 gives no line.
    for (const char* song : {"1", "2", "3", "5", "6"})
        expected += std::string("\"Gap\",\"G\",\"") + song + "\"\r\n";
    EXPECT_EQ(test::readText(out), expected);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 4"));
}

} // namespace
