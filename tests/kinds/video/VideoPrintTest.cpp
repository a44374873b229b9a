// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"

#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Tape;

namespace {

// Runs the video window's print and export commands against a small collection and compares the
// resulting text character by character. The tests arm the scripted dialog answers first and then
// trigger the menu action, because the action asks its questions while it runs. Print output is
// checked both as a list file and as printer pages. Export is checked as a file of quoted fields.
// The tests also look at the window afterwards, since a command has to leave it on a sensible
// item.
class VideoPrint : public test::VideoFixture
{
protected:
    std::vector<Tape> collection()
    {
        return {Tape::deleted(), Tape::written("Alien").publisher("Fox").movie(1, "Alien").movie(2, "Aliens"),
                Tape::written("Say \"cheese\"").media(1).movie(1, "Party").movie(2, "").movie(4, "Late")};
    }
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
};

TEST_F(VideoPrint, AListFileFromTheVideoWindowThenItsFirstItem)
{
    open(collection());
    click(&w(), "cmdNext"); // on item 3
    const QString list = QString::fromStdString(dir.file("Tapes.txt"));
    // Adding 32 to the answer leads to a save dialog and a text file; the plain 2 of the printer
    // test leads to page prompts instead.
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), list);
    expectListWritten(list);
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // Afterwards the window stands on the first item that is not deleted.
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(tapeLabel(), QStringLiteral("Alien"));
    // line() adds five more spaces, so the rule starts in column 11 and the heading has 40 spaces
    // before it.
    const std::string dashes = "     " + std::string(70, '-');
    const std::string heading = std::string(35, ' ') + "Movie List";
    // The deleted item gets a single remark with no details and no rule. Titles stop at the first
    // blank one: the third tape has "Late" in slot 4, but slot 2 is empty, so just "Party" is
    // listed.
    EXPECT_EQ(test::readText(list.toStdString()),
              "Zovaria V1.0.0  - Video Collection\r\n"
              "     Zovaria V1.0.0  - Video Collection Printout Page # 1\r\n" +
                  line("Record # 1 Has been deleted.") + line("Record #          :  2 of 3") +
                  line("Label Text        : Alien") + line("Publisher         : Fox") + line("Purchase Price    : 0") +
                  line("Current Price     : 0") + line("Media Type        : VideoCassette") +
                  line("Aquisition Date   : 1/1/80") + line("Notes             : ") + line("Commercial        : No") +
                  line(heading) + line("Movie 1           : Alien") + line("Movie 2           : Aliens") +
                  line(dashes) + line("Record #          :  3 of 3") + line("Label Text        : Say \"cheese\"") +
                  line("Publisher         : ") + line("Purchase Price    : 0") + line("Current Price     : 0") +
                  line("Media Type        : LaserDisc\t") + line("Aquisition Date   : 1/1/80") +
                  line("Notes             : ") + line("Commercial        : No") + line(heading) +
                  line("Movie 1           : Party") + line(dashes) + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
}

TEST_F(VideoPrint, ThePrinterGetsIndentedPageHeadersAtTheMargin)
{
    open(collection());
    script.expectPrintDialog(2);
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    // Stops the test here on a mismatch, as documents[0] below would otherwise be read out of
    // range.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 1);
    // On paper the page header loses the five-space indent it has in the list file, while the
    // lines under it keep theirs.
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Video Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][1], QStringLiteral("     Record # 1 Has been deleted."));
}

TEST_F(VideoPrint, AnEmptyCollectionPrintsNothing)
{
    open({});
    script.expectPrintDialog(std::nullopt);
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("New File"));
}

TEST_F(VideoPrint, ExportWritesOneLinePerWrittenMovieSlot)
{
    // Titles start at byte 52 of an item and take 50 bytes each, so slot 3 covers bytes 152 to
    // 201. Zero bytes mean never written, whereas blanks count as a written empty title.
    std::vector<Tape> tapes = collection();
    // Slots 3 and 5 to 10 of the third tape were never written: slots are tested one by one.
    for (int slot : {3, 5, 6, 7, 8, 9, 10})
        std::fill_n(tapes[2].bytes.begin() + 52 + 50 * (slot - 1), 50, 0);
    open(tapes);
    click(&w(), "cmdNext");
    // The unsaved note makes the window ask about changes before it exports; answering No lets the
    // export go on.
    type(&w(), "txtNotes", QStringLiteral("not written yet"));
    const std::string out = dir.file("tapes.csv");
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    std::string expected = "\"Alien\",\"Alien\"\r\n\"Alien\",\"Aliens\"\r\n";
    for (int i = 3; i <= 10; ++i)
        expected += "\"Alien\",\"\"\r\n"; // written blank by the window
    // Slot 2 holds a written blank and gets a line, the zeroed slot 3 gets none, and slot 4
    // follows. The quotes inside the label are not doubled.
    expected += "\"Say \"cheese\"\",\"Party\"\r\n\"Say \"cheese\"\",\"\"\r\n\"Say \"cheese\"\",\"Late\"\r\n";
    EXPECT_EQ(test::readText(out), expected);
    // The current item is read again.
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
    EXPECT_TRUE(w().txtNotes->text().isEmpty());
}

} // namespace
