// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComicFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Comic;

namespace {

// Drives the print, printer setup and export commands of the comic window through its menu, with
// the dialogs answered from a script, and compares the text, pages or file that come out. A test
// opens a list of items, queues the dialogs it expects, and only then triggers the menu entry. The
// listing expected by the print tests is spelled out for the same three items that serve as input,
// so collection and pageLines have to change together. The printer is replaced before each test
// and the shared spool is closed after it.
class ComicPrint : public test::ComicFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first. The new printer then starts with no documents, so a test can
        // count its own from zero.
        ComicFixture::SetUp();
        script.scriptedPrinter = ui::ScriptedPrinter{};
    }
    void TearDown() override
    {
        // The spool belongs to the shared IO object, not to the test. Closing it here also covers
        // a test that an ASSERT ended early.
        IO::get().spool.close();
        ComicFixture::TearDown();
    }
    // One item with most fields filled, one deleted and one nearly empty, so a listing has to cope
    // with all three. Prices are in ten-thousandths: 1000 prints as 0.1 and -25000 as -2.5.
    static std::vector<Comic> collection()
    {
        return {Comic::written("Action Comics #1")
                    .title("Superman")
                    .publisher("DC")
                    .date("06/1938")
                    .purchase(1000)
                    .current(-25000)
                    .artists("Shuster")
                    .heroes("Superman")
                    .bagged(1)
                    .note(1, "Grail")
                    .note(2, "Slabbed \"9.0\""),
                Comic::deleted(), Comic::written("Batman #1").boarded(1)};
    }
    // Printed lines carry a left margin of five blanks and end in CR LF, whatever the platform.
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    // Item 1 takes 17 lines: 13 fields, the Notes heading, its two notes and the dashes. Blank
    // notes get no line, so item 3 takes 15, while the deleted item takes a single line without
    // dashes. Empty fields still print their caption with the blank after the colon. The date
    // 1/1/80 of item 3 is what Comic::written puts there when no date is given.
    static std::string pageLines()
    {
        const std::string dashes(70, '-');
        return line("Record #          :  1 of 3") + line("Comic Name        : Action Comics #1") +
               line("Comic Title       : Superman") + line("Publisher         : DC") +
               line("Aquisition Date   : 06/1938") + line("Purchase Price    : 0.1") +
               line("Current Price     : -2.5") + line("Artists           : Shuster") +
               line("Hero(es)          : Superman") + line("Villain(s)        : ") + line("First Appearance  : ") +
               line("Bagged            : Yes") + line("Boarded           : No") + line(std::string(35, ' ') + "Notes") +
               line("Note  1           : Grail") + line("Note  2           : Slabbed \"9.0\"") +
               line("     " + dashes) +               //
               line("Record # 2 Has been deleted.") + //
               line("Record #          :  3 of 3") + line("Comic Name        : Batman #1") +
               line("Comic Title       : ") + line("Publisher         : ") + line("Aquisition Date   : 1/1/80") +
               line("Purchase Price    : 0") + line("Current Price     : 0") + line("Artists           : ") +
               line("Hero(es)          : ") + line("Villain(s)        : ") + line("First Appearance  : ") +
               line("Bagged            : No") + line("Boarded           : Yes") + line(std::string(35, ' ') + "Notes") +
               line("     " + dashes);
    }
};

TEST_F(ComicPrint, AListFileFromTheComicWindow)
{
    open(collection());
    click(&w(), "cmdNext"); // on the deleted item 2
    // This leaves an unsaved change on the screen, which is what makes the command ask about
    // writing it before it prints.
    typeBox(0, QStringLiteral("typed, not written"));
    const QString list = QString::fromStdString(dir.file("Shelf.txt"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    // With 2 | 32 the run goes on to ask for a file name. With 2 alone, as in the next test, it
    // asks for a page range instead.
    script.expectPrintDialog(2 | 32);
    // The filter is a property of the shared dialog object, so it is checked in the callback tied
    // to this dialog rather than after the run.
    script.expectSave(QStringLiteral("Print to FileName"), list).then([this] {
        EXPECT_EQ(IO::get().cdlMain.Filter, QStringLiteral("Text File (*.txt)|*.txt"));
    });
    expectListWritten(list);
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // The current item is read again.
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    // The typed text is gone: the answer No dropped it, and reading the item again brought back
    // the deleted marker.
    EXPECT_EQ(bookTitle(), QStringLiteral("DELETED"));
    // A list file opens with a title line that has no page number, followed by the page heading,
    // the 33 lines of the three items and one empty line.
    EXPECT_EQ(test::readText(list.toStdString()), "Zovaria V1.0.0  - Comic Collection\r\n"
                                                  "Zovaria V1.0.0  - Comic Collection Printout Page # 1\r\n" +
                                                      pageLines() + "\r\n");
    // The temporary file must not stay behind once the list is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
}

TEST_F(ComicPrint, ThePrinterGetsThePagesAskedFor)
{
    open(collection());
    click(&w(), "cmdClearData");
    typeBox(0, QStringLiteral("Being typed"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    script.expectPrintDialog(2);
    // The argument of startingPage follows the number of pages in the listing: 1 here, 3 in the
    // PDF test. The last two arguments are the answer given and the default offered.
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"), QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    // Later checks index into this page, so a wrong count has to end the test here.
    ASSERT_EQ(pages.size(), 1);
    // A printed page starts directly with its heading; the title line of the list file is absent.
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Comic Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][1], QStringLiteral("     Record #          :  1 of 3"));
    // Index 0 is the heading and item 1 fills indexes 1 to 17, so the deleted item comes at 18.
    EXPECT_EQ(pages[0][18], QStringLiteral("     Record # 2 Has been deleted."));
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    // In new-item mode the screen keeps what is being typed.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("Being typed"));
    EXPECT_TRUE(w().isVisible());
}

// The platform's printer writing a PDF file, the rest of the platform scripted.
struct PdfPlatform : ui::ScriptedUi
{
    // Dialogs and messages still come from the inherited script; only the printer is real, so the
    // file holds pages that Qt laid out.
    ui::QtPrinter pdf;
    ui::Printer& printer() override { return pdf; }
};

// Counts the page objects in the raw PDF text. The search also hits the page tree node, because
// "/Type /Page" is the beginning of "/Type /Pages"; comparing 12 characters tells them apart. A
// file with two pages and one tree node gives three hits and a result of 2.
int pdfPages(const std::string& path)
{
    const std::string pdf = test::readText(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST_F(ComicPrint, APdfFileGetsThePagesAskedFor)
{
    open(test::comicSet(12)); // 16 lines an item, 4 items to a Letter page: 3 pages
    PdfPlatform platform;
    // Both backends then report a failure through the same handler.
    platform.onFailure = script.onFailure;
    platform.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    platform.pdf.device().setOutputFileName(QString::fromStdString(dir.file("Shelf.pdf")));
    platform.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    // The backend is a local object, so the fixture's script has to be put back before this test
    // returns. Between the two calls use EXPECT, not ASSERT: an early return would leave a pointer
    // to a destroyed object.
    ui::setBackend(&platform);
    platform.expectPrintDialog(2);
    platform.expectInput(test::startingPage(3), QStringLiteral("Printer Data"), QStringLiteral("2"),
                         QStringLiteral("1"));
    // The default for the ending page is the last page, 3 of 3, as it was 1 of 1 for the short
    // listing.
    platform.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("3"),
                         QStringLiteral("3"));
    platform.expectMessage(QStringLiteral("The list was written to the PDF file \"%1\".")
                               .arg(QString::fromStdString(dir.file("Shelf.pdf"))));
    trigger(&w(), "PrintList");
    ui::setBackend(&script);
    // These expectations were queued on the local platform and not on the fixture's script, so the
    // test has to look for unused ones itself.
    for (const QString& left : platform.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    // The range includes both ends: pages 2 to 3 make two pages.
    EXPECT_EQ(pdfPages(dir.file("Shelf.pdf")), 2);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 12"));
}

TEST_F(ComicPrint, AnEmptyCollectionPrintsNothingAndSetupPrinterOnlyAsks)
{
    open({});
    script.expectPrintDialog(std::nullopt);
    // No choice comes back from the print dialog, and this message follows it.
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(script.scriptedPrinter.documents.isEmpty());
    script.expectPrintSetup(false);
    trigger(&w(), "PrinterSetup");
    // Neither command touched the collection, which is still a bare header.
    EXPECT_EQ(file(), test::comicFile({}));
}

TEST_F(ComicPrint, ExportWritesOneLinePerWrittenNote)
{
    std::vector<Comic> items = collection();
    // Note 2 never written, notes 3 and 5 written: slots are tested one by one.
    Comic gap = Comic::written("Gap").title("G").note(1, "one").note(3, "three").note(5, "five");
    // Note n starts at byte 50 + 50 * n, so these ranges are notes 2 and 4. Zero bytes mark a slot
    // as never written; a slot full of blanks counts as written and is exported.
    std::fill(gap.bytes.begin() + 150, gap.bytes.begin() + 200, 0);
    std::fill(gap.bytes.begin() + 250, gap.bytes.begin() + 300, 0);
    items.push_back(gap);
    open(items);
    // Leaves the first item, so that the label check after the export shows the window returned to
    // where it was.
    goTo(3);
    const std::string out = dir.file("export.csv");
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    // The five slots of items 1 and 3 are all exported, blank ones as an empty string, and the
    // last item gives three lines, 13 in all. The deleted item gives none.
    EXPECT_EQ(test::readText(out), "\"Action Comics #1\",\"Superman\",\"Grail\"\r\n"
                                   "\"Action Comics #1\",\"Superman\",\"Slabbed \"9.0\"\"\r\n"
                                   "\"Action Comics #1\",\"Superman\",\"\"\r\n"
                                   "\"Action Comics #1\",\"Superman\",\"\"\r\n"
                                   "\"Action Comics #1\",\"Superman\",\"\"\r\n"
                                   "\"Batman #1\",\"\",\"\"\r\n"
                                   "\"Batman #1\",\"\",\"\"\r\n"
                                   "\"Batman #1\",\"\",\"\"\r\n"
                                   "\"Batman #1\",\"\",\"\"\r\n"
                                   "\"Batman #1\",\"\",\"\"\r\n"
                                   "\"Gap\",\"G\",\"one\"\r\n"
                                   "\"Gap\",\"G\",\"three\"\r\n"
                                   "\"Gap\",\"G\",\"five\"\r\n");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));

    // A cancelled Save As writes nothing and tells nothing.
    std::filesystem::remove(out);
    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    trigger(&w(), "ExportData");
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
