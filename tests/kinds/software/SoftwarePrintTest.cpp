// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftwareFixture.h"
#include "print/IO.h"
#include "print/PrintSpool.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Package;

namespace {

// Prints and exports a small software collection and compares the result line by line with a text
// written out by hand. The collection mixes a full item, a deleted one and one with blank titles,
// and the same expected lines serve as base for both the list file and the printed page. Dialog
// answers are scripted before the menu entry is triggered, and the output is read afterwards from
// the file or the scripted printer. One test puts Qt's own printer in place of the scripted one to
// get a real PDF file.
class SoftwarePrint : public test::SoftwareFixture
{
protected:
    // The deleted item stands in the middle, so that its single line shows up between two full
    // ones.
    static std::vector<Package> collection()
    {
        // The quotes in the label are there for the export, which has to pass them on unchanged.
        Package doom = Package::written("Doom \"II\"")
                           .publisher("id")
                           .notes("boxed")
                           .purchase(20)
                           .current(-5)
                           .commercial(1)
                           .shareware(1)
                           .program(1, "DOOM2.EXE")
                           .program(2, "SETUP.EXE");
        // Slot 3 never written, slot 4 written after it.
        std::fill(doom.bytes.begin() + 160, doom.bytes.begin() + 560, 0);
        // The fill clears bytes 160 to 559, slots 3 to 10, to zeros, where Package::written had
        // put blanks. Slot 4 starts at 210 inside that range, so it has to be written after the
        // fill.
        doom.program(4, "EXTRA");
        // Media position 4 is "WORM Disk", the last entry of the list.
        return {doom, Package::deleted(), Package::written("Blank").media(4).cdRequired(1)};
    }
    // The margin of five blanks and the line end are the same for all lines of an item.
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    // The page lines of the collection above, as the list shows them.
    static std::string pageLines()
    {
        // line() puts its own margin in front as well, so the dashes start after ten blanks and
        // the heading after 40.
        const std::string separator = "     " + std::string(70, '-');
        const std::string heading = std::string(35, ' ') + "Program List";
        // "EXTRA" in slot 4 does not appear: the titles end at slot 3, which was never written.
        // The deleted item gets one line, and the item with blank titles gets the heading with
        // nothing under it.
        return line("Record #          :  1 of 3") + line("Disk Label        : Doom \"II\"") +
               line("Publisher         : id") + line("Purchase Price    : 20") + line("Current Price     : -5") +
               line("Media Type        : 3.5\" Floppy Disk") + line("Notes             : boxed") +
               line("Commercial        : Yes") + line("CD Required       : No") + line("Shareware         : Yes") +
               line(heading) + line("Program 1         : DOOM2.EXE") + line("Program 2         : SETUP.EXE") +
               line(separator) + //
               line("Record # 2 Has been deleted.") + line("Record #          :  3 of 3") +
               line("Disk Label        : Blank") + line("Publisher         : ") + line("Purchase Price    : 0") +
               line("Current Price     : 0") + line("Media Type        : WORM Disk") + line("Notes             : ") +
               line("Commercial        : No") + line("CD Required       : Yes") + line("Shareware         : No") +
               line(heading) + line(separator);
    }
};

TEST_F(SoftwarePrint, AListFileFromTheSoftwareWindowThatThenStandsOnItemOne)
{
    open(collection());
    // Starts from the last item, so that standing on item 1 afterwards is a visible change.
    goTo(3);
    const QString list = QString::fromStdString(dir.file("Games.txt"));
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), list);
    expectListWritten(list);
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // The file opens with a title line of its own, then comes the page heading, and an empty line
    // ends the page.
    EXPECT_EQ(test::readText(list.toStdString()), "Zovaria V1.0.0  - Software Collection\r\n"
                                                  "Zovaria V1.0.0  - Software Collection Printout Page # 1\r\n" +
                                                      pageLines() + "\r\n");
    // The printer.tmp in the same folder has to be gone once the list is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(diskLabel(), QStringLiteral("Doom \"II\""));
    EXPECT_EQ(shared().currentRecord, 1);
}

TEST_F(SoftwarePrint, ThePrinterGetsThePageRangeAskedFor)
{
    open(collection());
    // The setup is scripted before its menu entry is triggered, and it sets the font to 12 points;
    // the list itself is then printed in 10.
    script.expectPrintSetup(true);
    trigger(&w(), "PrintSetup");
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(script.scriptedPrinter.fontSize(), 12);
    script.expectPrintDialog(2);
    // The whole collection fits on one page, so page 1 is both the first and the last that can be
    // asked for.
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    // Stops the test here if nothing was printed, because the next line reads the first document.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Software Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][6], QStringLiteral("     Media Type        : 3.5\" Floppy Disk"));
    // The last line looked at is number 27, so the page needs at least 28.
    ASSERT_GE(pages[0].size(), 28);
    // The heading and the 14 lines of the first item come before it.
    EXPECT_EQ(pages[0][15], QStringLiteral("     Record # 2 Has been deleted."));
    EXPECT_EQ(pages[0][27], QString(10, QLatin1Char(' ')) + QString(70, QLatin1Char('-')));
    EXPECT_EQ(script.scriptedPrinter.fontSize(), 10);
    EXPECT_TRUE(w().isVisible());
}

// The platform of the tests, with Qt's own printer writing a PDF file.
struct PdfScript : ui::ScriptedUi
{
    ui::QtPrinter pdf;
    // Just the printer is replaced; the dialogs and messages still come from the script.
    ui::Printer& printer() override { return pdf; }
};

// Counts the page objects in the raw text of the PDF. "/Type /Page" is also the start of "/Type
// /Pages", the entry for the page tree, so twelve characters are compared at each find and those
// are left out.
int pdfPages(const std::string& path)
{
    const std::string pdf = test::readText(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// Works out the expected number of pages from the printable height instead of fixing it, because
// that height depends on the printer.
TEST_F(SoftwarePrint, APdfFileThroughQtsPrinter)
{
    std::vector<Package> many;
    for (int i = 1; i <= 12; ++i)
        many.push_back(Package::written("Disk " + std::to_string(i)).program(1, "A").program(2, "B"));
    open(many);
    PdfScript pdf;
    // This script is separate from the fixture's, so its failures have to be reported to the test
    // here.
    pdf.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    pdf.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    pdf.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    pdf.pdf.device().setOutputFileName(QString::fromStdString(dir.file("Games.pdf")));
    // Items of 15 entries never split over pages; the page comes from the printer.
    pdf.pdf.setFontSize(10);
    const int perPage = PrintSpool::linesPerPageFor(pdf.pdf.printableHeight(), 10) / 15;
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(perPage, 1);
    // Rounds up: with 5 items to a page, (12 + 4) / 5 gives 3 pages, the last one partly filled.
    const int pages = (12 + perPage - 1) / perPage;
    ASSERT_GT(pages, 1);
    // Comes after the last ASSERT, so no early return can leave the program with a pointer to this
    // local object.
    ui::setBackend(&pdf);
    pdf.expectPrintDialog(2);
    pdf.expectInput(test::startingPage(pages), QStringLiteral("Printer Data"), QStringLiteral("1"));
    pdf.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QString::number(pages),
                    QString::number(pages));
    // The file is named: a PDF printer gives no sign of its own.
    pdf.expectMessage(QStringLiteral("The list was written to the PDF file \"%1\".")
                          .arg(QString::fromStdString(dir.file("Games.pdf"))));
    trigger(&w(), "PrintList");
    // Has to happen before pdf goes out of scope, and gives the fixture its own script back.
    ui::setBackend(&script);
    for (const QString& left : pdf.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    EXPECT_EQ(test::readText(dir.file("Games.pdf")).substr(0, 5), "%PDF-");
    // Ties the file to the calculation: the page count announced in the dialog is the one found in
    // the PDF.
    EXPECT_EQ(pdfPages(dir.file("Games.pdf")), pages);
    EXPECT_TRUE(w().isVisible());
}

// The message comes up although the print dialog gets no answer, and the window stays open on its
// empty collection.
TEST_F(SoftwarePrint, AnEmptyCollectionPrintsNothing)
{
    open({});
    script.expectPrintDialog(std::nullopt);
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(script.scriptedPrinter.documents.isEmpty());
    EXPECT_EQ(label(), QStringLiteral("New File"));
}

TEST_F(SoftwarePrint, ExportWritesOneLinePerWrittenProgramWithQuotesUnchanged)
{
    open(collection());
    // Unlike the list, the export has to leave the window on the item where it stood.
    goTo(3);
    const std::string out = dir.file("games.csv");
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    // The inner quotes are not doubled. Slot 3, zeros, gives no line, yet slot 4 after it does;
    // the list would have stopped there. The deleted item is left out altogether.
    std::string expected = "\"Doom \"II\"\",\"DOOM2.EXE\"\r\n\"Doom \"II\"\",\"SETUP.EXE\"\r\n"
                           "\"Doom \"II\"\",\"EXTRA\"\r\n";
    // The titles of this item are blanks, not zeros, so they count as written and give ten lines
    // with an empty title.
    for (int i = 1; i <= 10; ++i)
        expected += "\"Blank\",\"\"\r\n";
    EXPECT_EQ(test::readText(out), expected);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));

    // Cancelled: nothing is written and nothing is said.
    std::filesystem::remove(out);
    // The file of the first export was removed above, so finding one now would mean that the
    // cancelled export had written it.
    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    trigger(&w(), "ExportData");
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
