// SPDX-License-Identifier: GPL-3.0-or-later
// Print List of a Unicode collection of every kind through Qt's own printer
// into a PDF file, whose text is then read back: every script the
// collection holds reaches the paper, none as a stand-in.
#include "Collections.h"
#include "app/Kinds.h"
#include "browse/Session.h"
#include "print/ListPrintout.h"
#include "print/PrintSpool.h"
#include "print/frmRecDisp.h"
#include "support/GuiTest.h"
#include "tool/ToolKinds.h"
#include "ui/QtPrinter.h"
#include "ui/Text.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace zov;

namespace {

using tooltest::anyLanguage;
using tooltest::everyKind;

struct PdfScript : ui::ScriptedUi
{
    ui::QtPrinter pdf;
    ui::Printer& printer() override { return pdf; }
};

class UnicodePrint : public test::GuiTest, public ::testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        resetProgressWindow();
    }
    void TearDown() override
    {
        resetProgressWindow();
        session().encoding = TextEncoding::Windows1252;
        GuiTest::TearDown();
    }
};

TEST_P(UnicodePrint, APdfFileHoldsEveryScript)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, which scripts/setup.sh installs) reads the PDF back";
    const Kind kind = GetParam();
    const KindInfo& info = kindInfo(kind);
    const std::string path = dir.file("Items." + std::string(info.ending));
    const std::vector<test::ByteVector> items = tooltest::itemsHolding(kind, anyLanguage);
    tooltest::writeCollection(kind, path, items, static_cast<int>(items.size()),
                              revisionFor(info.revision, TextEncoding::Utf8));
    Session& s = session();
    s.currentPath = path;
    s.encoding = TextEncoding::Utf8;
    const tool::ToolKind& tk = *tool::toolKindForPath(path);
    const ListKind list = tk.listKind(info, tool::Settings{});

    PdfScript pdf;
    pdf.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    const QString file = QString::fromStdString(dir.file("list.pdf"));
    pdf.pdf.device().setOutputFormat(QPrinter::PdfFormat);
    pdf.pdf.device().setPageSize(QPageSize(QPageSize::Letter));
    pdf.pdf.device().setOutputFileName(file);
    // Every page is asked for: as many as the same spool makes for this printer.
    pdf.pdf.setFontSize(10);
    PrintSpool counting(dir.file("counting.tmp"));
    PrintLines lines;
    int pages = 0;
    ASSERT_TRUE(counting.reset(lines, pages));
    lines.encoding = TextEncoding::Utf8;
    lines[0] = "page";
    ASSERT_TRUE(spoolItems(path, list, static_cast<int>(items.size()), lines, [&](PrintLines& l, int n) {
        return counting.add(l, n, PrintToPrinter, pdf.pdf.printableHeight(), 10);
    }));
    ASSERT_TRUE(counting.query(pages));
    counting.discard();
    const QString last = QString::number(pages);
    ui::setBackend(&pdf);
    pdf.expectPrintDialog(2);
    pdf.expectInput(test::startingPage(pages), QStringLiteral("Printer Data"), QStringLiteral("1"));
    pdf.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), last, last);
    pdf.expectMessage(QStringLiteral("The list was written to the PDF file \"%1\".").arg(file));
    printList(list, nullptr, static_cast<int>(items.size()));
    ui::setBackend(&script);
    for (const QString& left : pdf.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();

    QProcess read;
    read.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    ASSERT_TRUE(read.waitForFinished(30000));
    const QString text = QString::fromUtf8(read.readAllStandardOutput());
    for (const char* word :
         {"\xC5\x81\xC3\xB3"
          "d\xC5\xBA",
          "\xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80",
          "\xD0\xA8\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87", "\xC3\xA9\xE2\x82\xAC"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " not in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnicodePrint, ::testing::ValuesIn(everyKind),
                         [](const auto& info) { return std::string(kindInfo(info.param).ending); });

} // namespace
