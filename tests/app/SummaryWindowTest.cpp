// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmSummary.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicFixture.h"
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"
#include "ui/ScriptedPrinter.h"

#include <QAbstractBarSeries>
#include <QAccessible>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>
#include <cstdlib>

namespace test {
namespace {

// Tests the summary window of a manager window: its figures, charts, saved pictures and printout.
// Most tests write a small music collection, open it in the music window, trigger the Summary
// action and compare what the window shows with numbers worked out by hand from the records.
// Dialogs and printing go to a scripted backend, so an expected dialog has to be announced to the
// script before the click that raises it. One test swaps in a real Qt backend for a while to print
// into a PDF file. Another goes through the manager windows of the other kinds.
std::vector<ByteVector> shelf()
{
    // Five slots, one of them deleted, so 4 items count. Prices are in ten-thousandths: 155000 is
    // 15.50, and 15.50 + 12.50 + 2.50 gives the 30.50 that the printout expects. The odd records
    // each serve a check: "RUSH " differs in case and a trailing space, "soon" is no date, Signals
    // is on loan and long due, and Fly by Night has no price. Changing a record here shifts the
    // expected numbers in several tests.
    return {
        Album{.artist = "Rush",
              .album = "Moving Pictures",
              .date = "3/12/1990",
              .cost = 100000,
              .price = 155000,
              .genre = 13}
            .bytes(),
        Album{.artist = "Miles Davis", .album = "Kind of Blue", .date = "5/1/1990", .price = 125000, .genre = 1}
            .bytes(),
        deletedMusicItem(),
        Album{.artist = "RUSH ",
              .album = "Signals",
              .date = "6/6/1982",
              .price = 25000,
              .loaned = 1,
              .dueBack = "1/1/1999",
              .genre = 13}
            .bytes(),
        Album{.artist = "Rush", .album = "Fly by Night", .date = "soon", .genre = 13}.bytes(),
    };
}

class SummaryWindow : public MusicFixture
{
protected:
    // Dereferenced without a check, so it relies on the manager window having such a child; the
    // last test holds that for the kinds it lists.
    zov::frmSummary& summary() { return *w().findChild<zov::frmSummary*>(); }
    QString totals() { return summary().lblTotals->text(); }
    // The values of the first bar set of the first series, in the order the chart holds them. A
    // chart without series, or whose first series has no bars, gives an empty list, so a
    // comparison fails instead of crashing.
    static QList<qreal> counts(QChartView* view)
    {
        const auto* bars = qobject_cast<QAbstractBarSeries*>(view->chart()->series().value(0));
        QList<qreal> out;
        if (const QBarSet* set = bars ? bars->barSets().value(0) : nullptr)
            for (int i = 0; i < set->count(); ++i)
                out << set->at(i);
        return out;
    }
};

TEST_F(SummaryWindow, ShowsTheFiguresAndChartsOfTheCollection)
{
    open(shelf());
    trigger(&w(), "Summary");
    ASSERT_TRUE(summary().isVisible());
    EXPECT_TRUE(totals().contains(QStringLiteral("Items: 4    Deleted slots: 1"))) << totals().toStdString();
    EXPECT_TRUE(totals().contains(QStringLiteral("On loan: 1    Overdue: 1"))) << totals().toStdString();
    EXPECT_TRUE(totals().contains(QStringLiteral(", 1 unreadable"))) << totals().toStdString();

    // Genres: bars drawn bottom up, the most frequent on top, each with its number.
    summary().cmbList->setCurrentText(QStringLiteral("Genre"));
    // Three Rock albums and one Big Band/Swing. The accessible description below gives the same
    // two bars in reverse order.
    EXPECT_EQ(counts(summary().chtList), (QList<qreal>{1, 3}));
    const auto* bars = qobject_cast<QAbstractBarSeries*>(summary().chtList->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isLabelsVisible());
    // Read as a chart, its bars top down with their numbers.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(summary().chtList);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Description),
              QStringLiteral("Items by Genre. Rock (18.00): 3, Big Band/Swing (12.50): 1"));
    // Years in order, those between without items too, the unreadable date last.
    summary().tabParts->setCurrentIndex(1);
    // Nine years from 1982 to 1990 and one bar for the unreadable date make ten values. The two
    // items of 1990 are Moving Pictures and Kind of Blue.
    EXPECT_EQ(counts(summary().chtYears), (QList<qreal>{1, 0, 0, 0, 0, 0, 0, 0, 2, 1}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(summary().chtYears)->text(QAccessible::Description),
              QStringLiteral("Items by year of Aquisition Date. 1982: 1, 1983: 0, 1984: 0, 1985: 0, 1986: 0, "
                             "1987: 0, 1988: 0, 1989: 0, 1990: 2, (unreadable): 1"));

    // Rush three times however it is spelt; Return shows its first album.
    summary().tabParts->setCurrentIndex(2);
    QTreeWidget* frequent = summary().lstFrequent;
    ASSERT_GE(frequent->topLevelItemCount(), 2);
    // "Rush", "RUSH " and "Rush" are counted as one artist, shown in the spelling of the first
    // item.
    EXPECT_EQ(frequent->topLevelItem(0)->text(0), QStringLiteral("3"));
    EXPECT_EQ(frequent->topLevelItem(0)->text(1), QStringLiteral("Rush"));
    frequent->setCurrentItem(frequent->topLevelItem(1));
    QTest::keyClick(frequent, Qt::Key_Return);
    EXPECT_EQ(artist(), QStringLiteral("Miles Davis"));

    // The most valued first; a double click shows it.
    QTreeWidget* valued = summary().lstValued;
    // Three rows for four items: the album without a price is not listed.
    ASSERT_EQ(valued->topLevelItemCount(), 3);
    EXPECT_TRUE(valued->topLevelItem(0)->text(1).startsWith(QStringLiteral("Rush / Moving Pictures")));
    // The last row is Signals at 2.50, the cheapest. It lies in slot 4, and the label counts
    // slots, the deleted one included, hence 4 of 5.
    emit valued->itemDoubleClicked(valued->topLevelItem(2), 0);
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 5"));
}

// The counts' axis is ticked on whole numbers only, whatever the counts: one
// item gives 0 and 1, never "0 0 1 1"; many give steps of 1, 2 or 5 times a
// power of ten.
TEST_F(SummaryWindow, CountsAreTickedOnWholeNumbers)
{
    // Rebuilds the tick positions from the axis's minimum, maximum and interval. The small
    // allowance on the maximum keeps the last tick when repeated addition lands a hair above it.
    const auto ticks = [](QChartView* view) {
        QList<qreal> out;
        for (QAbstractAxis* axis : view->chart()->axes()) {
            if (const auto* numbers = qobject_cast<QValueAxis*>(axis)) {
                EXPECT_EQ(numbers->tickType(), QValueAxis::TicksDynamic);
                for (qreal at = numbers->min(); at <= numbers->max() + 1e-9; at += numbers->tickInterval())
                    out << at;
            }
        }
        return out;
    };
    // The axis ends above the tallest bar: 7 items in steps of 2 run to 10, 30 in steps of 5 run
    // to 35.
    const struct
    {
        int albums;
        QList<qreal> ticks;
    } cases[] = {{1, {0, 1, 2}}, {7, {0, 2, 4, 6, 8, 10}}, {30, {0, 5, 10, 15, 20, 25, 30, 35}}};
    std::vector<ByteVector> albums;
    // Only ever adds albums, so the cases must come in ascending order of their count. All have
    // the same genre, which puts the whole count into a single bar.
    const auto fill = [&](int n) {
        while (static_cast<int>(albums.size()) < n)
            albums.push_back(Album{.artist = "Rush", .album = std::to_string(albums.size()), .genre = 13}.bytes());
    };
    fill(1);
    open(albums);
    trigger(&w(), "Summary");
    for (const auto& c : cases) {
        fill(c.albums);
        writeFile(path, musicFile(albums));
        zov::collection::changed(path);
        // The space after the number matters: without it "Items: 3" would also match "Items: 30".
        const QString items = QStringLiteral("Items: %1 ").arg(c.albums);
        // The chart is read only once the totals show the new count; before that it could still be
        // the one of the previous case.
        EXPECT_TRUE(QTest::qWaitFor([&] { return totals().startsWith(items); }, 5000)) << totals().toStdString();
        summary().cmbList->setCurrentText(QStringLiteral("Genre"));
        EXPECT_EQ(ticks(summary().chtList), c.ticks) << c.albums;
    }
}

TEST_F(SummaryWindow, FollowsWritesToTheCollection)
{
    open(shelf());
    trigger(&w(), "Summary");
    std::vector<ByteVector> more = shelf();
    more.push_back(Album{.artist = "Yes", .genre = 13}.bytes());
    // Written straight to the file, not through the window, so the window has to be told of the
    // change by the call that follows.
    writeFile(path, musicFile(more));
    zov::collection::changed(path, 6, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals().startsWith(QStringLiteral("Items: 5 ")); }, 5000))
        << totals().toStdString();
    summary().cmbList->setCurrentText(QStringLiteral("Genre"));
    // The added album is Rock, which takes that bar from 3 to 4; the other stays.
    EXPECT_EQ(counts(summary().chtList), (QList<qreal>{1, 4}));
}

TEST_F(SummaryWindow, SavesTheChartAsPngAndSvg)
{
    open(shelf());
    trigger(&w(), "Summary");
    summary().tabParts->setCurrentIndex(0);
    const QString png = QString::fromStdString(dir.file("Genres.png"));
    const QString svg = QString::fromStdString(dir.file("Genres.svg"));
    // Called directly, without the dialog. The ending of the name decides the format: the same
    // call gives a picture for one and a drawing for the other.
    ASSERT_TRUE(summary().saveChart(png));
    ASSERT_TRUE(summary().saveChart(svg));
    const QImage image(png);
    EXPECT_EQ(image.size(), summary().chtList->size() * 2);
    // The whole chart, as on screen: the picture at half its size is what the view shows.
    const QImage onScreen = summary().chtList->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage half = image.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    // The mean difference in grey per pixel, on a scale of 0 to 255. Scaling smooths edges and
    // text, so the two pictures can't be equal; a chart cut off or shifted would differ by far
    // more.
    double difference = 0;
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x)
            difference += std::abs(qGray(half.pixel(x, y)) - qGray(onScreen.pixel(x, y)));
    EXPECT_LT(difference / (half.width() * half.height()), 8.0);
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Media Type")) << "the chart's title is drawn";

    // The dialog is the platform's; a name refused leaves nothing behind.
    script.expectSave(QStringLiteral("Save Chart"), std::nullopt);
    click(&summary(), "cmdSaveChart");
}

// What a document shows, top to bottom: its lines, and each picture by its text where it stands.
QStringList inOrder(const ui::ScriptedPrinter::Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        QList<const ui::ScriptedPrinter::Picture*> here;
        for (const auto& picture : doc.pictures)
            if (picture.page == p)
                here << &picture;
        for (int line = 0; line <= doc.pages[p].size(); ++line) {
            for (const auto* picture : here)
                if (picture->line == line)
                    out << picture->text;
            if (line < doc.pages[p].size())
                out << doc.pages[p][line];
        }
    }
    return out;
}

TEST_F(SummaryWindow, PrintsTheFiguresEachFollowedByItsChartFromItsPreview)
{
    open(shelf());
    trigger(&w(), "Summary");
    // With true the script also prints from the preview, which gives the second document; the test
    // of the empty collection leaves it out and gets one.
    script.expectPrintPreview(QStringLiteral("Print Preview - Summary - Rock.MKX"), true);
    click(&summary(), "cmdPrint");
    // Drawn for the preview, and once more printed from it.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 2);
    const ui::ScriptedPrinter::Document& doc = script.scriptedPrinter.documents.back();
    const QStringList shown = inOrder(doc);
    const std::string all = shown.join('|').toStdString();
    EXPECT_EQ(shown.value(0), QStringLiteral("Summary - Rock.MKX"));
    EXPECT_TRUE(shown.contains(QStringLiteral("  items:              4"))) << all;
    EXPECT_TRUE(shown.contains(QStringLiteral("  3  Rush  (item 1)"))) << all;
    // Each chart right after the last line of its figures, before the next figures.
    const QString after[][2] = {
        {QStringLiteral("  Compact Disc:       4  worth 30.50"), QStringLiteral("[Chart: Items by Media Type]")},
        {QStringLiteral("  Big Band/Swing:     1  worth 12.50"), QStringLiteral("[Chart: Items by Genre]")},
        {QStringLiteral("  1990:               2"), QStringLiteral("[Chart: Items by year of Aquisition Date]")},
    };
    ASSERT_EQ(doc.pictures.size(), std::size(after)) << all;
    for (const auto& [last, chart] : after) {
        const qsizetype at = shown.indexOf(last);
        ASSERT_GE(at, 0) << last.toStdString() << " in " << all;
        // Asking for a value past the end gives an empty string, so a chart missing at the very
        // end fails the comparison without crashing.
        EXPECT_EQ(shown.value(at + 1), chart) << all;
    }
    EXPECT_LT(shown.indexOf(after[2][1]), shown.indexOf(QStringLiteral("Most frequent Artist (2 different):"))) << all;
    // Drawn across the page, in print's colours: bars on white whatever the desktop's.
    const auto& printer = script.scriptedPrinter;
    for (const ui::ScriptedPrinter::Picture& picture : doc.pictures) {
        EXPECT_DOUBLE_EQ(picture.width, printer.width);
        // Looks at every second pixel in both directions, a quarter of them, so 50 hits stand for
        // roughly 200 pixels in the bars' colour.
        int bar = 0;
        for (int y = 0; y < picture.image.height(); y += 2)
            for (int x = 0; x < picture.image.width(); x += 2)
                bar += picture.image.pixelColor(x, y) == QColor(0x4a, 0x78, 0xb4);
        EXPECT_GT(bar, 50) << picture.text.toStdString();
        EXPECT_EQ(picture.image.pixelColor(1, 1), QColor(Qt::white)) << picture.text.toStdString();
    }
    // No page holds more than it has room for.
    for (int p = 0; p < doc.pages.size(); ++p) {
        // Each text line is taken to be as high as the font size; the pictures standing on the
        // page are added to that.
        double used = printer.size * static_cast<double>(doc.pages[p].size());
        for (const auto& picture : doc.pictures)
            used += picture.page == p ? picture.height : 0;
        EXPECT_LE(used, printer.height) << "page " << p + 1;
    }
}

TEST_F(SummaryWindow, PrintsNoChartOfNothing)
{
    // A deleted slot is no item, so there is nothing to chart, yet the figures are still printed.
    open({deletedMusicItem()});
    trigger(&w(), "Summary");
    script.expectPrintPreview(QStringLiteral("Print Preview - Summary - Rock.MKX"));
    click(&summary(), "cmdPrint");
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 1);
    const ui::ScriptedPrinter::Document& doc = script.scriptedPrinter.documents.back();
    EXPECT_TRUE(doc.pictures.isEmpty()) << doc.pictures.value(0).text.toStdString();
    EXPECT_TRUE(inOrder(doc).contains(QStringLiteral("  deleted slots:      1")));
}

// Printed through Qt into a PDF file: the charts stand after their figures,
// drawn as lines and text, not as pictures of pixels.
TEST_F(SummaryWindow, PrintsItsChartsIntoAPdfAsDrawings)
{
    // Runs the painting at once with no dialog, so the click returns with the document already
    // drawn to the printer.
    class PrintsAtOnce : public ui::QtUi
    {
    public:
        void printPreview(const QString&, const std::function<void()>& paint) override { paint(); }
    };
    open(shelf());
    trigger(&w(), "Summary");
    PrintsAtOnce qt;
    auto& printer = static_cast<ui::QtPrinter&>(qt.printer());
    // The output has to be set before the click, since painting starts within it.
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(QString::fromStdString(dir.file("summary.pdf")));
    printer.device().setPageSize(QPageSize(QPageSize::Letter));
    printer.setFontSize(10);
    ui::setBackend(&qt);
    click(&summary(), "cmdPrint");
    // Put back at once: qt is local to this test, and the backend must not point to it after the
    // test ends.
    ui::setBackend(&script);

    QStringList charts;
    for (const QStringList& page : printer.pageTexts())
        for (const QString& line : page)
            if (line.startsWith(QStringLiteral("[Chart: ")))
                charts << line;
    EXPECT_EQ(charts, (QStringList{"[Chart: Items by Media Type]", "[Chart: Items by Genre]",
                                   "[Chart: Items by year of Aquisition Date]"}));
    EXPECT_EQ(test::pdfPages(dir.file("summary.pdf")), printer.pageTexts().size());
    const std::string pdf = test::readText(dir.file("summary.pdf"));
    // A PDF marks each embedded pixel image with this entry, so finding none shows that the charts
    // were not rasterised.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

TEST_F(SummaryWindow, EveryManagerWindowHasOne)
{
    for (zov::Kind kind : {zov::Kind::Music, zov::Kind::Video, zov::Kind::Comics, zov::Kind::Software, zov::Kind::Books,
                           zov::Kind::Wave, zov::Kind::CompParts}) {
        QWidget* manager = zov::Forms::get().manager(kind);
        auto* entry = manager->findChild<QAction*>(QStringLiteral("Summary"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QStringLiteral("&Summary"));
        // Exactly one, so a lookup by type, as summary() does it, has a single possible result.
        EXPECT_EQ(manager->findChildren<zov::frmSummary*>().size(), 1);
    }
}

} // namespace
} // namespace test
