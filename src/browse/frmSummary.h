// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/CollectionSummary.h"
#include "browse/ItemTable.h"
#include "browse/frmItemList.h"

#include <QWidget>
#include <functional>
#include <string>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPalette;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zov {

class WriteWatch;

// The collection of the manager window at a glance: its totals, a bar chart
// of each list field, a column chart of each date by year, the most frequent
// values and the items worth most. A row of the lists takes its item back to
// the manager window. It follows every write to the collection and never
// writes.
class frmSummary : public QWidget
{
    Q_OBJECT
public:
    // What the window's item list takes from it: the summary takes the same.
    using Link = frmItemList::Link;

    frmSummary(QWidget* manager, Link link);
    ~frmSummary() override;

    // Shows the summary of the window's collection, or brings it to the front.
    void open();
    // Counts again now rather than once the program is idle.
    void refresh();
    const CollectionSummary& summary() const { return summary_; }
    // Writes the chart on view: SVG for a name ending in .svg, else PNG.
    bool saveChart(const QString& path) const;
    // The chart on view, its bars' numbers as shown.
    QChart* chartShown() const;

    QLabel* lblTotals = nullptr;
    QTabWidget* tabParts = nullptr;
    QComboBox* cmbList = nullptr;
    QChartView* chtList = nullptr;
    QComboBox* cmbYears = nullptr;
    QChartView* chtYears = nullptr;
    QComboBox* cmbFrequent = nullptr;
    QTreeWidget* lstFrequent = nullptr;
    QTreeWidget* lstValued = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSaveChart = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void load();
    void caughtUp();
    void showFigures();
    void showListChart();
    void showYearChart();
    void showFrequent();
    // New charts of a list field and of a date by year, in a palette's colours.
    QChart* listChart(std::size_t list, const QPalette& colours) const;
    QChart* yearChart(std::size_t date, const QPalette& colours) const;
    // Shows the chart of the entry chosen in `choice` of `count`, or none.
    using ChartOf = QChart* (frmSummary::*)(std::size_t, const QPalette&) const;
    QChart* showChosen(const QComboBox* choice, QChartView* view, std::size_t count, ChartOf chartOf);
    void choose(const QTreeWidgetItem* row);
    void saveChartAs();
    void preview();

    Link link_;
    CollectionSummary summary_;
    std::string path_; // the collection counted
    bool stale_ = true;
    WriteWatch* watch_ = nullptr;
};

} // namespace zov
