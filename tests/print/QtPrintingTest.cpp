// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintSpool.h"
#include "support/GuiTest.h"
#include "ui/CommonDialog.h"
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class QtPrinting : public test::GuiTest
{
protected:
    // The printer writes a Letter PDF file of that name in the test's folder.
    void toPdf(ui::QtPrinter& printer, const char* name)
    {
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(QString::fromStdString(dir.file(name)));
        printer.device().setPageSize(QPageSize(QPageSize::Letter));
    }
};

TEST_F(QtPrinting, AFullPageOfTheSpoolFitsOneSheet)
{
    ui::QtPrinter printer;
    toPdf(printer, "list.pdf");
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
    EXPECT_EQ(test::pdfPages(dir.file("list.pdf")), 2);
}

TEST_F(QtPrinting, ALineWiderThanThePaperGoesOnOverTheNextLines)
{
    ui::QtPrinter printer;
    toPdf(printer, "wide.pdf");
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
    EXPECT_EQ(test::pdfPages(dir.file("wide.pdf")), 2);
}

// A picture goes under the lines where it fits, else at the top of the next
// sheet, smaller where larger than a page; drawn on the printer's own painter
// (lines, not pixels), and read on its page by its text.
TEST_F(QtPrinting, APictureStandsWhereItFitsAndIsDrawnOnThePrinter)
{
    ui::QtPrinter printer;
    toPdf(printer, "pictures.pdf");
    printer.setFontSize(10);
    const double dpi = printer.device().resolution();
    const QRect page = printer.device().pageLayout().paintRectPixels(static_cast<int>(dpi));
    QList<QRectF> areas;
    QList<QPaintDevice*> devices;
    const ui::Printer::Drawing draw = [&](QPainter& painter, const QRectF& area) {
        areas << area;
        devices << painter.device();
        painter.drawRect(area);
    };
    const double w = printer.printableWidth();
    const double h = printer.printableHeight();
    ASSERT_TRUE(printer.print(QStringLiteral("one\r\ntwo")));
    ASSERT_TRUE(printer.picture(draw, w / 2, h / 2, QStringLiteral("[first]")));  // fits under the lines
    ASSERT_TRUE(printer.picture(draw, w / 2, h / 2, QStringLiteral("[second]"))); // does not: next sheet
    ASSERT_TRUE(printer.picture(draw, w * 2, h * 4, QStringLiteral("[third]")));  // larger than a page
    ASSERT_TRUE(printer.print(QStringLiteral("after")));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.picture(draw, w / 4, h / 4, QStringLiteral("[after a new page]"))); // top of a new sheet
    ASSERT_TRUE(printer.endDoc());

    EXPECT_EQ(test::pdfPages(dir.file("pictures.pdf")), 5);
    EXPECT_EQ(
        printer.pageTexts(),
        (QList<QStringList>{{"one", "two", "[first]"}, {"[second]"}, {"[third]"}, {"after"}, {"[after a new page]"}}));
    ASSERT_EQ(areas.size(), 4);
    for (QPaintDevice* d : devices)
        EXPECT_EQ(d, &printer.device());
    const double pitch = 10 * dpi / 72;
    EXPECT_NEAR(areas[0].top(), 2 * pitch, 1);
    EXPECT_NEAR(areas[0].width(), page.width() / 2.0, 2);
    EXPECT_NEAR(areas[1].top(), 0, 1e-6);
    // Made smaller to fit, as it was drawn: a quarter as wide as high becomes the page's height.
    EXPECT_NEAR(areas[2].height(), page.height(), 2);
    EXPECT_NEAR(areas[2].width() / areas[2].height(), (w * 2) / (h * 4), 1e-3);
    EXPECT_NEAR(areas[3].top(), 0, 1e-6);
}

TEST_F(QtPrinting, ThePrintDialogTellsPrintToFileAndKeepsNoCopiesOrRange)
{
    ui::QtUi qt;
    bool offeredPages = true;
    qsizetype toFileAt = -1, cancelAt = -1;
    QList<QKeySequence> otherKeys;
    QKeySequence toFileKey, tabsKey;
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
            // Its access key is its own: shared with one of the dialog's labels, the
            // key would go to that label's box first.
            const auto key = [](const QString& text) { return QKeySequence::mnemonic(text); };
            auto* toFile = d->findChild<QCheckBox*>(QStringLiteral("chkPrintToFile"));
            for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b != toFile && !key(b->text()).isEmpty())
                    otherKeys << key(b->text());
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->buddy() && !key(l->text()).isEmpty())
                    otherKeys << key(l->text());
            for (const QTabBar* bar : d->findChildren<QTabBar*>())
                for (int i = 0; i < bar->count(); ++i)
                    if (!key(bar->tabText(i)).isEmpty())
                        otherKeys << key(bar->tabText(i));
            toFileKey = key(toFile->text());
            // Its tab comes up by a key of its own (the box takes no key while its tab is hidden).
            if (auto* tabs = d->findChild<QTabWidget*>())
                tabsKey = key(tabs->tabText(tabs->indexOf(toFile->parentWidget())));
            if (auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies")))
                copies->setValue(3);
            toFile->setChecked(true);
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
    EXPECT_FALSE(toFileKey.isEmpty());
    EXPECT_FALSE(otherKeys.contains(toFileKey)) << toFileKey.toString().toStdString() << " is taken";
    EXPECT_FALSE(tabsKey.isEmpty());
    EXPECT_EQ(otherKeys.count(tabsKey), 1); // its own, counted among the tabs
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
    // The preview blocks its caller as well, so the checks run from its event loop and leave their
    // results in the variables above. Zero pages there means that no preview was reached.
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
            // Qt delivers shortcuts in the active window, so the key press has to wait for the
            // activation.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); // the last page
            // Pages are numbered from 1 here, so the last of three is 3.
            afterLastPageKey = view->currentPage();
            d->reject();
            return;
        }
        ADD_FAILURE() << "no print preview came up";
    });
    int drawn = 0;
    // The callback draws the whole document, endDoc included, each time it is called. Qt may ask
    // for it more than once, which is why drawn is checked as at least 1.
    qt.printPreview(QStringLiteral("Print Preview - Rock.MKX"), [&] {
        ++drawn;
        ui::Printer& printer = qt.printer();
        for (int p = 1; p <= 3; ++p) {
            EXPECT_TRUE(
                printer.print(QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # %1\r\n").arg(p)));
            // Called after the last page too; the preview must still show three pages and no blank
            // fourth.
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
