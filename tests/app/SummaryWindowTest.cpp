// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmSummary.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicFixture.h"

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
#include <cstdlib>

namespace test {
namespace {

std::vector<ByteVector> shelf()
{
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
    zov::frmSummary& summary() { return *w().findChild<zov::frmSummary*>(); }
    QString totals() { return summary().lblTotals->text(); }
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
    EXPECT_EQ(counts(summary().chtYears), (QList<qreal>{1, 0, 0, 0, 0, 0, 0, 0, 2, 1}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(summary().chtYears)->text(QAccessible::Description),
              QStringLiteral("Items by year of Aquisition Date. 1982: 1, 1983: 0, 1984: 0, 1985: 0, 1986: 0, "
                             "1987: 0, 1988: 0, 1989: 0, 1990: 2, (unreadable): 1"));

    // Rush three times however it is spelt; Return shows its first album.
    summary().tabParts->setCurrentIndex(2);
    QTreeWidget* frequent = summary().lstFrequent;
    ASSERT_GE(frequent->topLevelItemCount(), 2);
    EXPECT_EQ(frequent->topLevelItem(0)->text(0), QStringLiteral("3"));
    EXPECT_EQ(frequent->topLevelItem(0)->text(1), QStringLiteral("Rush"));
    frequent->setCurrentItem(frequent->topLevelItem(1));
    QTest::keyClick(frequent, Qt::Key_Return);
    EXPECT_EQ(artist(), QStringLiteral("Miles Davis"));

    // The most valued first; a double click shows it.
    QTreeWidget* valued = summary().lstValued;
    ASSERT_EQ(valued->topLevelItemCount(), 3);
    EXPECT_TRUE(valued->topLevelItem(0)->text(1).startsWith(QStringLiteral("Rush / Moving Pictures")));
    emit valued->itemDoubleClicked(valued->topLevelItem(2), 0);
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 5"));
}

TEST_F(SummaryWindow, FollowsWritesToTheCollection)
{
    open(shelf());
    trigger(&w(), "Summary");
    std::vector<ByteVector> more = shelf();
    more.push_back(Album{.artist = "Yes", .genre = 13}.bytes());
    writeFile(path, musicFile(more));
    zov::collection::changed(path, 6, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals().startsWith(QStringLiteral("Items: 5 ")); }, 5000))
        << totals().toStdString();
    summary().cmbList->setCurrentText(QStringLiteral("Genre"));
    EXPECT_EQ(counts(summary().chtList), (QList<qreal>{1, 4}));
}

TEST_F(SummaryWindow, SavesTheChartAsPngAndSvg)
{
    open(shelf());
    trigger(&w(), "Summary");
    summary().tabParts->setCurrentIndex(0);
    const QString png = QString::fromStdString(dir.file("Genres.png"));
    const QString svg = QString::fromStdString(dir.file("Genres.svg"));
    ASSERT_TRUE(summary().saveChart(png));
    ASSERT_TRUE(summary().saveChart(svg));
    const QImage image(png);
    EXPECT_EQ(image.size(), summary().chtList->size() * 2);
    // The whole chart, as on screen: the picture at half its size is what the view shows.
    const QImage onScreen = summary().chtList->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage half = image.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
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

TEST_F(SummaryWindow, PrintsTheFiguresFromItsPreview)
{
    open(shelf());
    trigger(&w(), "Summary");
    script.expectPrintPreview(QStringLiteral("Print Preview - Summary - Rock.MKX"), true);
    click(&summary(), "cmdPrint");
    // Drawn for the preview, and once more printed from it.
    ASSERT_EQ(script.scriptedPrinter.documents.size(), 2);
    const QStringList page = script.scriptedPrinter.documents.back().pages.value(0);
    EXPECT_EQ(page.value(0), QStringLiteral("Summary - Rock.MKX"));
    EXPECT_TRUE(page.contains(QStringLiteral("  items:              4"))) << page.join('|').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("  3  Rush  (item 1)"))) << page.join('|').toStdString();
}

TEST_F(SummaryWindow, EveryManagerWindowHasOne)
{
    for (zov::Kind kind : {zov::Kind::Music, zov::Kind::Video, zov::Kind::Comics, zov::Kind::Software, zov::Kind::Books,
                           zov::Kind::Wave, zov::Kind::CompParts}) {
        QWidget* manager = zov::Forms::get().manager(kind);
        auto* entry = manager->findChild<QAction*>(QStringLiteral("Summary"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QStringLiteral("&Summary"));
        EXPECT_EQ(manager->findChildren<zov::frmSummary*>().size(), 1);
    }
}

} // namespace
} // namespace test
