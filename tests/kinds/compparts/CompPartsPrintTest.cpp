// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompPartsFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Part;

namespace {

// Prints small collections from the parts window and compares what comes out, as a list file, as
// pages kept by a scripted printer, and as a PDF read back from disk. Each test queues the answers
// to the dialogs first and then triggers PrintList, because the dialogs are answered while that
// call runs. The expected text for the file is built line by line, while the long description is
// put back together from the printed lines and compared with its source. The tests share the
// fixture's script, its folder and the progress window, so these are reset around each test.
const std::string dashes = "     " + std::string(70, '-');

class CompPartsPrint : public test::CompPartsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first; the reset and the fresh printer then make sure that
        // document counts and font checks see this test's printing alone.
        CompPartsFixture::SetUp();
        resetProgressWindow();
        script.scriptedPrinter = ui::ScriptedPrinter{};
    }
    void TearDown() override
    {
        // The spool is reached through IO::get() and not held by this fixture, so it is closed
        // here, before the base fixture takes its own state down.
        IO::get().spool.close();
        resetProgressWindow();
        CompPartsFixture::TearDown();
    }

    static std::string description200()
    {
        // Seventeen rounds of 12 characters give 204; the cut to 199 ends in "Slot ca", and the
        // full stop makes exactly 200. The cut word shows in the list if the end of the text is
        // lost.
        std::string d;
        for (int i = 0; d.size() < 200; ++i)
            d += "Slot card " + std::to_string(i % 10) + " ";
        d.resize(199);
        return d + ".";
    }
    std::vector<Part> collection()
    {
        // Prices are given in ten-thousandths: 1255000 is listed as 125.5 and -2500 as -0.25. The
        // second item is listed as a single "Has been deleted" line and still counts, so the third
        // one is "3 of 3".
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
    // The description wraps at 70 characters, with the blank kept at the end of the line it breaks
    // after: 70 + 67 + 63 makes the 200 of description200(). The third name is a parameter so that
    // a test can tell the stored name from a typed one.
    std::string listFor(const std::string& thirdName)
    {
        return "Zovaria V1.0.0  - Computer Collection\r\n"
               "Zovaria V1.0.0  - Computer Collection Printout Page # 1\r\n" +
               line("Record #          :  1 of 3") + line("Part Name         : Disk II Controller") +
               line("Part Type         : 0") + line("Manufacturer      : Apple Computers") +
               line("Purchase Date     : 3/12/90") + line("Manufacture Date  : 1978") +
               line("Purchase Price    : 125.5") + line("Current Value     : -0.25") +
               line("Description       : Slot card 0 Slot card 1 Slot card 2 Slot card 3 Slot card 4 Slot card ") +
               line("                    5 Slot card 6 Slot card 7 Slot card 8 Slot card 9 Slot card 0 Slot ") +
               line("                    card 1 Slot card 2 Slot card 3 Slot card 4 Slot card 5 Slot ca.") +
               line(dashes) + line("Record # 2 Has been deleted.") + //
               line("Record #          :  3 of 3") + line("Part Name         : " + thirdName) +
               line("Part Type         : -1") + line("Manufacturer      : Homebrew") + line("Purchase Date     : ") +
               line("Manufacture Date  : ?") + line("Purchase Price    : 0") + line("Current Value     : 0") +
               line("Description       : ") + line(dashes) + "\r\n";
    }
    void printToFile(const std::string& list)
    {
        // With 2 | 32 the run goes on to ask for a file name; the tests that answer a plain 2 are
        // asked for a starting and an ending page instead.
        script.expectPrintDialog(2 | 32);
        script.expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(list));
        expectListWritten(QString::fromStdString(list));
        trigger(&w(), "PrintList");
    }
};

TEST_F(CompPartsPrint, AListFileFromTheWindow)
{
    open(collection());
    // Two steps lead from item 1 to item 3, so the checks after printing can tell that the window
    // stayed on its item and did not fall back to the first.
    click(&w(), "cmdNext");
    click(&w(), "cmdNext");
    // What was typed and not written gives way to the item as stored.
    type(&w(), "txtName", QStringLiteral("Not written"));
    const std::string list = dir.file("Parts.txt");
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    printToFile(list);
    EXPECT_EQ(test::readText(list), listFor("Mystery Board"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(record(), QStringLiteral("3"));
    EXPECT_EQ(partName(), QStringLiteral("Mystery Board"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
    // Answering No must leave the collection file byte for byte as it was, even though the name
    // box held other text.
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
    // All three items fit on one page, which is why both page questions are about page 1.
    open(collection());
    script.expectPrintDialog(2);
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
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

// The longest description, in words, with a few line breaks as a text box stores them.
std::string longestDescription()
{
    std::string d;
    // Words 699, 1399 and 2099 start after a line break, so the text has three breaks. The
    // numbered words make a lost, doubled or swapped piece show up in the comparison.
    for (int i = 0; d.size() < 20000; ++i)
        d += (i % 700 == 699 ? "\r\n" : "") + ("part" + std::to_string(i)) + ' ';
    // 19 999 characters and the closing mark make 20 000, the full length of the description
    // field.
    d.resize(19999);
    return d + "!";
}

// The description of the first item of a list text, put back together from
// its lines: each must stand under the first one, after the label field, and
// be no wider than `perLine`. Page breaks (an empty line, or a page header on
// paper) may fall between them.
std::string descriptionFrom(const QStringList& text, int perLine)
{
    // The label is 20 characters long, so the text starts at column 20 once the five-blank margin
    // is off, and following lines must have 20 blanks there.
    const QString label = QStringLiteral("Description       : ");
    const QString under(20, QLatin1Char(' '));
    std::string joined;
    bool in = false;
    for (QString l : text) {
        if (l.startsWith(QStringLiteral("     ")))
            l.remove(0, 5);
        if (!in && l.startsWith(label)) {
            in = true;
            joined += l.mid(20).toStdString();
        } else if (in && l.startsWith(under) && l.trimmed().size() > 0 && !l.trimmed().startsWith(QLatin1Char('-'))) {
            // A line that began with a blank would mean the break fell before the blank and not
            // after it. Since blanks stay at the line ends, the pieces can be joined with nothing
            // put between them.
            EXPECT_NE(l[20], QLatin1Char(' ')) << l.toStdString();
            joined += l.mid(20).toStdString();
        } else if (in && (l.isEmpty() || l.startsWith(QStringLiteral("Zovaria V")))) {
            continue;
        } else if (in) {
            // The dashed line under an item has too few blanks in front to pass as a continuation,
            // so it ends the description.
            break;
        } else {
            continue;
        }
        // The margin taken off above is added back: a full line is 5 + 20 + 70 = 95 wide, within
        // the 96 asked for. Page headers and empty lines skip this check.
        EXPECT_LE(l.size() + 5, perLine) << l.toStdString();
    }
    return joined;
}

std::string unbroken(std::string d)
{
    // The list turns a stored line break into the end of a printed line, so the expected text has
    // to lose its CR and LF before it can equal the joined lines.
    std::erase(d, '\r');
    std::erase(d, '\n');
    return d;
}

TEST_F(CompPartsPrint, TheLongestDescriptionRunsOnOverPagesUnderItsFirstLine)
{
    open({Part::written("Manual").description(longestDescription()), Part::written("Next part")});
    const std::string list = dir.file("Parts.txt");
    printToFile(list);
    const QStringList text = QString::fromStdString(test::readText(list)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(descriptionFrom(text, 96), unbroken(longestDescription()));
    // On paper the same, a page header above every page, none more than a page long.
    script.expectPrintDialog(2);
    // The number given to startingPage() goes with the page count. By lines alone 290 would fit on
    // five pages of 70, but at some 56 lines a page for the byte limit they need six.
    script.expectInput(test::startingPage(6), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    // 290 lines on pages of 70 lines and at most 5 520 bytes (some 56 lines of 98 bytes).
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("6"),
                       QStringLiteral("6"));
    trigger(&w(), "PrintList");
    // The list file written just before adds no document, so the one found here is the paper run.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 6);
    QStringList paper;
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].first(),
                  QStringLiteral("Zovaria V1.0.0  - Computer Collection Printout Page # %1").arg(p + 1));
        // The bound leaves room for the page header and 70 lines below it.
        EXPECT_LE(pages[p].size(), 71) << p;
        paper += pages[p];
    }
    EXPECT_EQ(descriptionFrom(paper, 96), unbroken(longestDescription()));
    // The next item keeps its lines together.
    const qsizetype next = pages.back().indexOf(QStringLiteral("     Record #          :  2 of 2"));
    // indexOf() gives -1 when the line is missing, and index 0 is the page header, so a good
    // position is above 0.
    ASSERT_GT(next, 0);
    // The constant already starts with five blanks and the list margin adds five more, so the line
    // has ten before its dashes. Finding it on the same page shows that the item was not split.
    EXPECT_TRUE(pages.back().mid(next).contains(QStringLiteral("     ") + QString::fromStdString(dashes)));
}

// The platform's own printer, writing a PDF file, under the scripted dialogs.
class PdfUi : public ui::ScriptedUi
{
public:
    ui::QtPrinter pdf;
    // Dialogs are still answered from the script, but pages go to the real printer object and not
    // into scriptedPrinter.documents. The test therefore has to look at the PDF itself.
    ui::Printer& printer() override { return pdf; }
};

std::string run(const std::string& command)
{
    // Collects what the command writes to its standard output, in blocks of up to 4096 bytes until
    // none are left. If the pipe cannot be opened the result is an empty string.
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(CompPartsPrint, APdfFromThePlatformsPrinter)
{
    PdfUi platform;
    // This is a second script object with its own state, so the failure handler and the program
    // folder are carried over from the fixture's one.
    platform.onFailure = script.onFailure;
    platform.programFolderValue = script.programFolderValue;
    const std::string pdfPath = dir.file("Parts.pdf");
    platform.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    platform.pdf.device().setOutputFileName(QString::fromStdString(pdfPath));
    // A fixed paper size keeps the page count from depending on the printer's default.
    platform.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    ui::setBackend(&platform);
    std::vector<Part> items = collection();
    items.push_back(Part::written("Manual").description(longestDescription()));
    items.push_back(Part::written("After the manual"));
    open(items);
    platform.expectPrintDialog(2);
    platform.expectInput(test::startingPage(7), QStringLiteral("Printer Data"), QStringLiteral("1"),
                         QStringLiteral("1"));
    // Three items on page 1, the manual from page 2 on, the item after it on a page of its own.
    platform.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("7"),
                         QStringLiteral("7"));
    platform.expectMessage(
        QStringLiteral("The list was written to the PDF file \"%1\".").arg(QString::fromStdString(pdfPath)));
    trigger(&w(), "PrintList");
    // These expectations were queued on the local object, so it is asked itself whether any dialog
    // failed to appear.
    for (const QString& left : platform.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    // The backend must point at the fixture's script again before `platform` goes out of scope.
    // Keep ASSERT macros out of the stretch between the two setBackend() calls: they return at
    // once and would leave a pointer to a dead object.
    ui::setBackend(&script);
    const std::string pdf = test::readText(pdfPath);
    ASSERT_TRUE(pdf.starts_with("%PDF"));
    int pages = 0;
    // The search text also matches "/Type /Pages", the node that groups the pages, so a hit counts
    // as a page only if its 12 characters differ from that.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    // A sheet for every page: no line ran off the paper or past its foot.
    EXPECT_EQ(pages, 7);
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));

    // The sheet count and file checks above have run by now, so a machine without the tool skips
    // just the reading back.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the text on the sheets is not read back";
    // The text as read off the sheets: its blanks are the reader's guess, so
    // the characters are compared without them and a line's indent within two.
    const QStringList sheets =
        QString::fromStdString(run("pdftotext -layout '" + pdfPath + "' -")).split(QLatin1Char('\n'));
    qsizetype at = 0;
    // simplified() shrinks each run of blanks to one, so the label is found however wide its gap
    // was read. The word part0 passes over the descriptions of the items before the manual.
    while (at < sheets.size() && !sheets[at].simplified().startsWith(QStringLiteral("Description : part0")))
        ++at;
    ASSERT_LT(at, sheets.size());
    const qsizetype column = sheets[at].indexOf(QStringLiteral("part0"));
    QString joined = sheets[at].mid(column);
    int lines = 1;
    for (++at; at < sheets.size() && !sheets[at].trimmed().startsWith(QLatin1Char('-')); ++at) {
        // pdftotext puts a form feed before the first text of a new sheet; left in, it would hide
        // the page header from startsWith() and upset the indent.
        const QString l = QString(sheets[at]).remove(QLatin1Char('\f'));
        if (l.trimmed().isEmpty() || l.startsWith(QStringLiteral("Zovaria V")))
            continue;
        const qsizetype indent = l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^ +"))).size();
        EXPECT_NEAR(indent, column, 2) << l.toStdString(); // far from the margin at 0
        joined += l;
        ++lines;
    }
    joined.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_EQ(
        joined.toStdString(),
        QString::fromStdString(longestDescription()).remove(QRegularExpression(QStringLiteral("\\s"))).toStdString());
    // At 70 characters a line the text needs about 286 lines, so a count above 250 shows that it
    // was read as separate lines.
    EXPECT_GT(lines, 250);
    // The item after the manual keeps its lines on one sheet.
    at = 0;
    while (at < sheets.size() && !sheets[at].contains(QStringLiteral("After the manual")))
        ++at;
    ASSERT_LT(at, sheets.size());
    // One step back from the name is the record number, the item's first line. A form feed between
    // there and the dashes would mean that the item runs over two sheets.
    for (--at; at < sheets.size() && !sheets[at].trimmed().startsWith(QLatin1Char('-')); ++at)
        EXPECT_FALSE(sheets[at].contains(QLatin1Char('\f'))) << sheets[at].toStdString();
}

TEST_F(CompPartsPrint, ACollectionWithoutItemsPrintsNothing)
{
    open({});
    // The dialog is scripted without a value here. What must follow is the failure message, no
    // document at all, and a window that still stands on "New File".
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
    // The font is in place after the setup dialog alone, with no list printed.
    EXPECT_EQ(script.scriptedPrinter.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(script.scriptedPrinter.fontSize(), 12);
}

} // namespace
