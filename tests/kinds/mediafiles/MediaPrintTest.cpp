// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaFixture.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/QtPrinter.h"

#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::MediaFile;
using test::operator+;

namespace {

// Drives the list printing and export of a media collection window with scripted dialogs, then
// compares the result with the expected text. The tests share one three-item collection and, where
// the whole listing is compared, the page text built from it. A test opens a collection, queues
// the dialogs it expects, and only then triggers the menu action, because the answers must be
// waiting when the dialogs appear. Output goes to a text file, a scripted printer, a real PDF or
// an export file.
class MediaPrint : public test::MediaFixture
{
protected:
    // 1234 bytes, a deleted item, and an item whose description is cut at its width.
    static std::vector<MediaFile> collection()
    {
        return {MediaFile::written("Intro.wav", "/music/old", "Organ").size({0, 0, 0, 0, 0, 0x48, 0x93, 0x40}),
                MediaFile::deleted(), MediaFile::written("Outro.wav", "/", std::string(130, 'd'))};
    }
    static std::string line(const std::string& text) { return "     " + text + "\r\n"; }
    // Expected body of the single page for collection(), without its heading: six lines for each
    // live item and one for the deleted one. The deleted item still takes a number, so the last is
    // 3 of 3. Its 130-character description comes back as 128.
    static std::string pageLines()
    {
        const std::string dashes(70, '-');
        return line("Record #          :  1 of 3") + line("FileName          : Intro.wav") +
               line("File Path         : /music/old") + line("File Size         : 1234 Bytes") +
               line("Description       : Organ") + line("     " + dashes) + //
               line("Record # 2 Has been deleted.") +                       //
               line("Record #          :  3 of 3") + line("FileName          : Outro.wav") +
               line("File Path         : /") + line("File Size         : 0 Bytes") +
               line("Description       : " + std::string(128, 'd')) + line("     " + dashes);
    }
};

struct TitleCase
{
    const char* name;
    int subKind;
    // Follows "Zovaria V1.0.0 ", which already ends in a space, so the leading space here makes
    // two before the dash.
    const char* title;
};

// GoogleTest finds this overload through the namespace of TitleCase and shows the name in its
// messages instead of the raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class MediaListTitles : public MediaPrint, public ::testing::WithParamInterface<TitleCase>
{};

TEST_P(MediaListTitles, AListFileFromTheWindowRightToTheByte)
{
    const TitleCase& c = GetParam();
    open(collection(), -1, c.subKind);
    // Starting on item 3 gives the later check for item 1 something to prove: printing itself must
    // move the window.
    goTo(3);
    const QString list = QString::fromStdString(dir.file("Sounds.txt"));
    // With 32 added, the run goes on to ask for a file name; the tests that answer 2 alone get the
    // page prompts and the printer.
    script.expectPrintDialog(2 | 32);
    script.expectSave(QStringLiteral("Print to FileName"), list);
    expectListWritten(list);
    trigger(&w(), "PrintList");
    EXPECT_EQ(test::readText(list.toStdString()), std::string("Zovaria V1.0.0 ") + c.title + "\r\n" +
                                                      "Zovaria V1.0.0  - Wave/Mid/Graphic Collection Printout Page # "
                                                      "1\r\n" +
                                                      pageLines() + "\r\n");
    // Afterwards the window stands on item 1.
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 3"));
    EXPECT_EQ(fileName(), QStringLiteral("Intro.wav"));
    // The spool file must be gone after printing, and the collection file must be unchanged byte
    // for byte.
    EXPECT_FALSE(std::filesystem::exists(dir.file("printer.tmp")));
    EXPECT_EQ(file(), test::mediaFile(collection()));
}

// The last argument names each case after its name field, so those names must be unique and hold
// only characters GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P(Table, MediaListTitles,
                         ::testing::Values(TitleCase{"Wave", 1, " - WAV File Collection"},
                                           TitleCase{"Midi", 2, " - MIDI File Collection"},
                                           TitleCase{"Graphic", 3, " - Graphic File Collection"},
                                           TitleCase{"Mp3", 4, " - MP3 File Collection"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPrint, ThePrinterGetsThePagesAndAnEmptyCollectionPrintsNothing)
{
    open(collection());
    script.expectPrintDialog(2);
    script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"),
                       QStringLiteral("1"));
    trigger(&w(), "PrintList");
    // ASSERT stops the test here, since indexing documents[0] or pages[0] in an empty list would
    // be invalid.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const QList<QStringList>& pages = script.scriptedPrinter.documents[0].pages;
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first(), QStringLiteral("Zovaria V1.0.0  - Wave/Mid/Graphic Collection Printout Page # 1"));
    EXPECT_EQ(pages[0][1], QStringLiteral("     Record #          :  1 of 3"));
    // Index 0 is the page heading and 1 to 6 are the first item, so the deleted item's line is at
    // 7.
    EXPECT_EQ(pages[0][7], QStringLiteral("     Record # 2 Has been deleted."));
    EXPECT_TRUE(w().isVisible());

    open({});
    script.expectPrintDialog(std::nullopt);
    script.expectMessage(
        QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
    trigger(&w(), "PrintList");
    // The count is still 1 from the first printout, so the empty collection added no document.
    EXPECT_EQ(script.scriptedPrinter.documents.size(), 1);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
}

// The platform of the tests with the real printer in place of the scripted
// one, writing PDF.
class PdfPlatform : public ui::ScriptedUi
{
public:
    ui::QtPrinter pdf;
    ui::Printer& printer() override { return pdf; }
};

// Counts the page objects in the raw PDF text. "/Type /Pages", the page tree node, also matches
// the search and is left out by comparing 12 characters: one such node and three page objects give
// 3.
int pdfPages(const std::string& path)
{
    const std::string pdf = test::readText(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST_F(MediaPrint, APrintoutToPdfHasAPagePerSpoolPage)
{
    // 25 items of 6 lines: 70 lines to a Letter page in 10 points, 11 items each.
    std::vector<MediaFile> items;
    for (int i = 1; i <= 25; ++i)
        items.push_back(MediaFile::written("Track " + std::to_string(i) + ".mp3", "/music"));
    // With one heading line, 11 items fill 67 of the 70 lines and a twelfth would need 73. The 25
    // items therefore split into 11, 11 and 3, which is three pages.
    open(items, -1, 4);
    PdfPlatform platform;
    // Turns a failure reported by this second scripted platform into a failure of the running
    // test.
    platform.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    const std::string pdf = dir.file("list.pdf");
    platform.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    platform.pdf.device().setOutputFileName(QString::fromStdString(pdf));
    platform.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    platform.pdf.device().setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    platform.expectPrintDialog(2);
    platform.expectInput(test::startingPage(3), QStringLiteral("Printer Data"), QStringLiteral("1"));
    platform.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("3"),
                         QStringLiteral("3"));
    platform.expectMessage(
        QStringLiteral("The list was written to the PDF file \"%1\".").arg(QString::fromStdString(pdf)));
    ui::setBackend(&platform);
    trigger(&w(), "PrintList");
    // The backend is held by pointer and platform is local to this test, so script must be back in
    // place before platform is destroyed. Nothing between the two calls may return early.
    ui::setBackend(&script);
    EXPECT_TRUE(platform.leftOver().isEmpty());
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(w().isVisible());
}

TEST_F(MediaPrint, ExportWritesOneLinePerItemAtFullWidth)
{
    open(collection());
    goTo(3);
    type(&w(), "txtDesc", QStringLiteral("typed, not written"));
    const std::string out = dir.file("export.csv");
    // Answering No discards the typed text, so the export must show the stored description.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    // Built by count because a string literal converted to std::string would end at its first NUL.
    const std::string nul128(128, '\0');
    // Names are padded with spaces to 64 characters, paths and descriptions to 128: "Intro.wav" is
    // 9 plus 55, "Organ" 5 plus 123. The size is not padded.
    const std::string expected = "\"Intro.wav" + std::string(55, ' ') + "\",\"/music/old" + std::string(118, ' ') +
                                 "\",\"1234\",\"Organ" + std::string(123, ' ') + "\"\r\n" + //
                                 "\"DELETED" + std::string(57, ' ') + "\",\"" + nul128 + "\",\"0\",\"" + nul128 +
                                 "\"\r\n" + // as stored
                                 "\"Outro.wav" + std::string(55, ' ') + "\",\"/" + std::string(127, ' ') +
                                 "\",\"0\",\"" + std::string(128, 'd') + "\"\r\n";
    EXPECT_EQ(test::readText(out), expected);
    // The item is read again: what was typed over it is gone.
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 of 3"));
    EXPECT_EQ(w().txtDesc->text(), QString(128, QLatin1Char('d')));

    // A cancel writes nothing; an empty collection gives an empty file.
    std::filesystem::remove(out);
    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    trigger(&w(), "ExportData");
    EXPECT_FALSE(std::filesystem::exists(out));
    open({});
    script.expectSave(QStringLiteral("File Save As"), QString::fromStdString(out));
    // The completion message is expected for an empty collection too.
    script.expectMessage(QStringLiteral("Data Exported..."));
    trigger(&w(), "ExportData");
    EXPECT_EQ(test::readText(out), "");
    EXPECT_EQ(label(), QStringLiteral("Record #:None"));
}

} // namespace
