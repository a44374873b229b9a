// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintSpool.h"
#include "support/GuiTest.h"
#include "ui/CommonDialog.h"
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

class QtPrinting : public test::GuiTest
{};

// PDF pages in a file that Qt wrote: one page object each.
int pdfPages(const std::string& path)
{
    const std::string pdf = test::readText(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST_F(QtPrinting, AFullPageOfTheSpoolFitsOneSheet)
{
    ui::QtPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(QString::fromStdString(dir.file("list.pdf")));
    printer.device().setPageSize(QPageSize(QPageSize::Letter));
    printer.setScaleModePoints();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    const int lines = zov::PrintSpool::linesPerPageFor(printer.printableHeight(), printer.fontSize());
    ASSERT_GT(lines, 60);
    QString page = QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # 1\r\n");
    for (int i = 1; i <= lines; ++i)
        page += QStringLiteral("     line ") + QString::number(i) + QStringLiteral("\r\n");
    for (int p = 0; p < 2; ++p) {
        ASSERT_TRUE(printer.print(page));
        ASSERT_TRUE(printer.newPage());
    }
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdfPages(dir.file("list.pdf")), 2);
}

TEST_F(QtPrinting, ALineWiderThanThePaperGoesOnOverTheNextLines)
{
    ui::QtPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(QString::fromStdString(dir.file("wide.pdf")));
    printer.device().setPageSize(QPageSize(QPageSize::Letter));
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    const int lines = zov::PrintSpool::linesPerPageFor(printer.printableHeight(), printer.fontSize());
    // A page of lines, the last of which is too wide for a sheet: its end
    // reaches the next sheet instead of being cut off at the edge.
    QString page;
    for (int i = 1; i < lines; ++i)
        page += QStringLiteral("line\r\n");
    page += QString(600, QLatin1Char('w')) + QStringLiteral("\r\n");
    ASSERT_TRUE(printer.print(page));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdfPages(dir.file("wide.pdf")), 2);
}

TEST_F(QtPrinting, ThePrintDialogTellsPrintToFileAndKeepsNoCopiesOrRange)
{
    ui::QtUi qt;
    bool offeredPages = true;
    qsizetype toFileAt = -1, cancelAt = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            // The pages are asked for after the dialog: it offers no range that nothing would use.
            const auto* pages = d->findChild<QWidget*>(QStringLiteral("printRange"));
            const auto* range = d->findChild<QWidget*>(QStringLiteral("gbPrintRange"));
            offeredPages = d->testOption(QAbstractPrintDialog::PrintPageRange) ||
                           d->printRange() != QAbstractPrintDialog::AllPages || (pages && pages->isEnabled()) ||
                           (range && !range->isHidden());
            // Tab reaches the list file's box before the dialog's own buttons.
            QList<QWidget*> chain;
            for (QWidget* f = d->nextInFocusChain(); f != d; f = f->nextInFocusChain())
                chain << f;
            toFileAt = chain.indexOf(d->findChild<QCheckBox*>(QStringLiteral("chkPrintToFile")));
            if (auto* box = d->findChild<QDialogButtonBox*>())
                cancelAt = chain.indexOf(box->button(QDialogButtonBox::Cancel));
            if (auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies")))
                copies->setValue(3);
            d->findChild<QCheckBox*>(QStringLiteral("chkPrintToFile"))->setChecked(true);
            d->accept();
            return;
        }
        ADD_FAILURE() << "no print dialog came up";
    });
    const std::optional<int> flags = qt.printDialog(QStringLiteral("ZOV List Print"), ui::CommonDialog::PageNumsFlag);
    ASSERT_TRUE(flags);
    EXPECT_EQ(*flags, 2 | 32);
    EXPECT_FALSE(offeredPages);
    EXPECT_GE(toFileAt, 0);
    EXPECT_GT(cancelAt, toFileAt);
    EXPECT_EQ(qt.printer().fontSize(), 12);
    auto& device = static_cast<ui::QtPrinter&>(qt.printer()).device();
    EXPECT_EQ(device.copyCount(), 1);
    EXPECT_EQ(device.printRange(), QPrinter::AllPages);
}

TEST_F(QtPrinting, ThePreviewIsQtsWithEveryPageAndKeysForItsCommands)
{
    ui::QtUi qt;
    QString title;
    int pages = 0;
    int afterLastPageKey = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QPrintPreviewDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            title = d->windowTitle();
            auto* view = d->findChild<QPrintPreviewWidget*>();
            pages = view->pageCount();
            // The keys hold where the preview is the active window, as it is once it comes up.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); // the last page
            afterLastPageKey = view->currentPage();
            d->reject();
            return;
        }
        ADD_FAILURE() << "no print preview came up";
    });
    int drawn = 0;
    qt.printPreview(QStringLiteral("Print Preview - Rock.MKX"), [&] {
        ++drawn;
        ui::Printer& printer = qt.printer();
        for (int p = 1; p <= 3; ++p) {
            EXPECT_TRUE(
                printer.print(QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # %1\r\n").arg(p)));
            EXPECT_TRUE(printer.newPage());
        }
        EXPECT_TRUE(printer.endDoc());
    });
    EXPECT_EQ(title, QStringLiteral("Print Preview - Rock.MKX"));
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(afterLastPageKey, 3);
}

} // namespace
