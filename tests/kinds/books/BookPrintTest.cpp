// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <filesystem>

using namespace zov;
using test::Book;
using test::ByteVector;

namespace {

// Drives the PrintList and PrinterSetup commands of the book window and checks what reaches a list
// file, a scripted printer or a PDF. A test opens a collection, queues the dialogs it expects,
// triggers the command and then compares the output with text put together by line, separator and
// bookLines. The dialogs must be queued before the trigger, because they come up while the command
// runs. The tests also check that the window is still visible afterwards.
class BookPrint : public test::BookFixture
{
protected:
    static std::vector<Book> collection()
    {
        return {Book::written("Tolkien")
                    .title("The Hobbit")
                    .publisher("Allen & Unwin")
                    .genre(0)
                    .media(2)
                    .notes("First edition"),
                Book::written("DELETED").title("left by another program"), Book::written("King").title("It").genre(1)};
    }
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    // The five blanks here and the five from line indent the dashes by ten.
    static std::string separator() { return line("     " + std::string(70, '-')); }
    // Eight lines, the separator included, which decides how many books fit on a page. The fields
    // after the title stay blank, as test::books leaves them.
    static std::string bookLines(int item, int count, const std::string& author, const std::string& title = "")
    {
        return line("Record #          :  " + std::to_string(item) + " of " + std::to_string(count)) +
               line("Author            : " + author) + line("Book Title        : " + title) +
               line("Publisher         : ") + line("Genre             : ") + line("Media Type        : ") +
               line("Notes             : ") + separator();
    }
    void printToFile(const std::string& list)
    {
        // In these tests 2 | 32 sends the list to a file, so a save dialog follows, while 2 alone
        // sends it to the printer.
        script.expectPrintDialog(2 | 32);
        script.expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(list));
        expectListWritten(QString::fromStdString(list));
        trigger(&w(), "PrintList");
    }
};

TEST_F(BookPrint, AListFileFromTheBookWindow)
{
    open(collection());
    // Moves to item 2, so that the label checked below shows whether printing left the window
    // where it was.
    click(&w(), "cmdNext");
    // A book added behind the window's back: the count is read from the file.
    ByteVector bytes = test::bookFile(collection());
    // The header begins with the item count; raising its first byte from 3 to 4 takes in the
    // record appended next.
    bytes[0] = 4;
    const ByteVector added = Book::written("Austen").title("Emma").genre(4).media(3).bytes;
    bytes.insert(bytes.end(), added.begin(), added.end());
    test::writeFile(path, bytes);

    printToFile(dir.file("Shelf list.txt"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // The window keeps the count of 3 it had before, although the list says 4.
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(author(), QStringLiteral("DELETED"));
    // List positions come out as names: genre 0 is Fantasy, while the media of -1 for King stays
    // blank. The deleted book keeps its number but gets a single line and no separator.
    EXPECT_EQ(test::readText(dir.file("Shelf list.txt")),
              "Zovaria V1.0.0  - Book Collection\r\n"
              "Zovaria V1.0.0  - Book Collection Printout Page # 1\r\n" +
                  line("Record #          :  1 of 4") + line("Author            : Tolkien") +
                  line("Book Title        : The Hobbit") + line("Publisher         : Allen & Unwin") +
                  line("Genre             : Fantasy") + line("Media Type        : Hardcover") +
                  line("Notes             : First edition") + separator() + //
                  line("Record # 2 Has been deleted.") +                    //
                  line("Record #          :  3 of 4") + line("Author            : King") +
                  line("Book Title        : It") + line("Publisher         : ") + line("Genre             : Horror") +
                  line("Media Type        : ") + line("Notes             : ") + separator() + //
                  line("Record #          :  4 of 4") + line("Author            : Austen") +
                  line("Book Title        : Emma") + line("Publisher         : ") +
                  line("Genre             : Romance") + line("Media Type        : Paperback") +
                  line("Notes             : ") + separator() + "\r\n");
    // The temporary file must be gone once the list is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
}

TEST_F(BookPrint, EightBooksFillAPageAndTheNinthStartsTheNext)
{
    // Seventy lines a page: eight books of eight lines; a ninth would not fit.
    open(test::books(9));
    // Leaves the window on a new item, so the checks at the end can tell whether printing moved it
    // to a stored one.
    click(&w(), "cmdClearData");
    printToFile(dir.file("nine.txt"));
    std::string expected = "Zovaria V1.0.0  - Book Collection\r\n"
                           "Zovaria V1.0.0  - Book Collection Printout Page # 1\r\n";
    for (int k = 1; k <= 8; ++k)
        expected += bookLines(k, 9, "Author " + std::to_string(k));
    // In the list file the page break is a bare blank line; the heading for page 2 shows up on the
    // printer, as the next test expects.
    expected += "\r\n" + bookLines(9, 9, "Author 9") + "\r\n";
    EXPECT_EQ(test::readText(dir.file("nine.txt")), expected);
    // A new item stays new.
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(shared().currentRecord, -1);
}

TEST_F(BookPrint, ThePrinterGetsThePageRangeAskedFor)
{
    open(test::books(9));
    script.expectPrintDialog(2);
    // From page 2 to page 2, so a single page comes out, the one with the ninth book.
    script.expectInput(test::startingPage(2), QStringLiteral("Printer Data"), QStringLiteral("2"), QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("2"),
                       QStringLiteral("2"));
    trigger(&w(), "PrintList");
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    // A page is a list of lines without their line ends, which is why separator loses its last 2
    // characters below.
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 1);
    // Leading blanks of the page go; the lines keep their indent.
    EXPECT_EQ(pages[0],
              (QStringList{"Zovaria V1.0.0  - Book Collection Printout Page # 2", "     Record #          :  9 of 9",
                           "     Author            : Author 9", "     Book Title        : ",
                           "     Publisher         : ", "     Genre             : ", "     Media Type        : ",
                           "     Notes             : ", QString::fromStdString(separator()).chopped(2), ""}));
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 9"));
}

// The platform with a real printer that writes a PDF file.
class PdfUi : public ui::ScriptedUi
{
public:
    // A set page size keeps the layout from depending on the default of the machine that runs the
    // test.
    explicit PdfUi(const std::string& pdf)
    {
        printerToPdf.device().setOutputFormat(QPrinter::PdfFormat);
        printerToPdf.device().setOutputFileName(QString::fromStdString(pdf));
        printerToPdf.device().setPageSize(QPageSize(QPageSize::Letter));
    }
    // Replaces just the printer; dialogs and messages are still answered from the inherited
    // script.
    ui::Printer& printer() override { return printerToPdf; }
    ui::QtPrinter printerToPdf;
};

TEST_F(BookPrint, APdfFileHoldsEveryPage)
{
    open(test::books(20)); // three pages
    const std::string pdf = dir.file("Shelf.pdf");
    PdfUi pdfUi(pdf);
    // Takes over the failure handler of the fixture, so trouble in this second script is reported
    // the same way.
    pdfUi.onFailure = script.onFailure;
    ui::setBackend(&pdfUi);
    pdfUi.expectPrintDialog(2);
    pdfUi.expectInput(test::startingPage(3), QStringLiteral("Printer Data"), QStringLiteral("1"));
    pdfUi.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("3"),
                      QStringLiteral("3"));
    pdfUi.expectMessage(
        QStringLiteral("The list was written to the PDF file \"%1\".").arg(QString::fromStdString(pdf)));
    trigger(&w(), "PrintList");
    // pdfUi is a script of its own, so the expectations it never met are collected here.
    for (const QString& left : pdfUi.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    // pdfUi is local to this test, so the backend must stop pointing at it before the test ends.
    // Doing it ahead of the ASSERT below covers an early return as well.
    ui::setBackend(&script);
    const std::string text = test::readText(pdf);
    ASSERT_EQ(text.compare(0, 5, "%PDF-"), 0);
    int pages = 0;
    // The search also finds the page tree, marked /Type /Pages; comparing 12 characters leaves it
    // out, so the count goes up by 1 for a page and by 0 for the tree.
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        pages += text.compare(at, 12, "/Type /Pages") != 0;
    // 20 books at eight a page: 8 + 8 + 4.
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(w().isVisible());
}

TEST_F(BookPrint, AnEmptyCollectionPrintsNothing)
{
    open({});
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(dir.file("empty.txt")));
    // The message comes after both dialogs were answered, and the chosen file must not be left
    // behind.
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.txt")));
    EXPECT_EQ(label(), QStringLiteral("New File"));
}

TEST_F(BookPrint, SetupPrinterShowsTheSetupDialog)
{
    open(test::books(1));
    script.expectPrintSetup(false);
    trigger(&w(), "PrinterSetup");
    EXPECT_TRUE(w().isVisible());
    // Setting up the printer must leave the book file as it was, byte for byte.
    EXPECT_EQ(file(), test::bookFile(test::books(1)));
}

} // namespace
