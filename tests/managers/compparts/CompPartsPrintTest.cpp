/*
 * Drives the computer collection's print commands through its window and checks what comes out: a
 * list file, pages captured by a scripted printer, or a real PDF. A test opens a collection,
 * queues the dialog answers it expects and then triggers the menu action; the answers come first
 * because the dialogs appear while the action runs. The backend, spool and progress window are
 * reached through global functions, so the fixture cleans up the last two around a test, and the
 * PDF test puts the backend back itself.
 */
#include "CompPartsFixture.h"
#include "app/IO.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Part;

namespace {

// line() indents this again, so the dashes start after ten blanks in the list.
const std::string dashes = "     " + std::string(70, '-');

class CompPartsPrint : public test::CompPartsFixture
{
protected:
    void SetUp() override
    {
        CompPartsFixture::SetUp();
        resetProgressWindow();
        script.scriptedPrinter = ui::ScriptedPrinter{};
    }
    void TearDown() override
    {
        // The spool belongs to the global IO object and would outlive a test that stopped early.
        IO::get().spool.close();
        resetProgressWindow();
        CompPartsFixture::TearDown();
    }

    static std::string description200()
    {
        std::string d;
        // Each round adds 12 characters, so 17 rounds give 204; the cut to 199 and the final full
        // stop make exactly 200.
        for (int i = 0; d.size() < 200; ++i)
            d += "Slot card " + std::to_string(i % 10) + " ";
        d.resize(199);
        return d + ".";
    }
    std::vector<Part> collection()
    {
        // Prices are held in ten-thousandths: 1255000 is listed as 125.5 and -2500 as -0.25. The
        // third record leaves its type and prices unset, which are listed as -1 and 0.
        return {Part::written("Disk II Controller")
                    .type(0)
                    .maker("Apple Computers")
                    .madeOn("1978")
                    .boughtOn("3/12/90")
                    .purchase(1255000)
                    .current(-2500)
                    .description(description200()),
                Part().name("DELETED"), Part::written("Mystery Board").maker("Homebrew").madeOn("?")};
    }
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    std::string listFor(const std::string& thirdName)
    {
        // The list opens with a line of its own ahead of the title of page 1, and an empty line
        // closes the page. A deleted record takes one line without dashes but keeps its number, so
        // the next one is 3 of 3.
        return "Zovaria V1.0.0  - Computer Collection\r\n"
               "Zovaria V1.0.0  - Computer Collection Printout Page # 1\r\n" +
               line("Record #          :  1 of 3") + line("Part Name         : Disk II Controller") +
               line("Part Type         : 0") + line("Manufacturer      : Apple Computers") +
               line("Purchase Date     : 3/12/90") + line("Manufacture Date  : 1978") +
               line("Purchase Price    : 125.5") + line("Current Value     : -0.25") +
               line("Description       : " + description200()) + line(dashes) +
               line("Record # 2 Has been deleted.") + //
               line("Record #          :  3 of 3") + line("Part Name         : " + thirdName) +
               line("Part Type         : -1") + line("Manufacturer      : Homebrew") + line("Purchase Date     : ") +
               line("Manufacture Date  : ?") + line("Purchase Price    : 0") + line("Current Value     : 0") +
               line("Description       : ") + line(dashes) + "\r\n";
    }
    void printToFile(const std::string& list)
    {
        // The 32 goes with printing to a file: a file name is asked for next, while the tests that
        // print pages answer with 2 alone and are asked for a page range.
        script.expectPrintDialog(2 | 32);
        script.expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(list));
        trigger(&w(), "PrintList");
    }
};

TEST_F(CompPartsPrint, AListFileFromTheWindow)
{
    open(collection());
    click(&w(), "cmdNext");
    click(&w(), "cmdNext");
    // What was typed and not written gives way to the item as stored.
    type(&w(), "txtName", QStringLiteral("Not written"));
    const std::string list = dir.file("Parts.txt");
    // Queued before printToFile() adds its dialogs, as the unsaved name is settled before
    // printing. Answering No discards it, so both the list and the window show the stored name.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    printToFile(list);
    EXPECT_EQ(test::readText(list), listFor("Mystery Board"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(record(), QStringLiteral("3"));
    EXPECT_EQ(partName(), QStringLiteral("Mystery Board"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
    EXPECT_EQ(file(), test::partsFile(collection()));

    // On a new item the screen stays as typed.
    clearData();
    type(&w(), "txtName", QStringLiteral("Typed"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    printToFile(list);
    EXPECT_EQ(partName(), QStringLiteral("Typed"));
    EXPECT_EQ(record(), QStringLiteral("New Record"));
}

TEST_F(CompPartsPrint, ThePrinterGetsThePagesAskedFor)
{
    open(collection());
    script.expectPrintDialog(2);
    script.expectInput(QStringLiteral("Starting Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    // Stops here if nothing was printed, since the checks below index the first document and page.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Computer Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][3], QStringLiteral("     Part Type         : 0"));
    EXPECT_EQ(pages[0][8], QStringLiteral("     Current Value     : -0.25"));
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(record(), QStringLiteral("1"));
}

TEST_F(CompPartsPrint, TheLongestDescriptionTakesAPageOfItsOwn)
{
    // On a tall page (114 lines) the item after a 260-line one still starts a new page.
    script.scriptedPrinter.height = 1190;
    std::string longest;
    // Running through the alphabet makes a shifted stretch show up in the comparison, which one
    // repeated letter could hide.
    for (int i = 0; longest.size() < 20000; ++i)
        longest += static_cast<char>('a' + i % 26);
    open({Part::written("Manual").description(longest), Part::written("Next part")});
    const std::string list = dir.file("Parts.txt");
    printToFile(list);
    std::string page2 = line("Record #          :  1 of 2") + line("Part Name         : Manual") +
                        line("Part Type         : -1") + line("Manufacturer      : ") + line("Purchase Date     : ") +
                        line("Manufacture Date  : ") + line("Purchase Price    : 0") + line("Current Value     : 0") +
                        line("Description       : " + longest);
    // The eight lines before the description take 233 characters and its indented label 25, so
    // 5262 of the 20000 letters remain. The rest, the line end and the dashes are dropped.
    page2.resize(5520); // a page's text ends there
    const std::string page3 =
        line("Record #          :  2 of 2") + line("Part Name         : Next part") + line("Part Type         : -1") +
        line("Manufacturer      : ") + line("Purchase Date     : ") + line("Manufacture Date  : ") +
        line("Purchase Price    : 0") + line("Current Value     : 0") + line("Description       : ") + line(dashes);
    // Page 1 holds only its title, because the long item does not fit beneath it; the later pages
    // start straight with a record.
    EXPECT_EQ(test::readText(list), "Zovaria V1.0.0  - Computer Collection\r\n"
                                    "Zovaria V1.0.0  - Computer Collection Printout Page # 1\r\n\r\n" +
                                        page2 + "\r\n" + page3 + "\r\n");
}

// The platform's own printer, writing a PDF file, under the scripted dialogs.
class PdfUi : public ui::ScriptedUi
{
public:
    ui::QtPrinter pdf;
    // Only the printer is replaced; dialogs are answered from this object's own queue, not from
    // the fixture's script.
    ui::Printer& printer() override { return pdf; }
};

TEST_F(CompPartsPrint, APdfFromThePlatformsPrinter)
{
    PdfUi platform;
    platform.onFailure = script.onFailure;
    platform.programFolderValue = script.programFolderValue;
    const std::string pdfPath = dir.file("Parts.pdf");
    platform.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    platform.pdf.device().setOutputFileName(QString::fromStdString(pdfPath));
    platform.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    ui::setBackend(&platform);
    std::vector<Part> items = collection();
    items.push_back(Part::written("Manual").description(std::string(4000, 'm')));
    open(items);
    platform.expectPrintDialog(2);
    platform.expectInput(QStringLiteral("Starting Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                         QStringLiteral("1"));
    // Three items on page 1 (23 lines); the 60 lines of the fourth start page 2.
    platform.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("2"),
                         QStringLiteral("2"));
    trigger(&w(), "PrintList");
    for (const QString& left : platform.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    // Comes before the first ASSERT: a failed one returns at once, and the backend would still
    // point to platform after its destruction.
    ui::setBackend(&script);
    const std::string pdf = test::readText(pdfPath);
    ASSERT_TRUE(pdf.starts_with("%PDF"));
    int pages = 0;
    // The search text also matches /Type /Pages entries, which are not pages. Comparing 12
    // characters, one more than the search text has, takes in the final s and keeps them out of
    // the count.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
}

TEST_F(CompPartsPrint, ACollectionWithoutItemsPrintsNothing)
{
    open({});
    script.expectPrintDialog(std::nullopt);
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(script.scriptedPrinter.documents.isEmpty());
    EXPECT_EQ(record(), QStringLiteral("New File"));
}

TEST_F(CompPartsPrint, SetupPrinterShowsTheSetupDialog)
{
    open(collection());
    script.expectPrintSetup(true);
    trigger(&w(), "SetupPrinter");
    // The setup command selects the font by itself, without a page being printed.
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(script.scriptedPrinter.fontSize(), 12);
}

} // namespace
