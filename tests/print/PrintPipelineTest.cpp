// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFixture.h"
#include "print/PrintSpool.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace zov;

namespace {

// Drives the print path from IO::PrintData through the page spool to IO::PrintOut, against a
// printer that records its documents and dialogs answered from a script. Tests first spool items,
// then queue the answers to the page range boxes, call PrintOut, and compare the recorded pages,
// the progress text and whether the spool file remains. The answers must be queued before the call
// that opens the boxes. The io object, the recording printer and the progress window are shared by
// the steps of a test, so loops clear what an earlier turn left.
class PrintPipeline : public test::PrintTest
{
protected:
    IO& io = IO::get();

    // Pages of one item each: four lines a page, items of three lines.
    void spool(int items, int mode = PrintToPrinter)
    {
        // Height 90 at font size 10 gives four lines a page. The first item leaves one line free,
        // too few for the next item's three, so item k lands on page k.
        printer().height = 90;
        PrintLines lines;
        int n = 0;
        ASSERT_TRUE(io.PrintData(lines, n, PrintReset));
        // Set after the reset, which empties every entry, the header included.
        lines[0] = "Head";
        for (int k = 1; k <= items; ++k) {
            // The entries are filled anew each turn because the spool empties them as it takes
            // them; entry 0, the header, stays.
            lines[1] = "item " + std::to_string(k);
            // An empty entry prints nothing but still counts as a line, so the item takes three
            // lines though page() lists only two of them.
            lines[2] = "";
            lines[3] = "end";
            n = 3;
            ASSERT_TRUE(io.PrintData(lines, n, mode));
            EXPECT_EQ(n, 3);
        }
        // In this mode n is an output: the number of pages spooled, no longer a count of entries.
        ASSERT_TRUE(io.PrintData(lines, n, PrintQueryPages));
        ASSERT_EQ(n, items);
    }
    // The pages the printer received, each page's lines.
    QList<QStringList> printed()
    {
        // Exactly one document is expected even when no page was printed; the check below keeps
        // first() from being called on an empty list.
        EXPECT_EQ(printer().documents.size(), 1);
        return printer().documents.isEmpty() ? QList<QStringList>() : printer().documents.first().pages;
    }
    QStringList page(int k)
    {
        // The spool indents the header from page 2 on, but the printer gets it without the indent,
        // so "Head 2" starts at the margin like "Head 1". The empty last string is what follows
        // the final line break.
        QStringList lines = {QStringLiteral("Head ") + QString::number(k),
                             QStringLiteral("     item ") + QString::number(k), QStringLiteral("     end"), QString()};
        return lines;
    }
    // Queues the starting page box, then the ending page box. A null pointer stands for a
    // cancelled box. The start is proposed as 1 and the end as proposedEnd.
    void expectRange(const char* from, const char* to, const QString& proposedEnd)
    {
        script.expectInput(test::startingPage(proposedEnd.toInt()), QStringLiteral("Printer Data"),
                           from ? std::optional<QString>(QString::fromLatin1(from)) : std::nullopt,
                           QStringLiteral("1"));
        script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"),
                           to ? std::optional<QString>(QString::fromLatin1(to)) : std::nullopt, proposedEnd);
    }
};

TEST_F(PrintPipeline, TheProgressWindowKeepsTheLatestLineAndShowsIt)
{
    frmRecDisp& w = progress();
    EXPECT_EQ(w.objectName(), QStringLiteral("frmRecDisp"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Printing Status..."));
    EXPECT_FALSE(w.isVisible());
    w.show();
    for (int k = 1; k <= 32766; ++k)
        w.writeLine(QStringLiteral("Generating page ") + QString::number(k) + QStringLiteral("..."));
    // text() is current at once, while the label may lag behind it; that is why the label is
    // polled below.
    EXPECT_EQ(w.text(), QStringLiteral("Generating page 32766..."));
    // The last line of a burst reaches the screen once the program is idle.
    QTRY_COMPARE(w.lblStatus->text(), QStringLiteral("Generating page 32766..."));
    // A screen reader reads the line shown, not a fixed name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.lblStatus)->text(QAccessible::Name), w.lblStatus->text());
    w.clear();
    EXPECT_EQ(w.text(), QString());
    EXPECT_EQ(&progressWindow(), &w);
    resetProgressWindow();
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Printing Status..."));
}

// writeLine replaces the whole text, printLine adds a line below it. On an empty window printLine
// puts no line break in front.
TEST_F(PrintPipeline, LinesPrintedBelowOneAnotherAndShownAtOnceInABurst)
{
    frmRecDisp& w = progress();
    w.show();
    w.writeLine(QStringLiteral("Reading 1 of 2..."));
    w.writeLine(QStringLiteral("Reading 2 of 2..."));
    w.printLine(QStringLiteral("Sorting 2. Please wait..."));
    EXPECT_EQ(w.text(), QStringLiteral("Reading 2 of 2...\nSorting 2. Please wait..."));
    // Within a burst the screen lags behind; showNow brings it up to date without the event loop.
    if (w.lblStatus->text() == w.text())
        GTEST_SKIP() << "the lines came further apart than the repaint interval";
    w.showNow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lblStatus->text(), w.text());
    EXPECT_TRUE(w.lblStatus->alignment() & Qt::AlignTop);
    w.writeLine(QStringLiteral("one line"));
    EXPECT_EQ(w.text(), QStringLiteral("one line"));
    w.clear();
    w.printLine(QStringLiteral("first"));
    EXPECT_EQ(w.text(), QStringLiteral("first"));
}

// The answer 2 | 1 lacks the 32 that stands for printing to a file, so the mode is kept. A
// cancelled dialog changes it to PrintCancelled.
TEST_F(PrintPipeline, OpenPrinterForThePrinterLeavesTheModeAlone)
{
    script.expectPrintDialog(2 | 1);
    int mode = PrintToPrinter;
    io.OpenPrinter(mode);
    EXPECT_EQ(mode, PrintToPrinter);
    EXPECT_EQ(script.printFlagsAsked, QList<int>{2});
    EXPECT_TRUE(io.cdlMain.CancelError);

    script.expectPrintDialog(std::nullopt);
    io.OpenPrinter(mode);
    EXPECT_EQ(mode, PrintCancelled);
}

// The cut is made at the first dot of the whole path, folders included: "a.b/Rock.MKX" becomes
// "a.txt". A path without a dot is proposed unchanged, with no extension added.
TEST_F(PrintPipeline, PrintToFileProposesTheLastNameCutAfterItsFirstDot)
{
    std::filesystem::create_directories(dir.file("a.b/lists"));
    struct Case
    {
        QString last, proposed;
    } cases[] = {{path("a.b/Rock.MKX"), path("a.txt")},
                 {path("lists/Rock.MKX"), path("lists/Rock.txt")},
                 {QStringLiteral("/tmp/NoDot"), QStringLiteral("/tmp/NoDot")}};
    // A dot in the test folder's own path would be the first one and move every expected cut.
    if (path("").contains(QLatin1Char('.')))
        GTEST_SKIP() << "the test folder has a dot in its name";
    for (const Case& c : cases) {
        io.cdlMain.FileName = c.last;
        script.fileRequests.clear();
        script.expectPrintDialog(2 | 32);
        script.expectSave(QStringLiteral("Print to FileName"), path("a.b/lists/out.txt"));
        int mode = PrintToPrinter;
        io.OpenPrinter(mode);
        EXPECT_EQ(mode, PrintToFile);
        ASSERT_EQ(script.fileRequests.size(), 1);
        EXPECT_EQ(script.fileRequests[0].fileName, c.proposed);
        EXPECT_EQ(script.fileRequests[0].filter, QStringLiteral("Text File (*.txt)|*.txt"));
        EXPECT_EQ(io.cdlMain.FileName, path("a.b/lists/out.txt"));
        // The chosen folder becomes the working directory, where the spool goes.
        EXPECT_EQ(QDir::currentPath(), path("a.b/lists"));
    }
    // Accepting the print dialog but cancelling the file name box cancels the whole printout.
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), std::nullopt);
    int mode = PrintToPrinter;
    io.OpenPrinter(mode);
    EXPECT_EQ(mode, PrintCancelled);
}

// The dialog object gets Courier New 12 even when the setup is cancelled; only an accepted setup
// passes them on to the printer.
TEST_F(PrintPipeline, PrinterSetupSetsTheFontUnlessCancelled)
{
    io.cdlMain.CancelError = true; // as a printout leaves it
    script.expectPrintSetup(false);
    printer().fontName = QStringLiteral("Arial");
    io.PrinterSetup();
    EXPECT_EQ(printer().fontName, QStringLiteral("Arial"));
    EXPECT_EQ(io.cdlMain.Flags, 64);
    EXPECT_EQ(io.cdlMain.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(io.cdlMain.FontSize, 12);

    script.expectPrintSetup(true);
    io.PrinterSetup();
    EXPECT_EQ(printer().fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(printer().size, 12);
}

TEST_F(PrintPipeline, PrintDataLaysOutForThePrinterInTenPointCourier)
{
    printer().height = 756;
    PrintLines lines;
    // Starts at a nonzero value so that the 0 below shows the reset wrote it.
    int n = 9;
    ASSERT_TRUE(io.PrintData(lines, n, PrintReset));
    EXPECT_EQ(n, 0);
    lines[0] = "H";
    lines[1] = "x";
    n = 1;
    ASSERT_TRUE(io.PrintData(lines, n, PrintToPrinter));
    EXPECT_TRUE(printer().pointsUnit);
    EXPECT_EQ(printer().fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(printer().size, 10);
    // 756 high gives 70 lines at size 10 but 57 at size 12, so this also shows that the font size
    // was set before the page was laid out.
    EXPECT_EQ(io.spool.linesPerPage(), 70);
    EXPECT_EQ(progress().text(), QStringLiteral("Generating page 1..."));
}

TEST_F(PrintPipeline, APageRangeGoesToThePrinterWithoutIndentAndTheSpoolIsDeleted)
{
    spool(5);
    expectRange("2", "4", QStringLiteral("5"));
    ASSERT_TRUE(io.PrintOut(PrintToPrinter, 5, "title"));
    EXPECT_EQ(printed(), (QList<QStringList>{page(2), page(3), page(4)}));
    EXPECT_EQ(progress().windowTitle(), QStringLiteral("Printing to Printer..."));
    // The first number is the page itself, the second the size of the range: 4 - 2 + 1 = 3.
    EXPECT_EQ(progress().text(), QStringLiteral("Printing Page 4 of 3..."));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_FALSE(spoolExists());
}

TEST_F(PrintPipeline, RangesPastTheEndBelowTheStartOrCancelled)
{
    // An end of 99999 is capped at 32767, and the count runs on past the last spooled page: 32767
    // - 2 + 1 = 32766. A start that is cancelled or below 1 becomes 1. Halves round to the even
    // number, so 2.5 to 3.5 means pages 2 to 4, of which the spool holds 2 and 3. A start above
    // the end prints nothing and shows no progress.
    struct Case
    {
        const char* from;
        const char* to;
        QList<int> pages;
        QString last;
    } cases[] = {
        {"2", "99999", {2, 3}, QStringLiteral("Printing Page 32767 of 32766...")},
        {"3", "2", {}, QString()},
        {nullptr, "2", {1, 2}, QStringLiteral("Printing Page 2 of 2...")},
        {"-5", "3", {1, 2, 3}, QStringLiteral("Printing Page 3 of 3...")},
        {"2.5", "3.5", {2, 3}, QStringLiteral("Printing Page 4 of 3...")},
    };
    for (const Case& c : cases) {
        // Spooled again for each case, since PrintOut deletes the spool.
        spool(3);
        printer().documents.clear();
        // Spooling leaves its own "Generating page" text, which would hide that an empty range
        // writes none.
        progress().clear();
        expectRange(c.from, c.to, QStringLiteral("3"));
        ASSERT_TRUE(io.PrintOut(PrintToPrinter, 3, "title"));
        QList<QStringList> expected;
        for (int k : c.pages)
            expected << page(k);
        EXPECT_EQ(printed(), expected) << c.from << "-" << c.to; // the document is ended even when empty
        EXPECT_EQ(progress().text(), c.last);
    }
}

TEST_F(PrintPipeline, APageTheSpoolDoesNotHoldStartsNoPage)
{
    spool(3);
    // Page 2 never written: its record reads as NUL bytes.
    std::string file = test::readText(QDir::current().filePath("printer.tmp").toStdString());
    // Page k occupies the bytes from (k - 1) * pageBytes up to k * pageBytes, so this blanks page
    // 2 alone.
    std::fill(file.begin() + PrintSpool::pageBytes, file.begin() + 2 * PrintSpool::pageBytes, '\0');
    test::writeText(QDir::current().filePath("printer.tmp").toStdString(), file);
    expectRange("1", "3", QStringLiteral("3"));
    ASSERT_TRUE(io.PrintOut(PrintToPrinter, 3, "title"));
    EXPECT_EQ(printed(), (QList<QStringList>{page(1), page(3)}));
}

TEST_F(PrintPipeline, AListFileHasTheTitleThenEveryPage)
{
    // The file mode is needed at spooling too, because the header is laid out there: only page 1
    // gets one. No range is queued, as a list file takes all pages. A blank line closes each page.
    spool(2, PrintToFile);
    io.cdlMain.FileName = path("list.txt");
    ASSERT_TRUE(io.PrintOut(PrintToFile, 2, "Zovaria V1.0.0  - Music Collection"));
    EXPECT_EQ(test::readText(dir.file("list.txt")), "Zovaria V1.0.0  - Music Collection\r\n"
                                                    "Head 1\r\n     item 1\r\n     end\r\n\r\n"
                                                    "     item 2\r\n     end\r\n\r\n");
    EXPECT_EQ(progress().windowTitle(), QStringLiteral("Writing to file..."));
    EXPECT_EQ(progress().text(), QStringLiteral("Printing 2 of 2 to file..."));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_FALSE(spoolExists());
    EXPECT_TRUE(printer().documents.isEmpty());
}

TEST_F(PrintPipeline, ACancelledPrintoutKeepsItsSpool)
{
    spool(2, PrintCancelled);
    // A cancelled mode is a success, not an error: nothing reaches the printer, and the spool
    // stays with one full-size record per page.
    ASSERT_TRUE(io.PrintOut(PrintCancelled, 2, "title"));
    EXPECT_TRUE(spoolExists());
    EXPECT_EQ(test::readFile(QDir::current().filePath("printer.tmp").toStdString()).size(), 2 * PrintSpool::pageBytes);
    EXPECT_TRUE(printer().documents.isEmpty());
}

// Unlike a cancelled printout, a failed one deletes its spool. The error carries the page number
// and the printer's own message.
TEST_F(PrintPipeline, APrinterFailureNamesThePageAndStillEndsTheDocument)
{
    spool(3);
    printer().failPrinting = true;
    expectRange("1", "3", QStringLiteral("3"));
    const Status s = io.PrintOut(PrintToPrinter, 3, "title");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Printing stopped at page 1: The printer is out of paper.");
    EXPECT_EQ(printer().documents.size(), 1);
    EXPECT_FALSE(spoolExists());
}

} // namespace
