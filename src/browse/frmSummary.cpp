// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmSummary.h"

#include "browse/DateText.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/SummaryLines.h"
#include "browse/WriteWatch.h"
#include "browse/frmHelp.h"
#include "ui/Controls.h"
#include "ui/Printer.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowRoles.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

namespace zov {
namespace {

using Summary = CollectionSummary;

// Counts a collection with summarize() and shows the result as totals, two bar charts and two
// lists, which can be printed; a chart can also be saved as a picture. load() is where the
// collection is read: it fills summary_, and the show and chart methods draw from that copy, so
// another field or palette needs no new reading. path_ names the collection summary_ was read
// from, and stale_ marks the copy as outdated while the window is hidden. Writes arrive through
// watch_, a change of collection through the manager window's title.
constexpr int itemRole = Qt::UserRole;

// Money as this machine writes numbers.
ShowStyle moneyStyle()
{
    // Built afresh from the system locale on each call. The window and the print preview both take
    // their money style from here, so their amounts look alike.
    ShowStyle style;
    const QLocale locale = QLocale::system();
    style.decimalPoint = ui::toStored(locale.decimalPoint());
    style.minusSign = ui::toStored(locale.negativeSign());
    style.groupSeparator = ui::toStored(locale.groupSeparator());
    return style;
}

QString money(std::int64_t scaled)
{
    return ui::fromStored(moneyText(scaled, moneyStyle()));
}

QString dateShown(double serial)
{
    const dates::CivilDate d = dates::civilOf(serial);
    return QLocale::system().toString(QDate(d.year, d.month, d.day), QLocale::ShortFormat);
}

double today()
{
    // Days counted from 30 December 1899, so 1 January 1900 is 2. summarize() gets this as the
    // current day, on the same scale as the serial dates it reads.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(ui::today()));
}

QTreeWidget* itemList(QWidget* parent, const QString& name, const QString& accessibleName, const QStringList& headings)
{
    // Flat two-column list in the shape row() fills: a number in column 0, its text in the
    // stretched column 1.
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(headings);
    list->header()->setStretchLastSection(true);
    return list;
}

// A number stands right in its column.
QTreeWidgetItem* row(QTreeWidget* list, const QString& number, const QString& text, int item)
{
    // Constructing the row with the list as parent appends it and gives the list ownership, so
    // list->clear() deletes it. Rows stand in the order of the calls.
    auto* r = new QTreeWidgetItem(list, {number, text});
    r->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    // choose() reads the item number back from column 0 under this role, so both places must keep
    // the same column and role.
    r->setData(0, itemRole, item);
    return r;
}

} // namespace

// The manager must not be null: it owns this window as its parent, and eventFilter() and open()
// reach it through parentWidget(). build() comes before the event filter and the watch because
// what they call, load() above all, uses the widgets it makes.
frmSummary::frmSummary(QWidget* manager, Link link) : QWidget(manager, Qt::Window), link_(std::move(link))
{
    setObjectName(QStringLiteral("frmSummary"));
    frmHelp::setPage(this, QStringLiteral("summary.html"));
    build();
    manager->installEventFilter(this);
    watch_ = new WriteWatch(
        this, [this] { return path_; }, [this](int, int) { caughtUp(); });
}

frmSummary::~frmSummary() = default;

void frmSummary::build()
{
    auto* outer = new QVBoxLayout(this);
    lblTotals = ui::label(this, QStringLiteral("lblTotals"), {});
    lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblTotals->setWordWrap(true);
    outer->addWidget(lblTotals);

    tabParts = new QTabWidget(this);
    tabParts->setObjectName(QStringLiteral("tabParts"));
    tabParts->setAccessibleName(QStringLiteral("Summary pages"));
    outer->addWidget(tabParts, 1);

    // Makes one chart page and hands its combo box and view back through the two reference
    // parameters, which are members of the window. Object names derive from the page's name
    // without its first three letters: "pgeList" gives "cmbList", "lblList" and "chtList".
    auto chartPage = [this](const QString& name, const QString& caption, QComboBox*& choice, QChartView*& view,
                            const QString& choiceCaption) {
        auto* page = new QWidget(tabParts);
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        auto* top = new QHBoxLayout;
        layout->addLayout(top);
        choice = ui::comboBox(page, QStringLiteral("cmb") + name.mid(3));
        top->addWidget(ui::label(page, QStringLiteral("lbl") + name.mid(3), choiceCaption, choice));
        top->addWidget(choice);
        top->addStretch(1);
        view = new QChartView(page);
        view->setObjectName(QStringLiteral("cht") + name.mid(3));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(480, 320);
        layout->addWidget(view, 1);
        tabParts->addTab(page, caption);
        return page;
    };
    chartPage(QStringLiteral("pgeList"), QStringLiteral("By &List"), cmbList, chtList, QStringLiteral("&Field:"));
    ui::nameChart(chtList, QStringLiteral("Items per entry"));
    // The viewport is a widget of its own inside the view, so it gets the view's accessible name
    // as well.
    chtList->viewport()->setAccessibleName(chtList->accessibleName());
    chartPage(QStringLiteral("pgeYears"), QStringLiteral("By &Year"), cmbYears, chtYears, QStringLiteral("&Date:"));
    ui::nameChart(chtYears, QStringLiteral("Items per year"));
    chtYears->viewport()->setAccessibleName(chtYears->accessibleName());

    auto* frequent = new QWidget(tabParts);
    frequent->setObjectName(QStringLiteral("pgeFrequent"));
    auto* layout = new QVBoxLayout(frequent);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    cmbFrequent = ui::comboBox(frequent, QStringLiteral("cmbFrequent"));
    top->addWidget(ui::label(frequent, QStringLiteral("lblFrequent"), QStringLiteral("Fi&eld:"), cmbFrequent));
    top->addWidget(cmbFrequent);
    top->addStretch(1);
    lstFrequent = itemList(frequent, QStringLiteral("lstFrequent"), QStringLiteral("Most frequent values"),
                           {QStringLiteral("Items"), QStringLiteral("Value")});
    layout->addWidget(lstFrequent, 1);
    tabParts->addTab(frequent, QStringLiteral("Most &Frequent"));

    // The list is itself the page, with no combo box above it. The order of the addTab() calls
    // fixes the tab indexes 0 to 3 that showFigures(), chartShown() and saveChart() use as plain
    // numbers.
    lstValued = itemList(tabParts, QStringLiteral("lstValued"), QStringLiteral("Items worth most"),
                         {QStringLiteral("Worth"), QStringLiteral("Item")});
    tabParts->addTab(lstValued, QStringLiteral("Most &Valued"));

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    cmdPrint = ui::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print..."));
    cmdSaveChart = ui::button(this, QStringLiteral("cmdSaveChart"), QStringLiteral("&Save Chart..."));
    cmdClose = ui::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {cmdPrint, cmdSaveChart, cmdClose})
        ui::padCaption(b);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSaveChart);
    buttons->addWidget(cmdClose);

    // Return and a double click do the same thing: the event filter catches the key, the signal
    // the mouse, and both end in choose().
    for (QTreeWidget* list : {lstFrequent, lstValued}) {
        list->installEventFilter(this);
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this](const QTreeWidgetItem* r) { choose(r); });
    }
    connect(cmbList, &QComboBox::currentIndexChanged, this, [this] { showListChart(); });
    connect(cmbYears, &QComboBox::currentIndexChanged, this, [this] { showYearChart(); });
    connect(cmbFrequent, &QComboBox::currentIndexChanged, this, [this] { showFrequent(); });
    // Connected only now because adding the first page already makes it current, at a time when
    // cmdSaveChart did not exist yet. The pointer from chartShown() serves as a yes or no: only
    // the two chart pages allow saving.
    connect(tabParts, &QTabWidget::currentChanged, this, [this] { cmdSaveChart->setEnabled(chartShown()); });
    connect(cmdSaveChart, &QPushButton::clicked, this, [this] { saveChartAs(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { preview(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 620);
}

void frmSummary::open()
{
    // Noted before the window is brought up: it is placed beside its manager only when it was
    // hidden, so a window already on screen stays where the user moved it.
    const bool wasVisible = isVisible();
    if (stale_ || path_ != link_.path())
        load();
    else
        watch_->flush();
    if (!wasVisible)
        screen::placeBeside(this, parentWidget());
    ui::bringUp(this);
}

void frmSummary::refresh()
{
    if (stale_ || path_ != link_.path())
        load();
    else
        watch_->flush();
}

void frmSummary::load()
{
    // Set before anything is read, because the watch asks for its path through a callback that
    // returns path_ and must get the new collection from here on.
    path_ = link_.path();
    stale_ = false;
    watch_->drop();
    setWindowTitle(QStringLiteral("Summary - ") + QFileInfo(ui::fromPath(path_)).fileName());
    // Emptied first, so that a failed reading or an empty path cannot leave the figures of the
    // previous collection under the new title.
    summary_ = {};
    Status s;
    if (!path_.empty()) {
        // The window may give no style function, in which case the defaults hold. The encoding
        // comes from the session either way.
        ShowStyle style = link_.style ? link_.style() : ShowStyle{};
        style.encoding = session().encoding;
        s = summarize(link_.kind, path_, style, today(), summary_);
    }
    // The figures are shown before a failure is reported, so the window already matches path_ when
    // the message appears.
    showFigures();
    if (!s)
        ui::messageBox(ui::fromMessage(s.message()));
}

// A write is counted again in whole: one read of the file, as opening it.
void frmSummary::caughtUp()
{
    // While hidden, the window only notes that its figures are outdated, which saves reading the
    // file for each write nobody sees; the next open() or refresh() finds stale_ set and loads.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    load();
}

void frmSummary::showFigures()
{
    const Summary& s = summary_;
    QStringList lines;
    lines << QStringLiteral("Items: %1    Deleted slots: %2").arg(s.live).arg(s.deleted);
    if (s.loans)
        lines << QStringLiteral("On loan: %1    Overdue: %2").arg(s.onLoan).arg(s.overdue);
    // The three amounts go into one arg() call, which fills the places in a single pass and never
    // searches text already put in.
    if (s.money)
        lines << QStringLiteral("Paid: %1    Worth now: %2    Difference: %3")
                     .arg(money(s.paid), money(s.worth), money(s.gain()));
    for (const Summary::DateFigures& d : s.dates) {
        QString line = ui::fromStored(d.caption) + QStringLiteral(": ");
        // oldest and newest count only when at least one date was readable. Unreadable ones are
        // added behind, so a field may show "no date, 3 unreadable".
        line += d.readable ? QStringLiteral("%1 to %2").arg(dateShown(d.oldest), dateShown(d.newest))
                           : QStringLiteral("no date");
        if (d.unreadable)
            line += QStringLiteral(", %1 unreadable").arg(d.unreadable);
        lines << line;
    }
    lblTotals->setText(lines.join(QLatin1Char('\n')));
    lblTotals->setAccessibleName(lblTotals->text());

    // Fills a combo box anew but keeps the user's choice by its text, since its position may have
    // changed. If the old text is gone, indexOf() gives -1 and max() turns that into 0, the first
    // entry; an empty box stays without a choice.
    auto refill = [](QComboBox* box, const QStringList& names) {
        const QString keep = box->currentText();
        // Without the blocker, clear() and addItems() would change the index and redraw charts or
        // lists from a half-filled box. The show methods are called once below instead.
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(keep))));
        box->setEnabled(!names.isEmpty());
    };
    QStringList names;
    for (const Summary::ListFigures& l : s.lists)
        names << ui::fromStored(l.caption);
    refill(cmbList, names);
    names.clear();
    for (const Summary::DateFigures& d : s.dates)
        names << ui::fromStored(d.caption);
    refill(cmbYears, names);
    names.clear();
    for (const Summary::FrequentFigures& f : s.frequent)
        names << ui::fromStored(f.caption);
    refill(cmbFrequent, names);
    // Disabling the current tab can make the tab widget switch to another page, so the state of
    // the save button is worked out again at the end of this method.
    tabParts->setTabEnabled(0, !s.lists.empty());
    tabParts->setTabEnabled(1, !s.dates.empty());
    tabParts->setTabEnabled(2, !s.frequent.empty());
    tabParts->setTabEnabled(3, s.money);

    showListChart();
    showYearChart();
    showFrequent();
    lstValued->clear();
    // arg() applies to the literal alone, not to the joined text, so a label that happens to
    // contain "%1" is left as it is.
    for (const Summary::ValuedItem& v : s.mostValued)
        row(lstValued, money(v.worth), ui::fromStored(v.label) + QStringLiteral("  (item %1)").arg(v.item), v.item);
    lstValued->resizeColumnToContents(0);
    // With a current row, Return works as soon as the list has the focus.
    if (lstValued->topLevelItemCount() > 0)
        lstValued->setCurrentItem(lstValued->topLevelItem(0));
    cmdSaveChart->setEnabled(chartShown());
}

namespace {

// Colours from a palette: the window's, so that a dark desktop gets a dark
// chart, or paper's. Every bar carries its number, so colour tells nothing alone.
void colour(QChart* chart, const QPalette& p)
{
    // Works on the axes and series the chart has at this moment, so it must run after countChart()
    // has added them; later ones would keep their default colours.
    chart->setBackgroundBrush(p.base());
    chart->setBackgroundPen(Qt::NoPen);
    chart->setTitleBrush(p.text());
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(p.text());
        axis->setLinePen(QPen(p.color(QPalette::Text)));
        axis->setGridLinePen(QPen(p.color(QPalette::Mid), 0.5));
        axis->setTitleBrush(p.text());
    }
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            bars->setLabelsVisible(true);
            bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            bars->setLabelsFormat(QStringLiteral("@value"));
            for (QBarSet* set : bars->barSets()) {
                set->setColor(p.color(QPalette::Highlight));
                set->setBorderColor(p.color(QPalette::Text));
                set->setLabelColor(p.color(QPalette::Text));
            }
        }
    }
}

// Dark on white whatever the desktop's colours: a chart on paper.
QPalette paper()
{
    // Sets just the roles colour() reads. If colour() starts to use another role, it needs a fixed
    // value here too, or paper would take it from the desktop.
    QPalette p;
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Mid, QColor(0xb0, 0xb0, 0xb0));
    p.setColor(QPalette::Highlight, QColor(0x4a, 0x78, 0xb4));
    return p;
}

// A chart of counts; categories and counts in the order drawn.
QChart* countChart(QAbstractBarSeries* series, const QStringList& categories, const QList<qreal>& counts,
                   const QString& title, bool horizontal)
{
    // The chart takes ownership of the series and of both axes when they are added, so only the
    // chart itself has to be deleted later. categories and counts must be equally long, since bar
    // and name are matched by position.
    auto* chart = new QChart;
    chart->setTitle(title);
    auto* set = new QBarSet(QStringLiteral("Items"));
    set->append(counts);
    series->append(set);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    // Many years stand on end rather than be cut short.
    if (!horizontal && categories.size() > 10) {
        names->setLabelsAngle(-90);
        names->setTruncateLabels(false);
    }
    auto* numbers = new QValueAxis;
    // max_element() on an empty list gives its end, which must not be read, so an empty chart
    // counts as having a longest bar of 1 and still gets a valid axis.
    const qreal most = counts.isEmpty() ? 1 : *std::max_element(counts.begin(), counts.end());
    // Room beyond the longest bar for its number, and ticks on whole counts
    // only (steps of 1, 2 or 5 times a power of ten, eight at the most): a
    // count of one item must not be labelled "0 0 1 1".
    const qreal top = std::max<qreal>(1, most * 1.15);
    // The factors 2, 2.5 and 2 repeat, giving steps of 1, 2, 5, 10, 20, 50. With a longest bar of
    // 40, top is 46: steps 1, 2 and 5 would make 46, 23 and 9.2 ticks, so 10 is taken with 4.6.
    qreal step = 1;
    for (int k = 0; top / step > 8; ++k)
        step *= k % 3 == 1 ? 2.5 : 2;
    numbers->setTickType(QValueAxis::TicksDynamic);
    numbers->setTickAnchor(0);
    numbers->setTickInterval(step);
    // Rounded up to a whole step, so that the axis ends on a tick: 46 with a step of 10 gives 0 to
    // 50, and a single item, with top at 1.15, gives 0 to 2.
    numbers->setRange(0, std::ceil(top / step) * step);
    numbers->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(names, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(numbers, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // A series can be attached only to axes its chart already holds, so this follows addSeries()
    // and addAxis(). Unattached, the bars would not be scaled to the axes.
    series->attachAxis(names);
    series->attachAxis(numbers);
    return chart;
}

// A chart and what a screen reader reads of it: its title and each bar with
// its count, in the order the eye reads them (top down for bars on their side).
void replaceChart(QChartView* view, QChart* chart)
{
    // setChart() gives up the previous chart without deleting it, so it is deleted here, after the
    // view has let go of it. The first call removes the empty chart the view was created with.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    // The empty chart from showChosen() has no series: value(0) gives null instead of failing, no
    // bars are collected and the description becomes empty.
    const auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
    const QBarSet* set = series ? series->barSets().value(0) : nullptr;
    QStringList names;
    for (QAbstractAxis* axis : chart->axes())
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            names = categories->categories();
    QStringList bars;
    for (qsizetype i = 0; set && i < names.size() && i < set->count(); ++i)
        bars << names[i] + QStringLiteral(": ") + QString::number(set->at(i));
    // Bars on their side are stored from the bottom up, so their order is turned round to read
    // from the top.
    if (qobject_cast<const QHorizontalBarSeries*>(series))
        std::reverse(bars.begin(), bars.end());
    view->setAccessibleDescription(
        bars.isEmpty() ? QString() : chart->title() + QStringLiteral(". ") + bars.join(QStringLiteral(", ")));
}

} // namespace

QChart* frmSummary::listChart(std::size_t list, const QPalette& colours) const
{
    const Summary::ListFigures& l = summary_.lists[list];
    // Drawn from the bottom up: the most frequent entry goes last, on top.
    QStringList categories;
    QList<qreal> counts;
    // Bars for unreadable and missing entries come first and so lie at the bottom. With entries A
    // 5 and B 3 and two items without one, the order is (none) 2, B 3, A 5, which puts A on top.
    if (l.unreadable) {
        categories << QStringLiteral("(unreadable)");
        counts << l.unreadable;
    }
    if (l.none) {
        categories << QStringLiteral("(none)");
        counts << l.none;
    }
    for (auto e = l.entries.rbegin(); e != l.entries.rend(); ++e) {
        QString name = ui::fromStored(e->name);
        if (summary_.money)
            name += QStringLiteral(" (") + money(e->worth) + QLatin1Char(')');
        categories << name;
        counts << e->count;
    }
    QChart* chart = countChart(new QHorizontalBarSeries, categories, counts,
                               QStringLiteral("Items by ") + ui::fromStored(l.caption), true);
    colour(chart, colours);
    return chart;
}

// Shared by both chart pages: chartOf is the method that builds the chart for the chosen index, in
// the window's colours. An empty box has index -1, and then a blank chart replaces the old one.
// The view owns the chart returned.
QChart* frmSummary::showChosen(const QComboBox* choice, QChartView* view, std::size_t count, ChartOf chartOf)
{
    const int i = choice->currentIndex();
    QChart* chart = i >= 0 && static_cast<std::size_t>(i) < count
                        ? (this->*chartOf)(static_cast<std::size_t>(i), palette())
                        : new QChart;
    replaceChart(view, chart);
    return chart;
}

void frmSummary::showListChart()
{
    showChosen(cmbList, chtList, summary_.lists.size(), &frmSummary::listChart);
}

QChart* frmSummary::yearChart(std::size_t date, const QPalette& colours) const
{
    const Summary::DateFigures& d = summary_.dates[date];
    QStringList categories;
    QList<qreal> counts;
    // Years without items stand as empty columns, unless a date far off
    // would make them crowd out the rest.
    const int first = d.perYear.empty() ? 0 : d.perYear.begin()->first;
    const int last = d.perYear.empty() ? -1 : d.perYear.rbegin()->first;
    // 1920 to 2019 differ by 99 and get a column for each year; 1900 to 2000 differ by 100, so
    // only the years that have items are drawn.
    const bool gapless = last - first < 100;
    for (int year = first; year <= last; ++year) {
        const auto it = d.perYear.find(year);
        if (it == d.perYear.end() && !gapless)
            continue;
        categories << QString::number(year);
        counts << (it == d.perYear.end() ? 0 : it->second);
    }
    if (d.unreadable) {
        categories << QStringLiteral("(unreadable)");
        counts << d.unreadable;
    }
    QChart* chart = countChart(new QBarSeries, categories, counts,
                               QStringLiteral("Items by year of ") + ui::fromStored(d.caption), false);
    colour(chart, colours);
    return chart;
}

void frmSummary::showYearChart()
{
    showChosen(cmbYears, chtYears, summary_.dates.size(), &frmSummary::yearChart);
}

void frmSummary::showFrequent()
{
    // Cleared before the index is checked, so that a box without a choice leaves an empty list
    // rather than the rows of the last one.
    lstFrequent->clear();
    const int i = cmbFrequent->currentIndex();
    if (i < 0 || i >= static_cast<int>(summary_.frequent.size()))
        return;
    for (const Summary::Value& v : summary_.frequent[static_cast<std::size_t>(i)].top)
        row(lstFrequent, QString::number(v.count), ui::fromStored(v.text), v.item);
    lstFrequent->resizeColumnToContents(0);
    if (lstFrequent->topLevelItemCount() > 0)
        lstFrequent->setCurrentItem(lstFrequent->topLevelItem(0));
}

QChart* frmSummary::chartShown() const
{
    if (tabParts->currentIndex() == 0)
        return chtList->chart();
    if (tabParts->currentIndex() == 1)
        return chtYears->chart();
    // The two list pages have no chart. Callers take null to mean that there is nothing to save.
    return nullptr;
}

bool frmSummary::saveChart(const QString& path) const
{
    // Any page but the years gives the list chart, so a caller should check chartShown() first, as
    // saveChartAs() does.
    QChartView* view = tabParts->currentIndex() == 1 ? chtYears : chtList;
    // The ending alone picks the format, in capitals or not; a path with any other ending is
    // written as PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(view->chart()->title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        view->render(&painter);
        return painter.end();
    }
    // Twice the size on screen, so that the picture stays sharp in a document.
    QImage image(view->size() * 2, QImage::Format_ARGB32);
    // With a ratio of 2 the painter keeps working in the view's own units: a view of 480 by 320
    // fills a picture of 960 by 640 pixels with text and lines in proportion.
    image.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it is filled before anything is painted on it.
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    view->render(&painter, QRectF(QPointF(0, 0), QSizeF(view->size())), view->rect());
    // The painter must be finished with the image before the image is saved.
    painter.end();
    return image.save(path, "PNG");
}

void frmSummary::saveChartAs()
{
    const QChart* chart = chartShown();
    if (!chart)
        return;
    const std::optional<QString> path = ui::backend().saveFile(
        {QStringLiteral("Save Chart"), QStringLiteral("PNG Picture (*.png)|*.png|SVG Drawing (*.svg)|*.svg"), 1,
         chart->title() + QStringLiteral(".png")});
    // No path means that no file was chosen, which is not a failure and gives no message.
    if (!path)
        return;
    if (!saveChart(*path))
        ui::messageBox(QStringLiteral("The chart could not be written to %1.").arg(QDir::toNativeSeparators(*path)));
}

namespace {

// How a chart is laid out in print: as on a screen of this one's pixels to
// the inch, so that its text has the size it has on screen.
double chartPixelsPerPoint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dots to the inch a point is 96 / 72 = 1.33 pixels, so a chart 450 points wide is laid
    // out 600 pixels wide.
    return (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
}

// A chart drawn where the printer puts it; the scene keeps the chart until
// the printer is done with the drawing.
ui::Printer::Drawing drawingOf(QChart* chart, double width, double height)
{
    auto scene = std::make_shared<QGraphicsScene>();
    scene->addItem(chart);
    const QRectF laidOut(0, 0, width * chartPixelsPerPoint(), height * chartPixelsPerPoint());
    chart->setGeometry(laidOut);
    scene->setSceneRect(laidOut);
    return [scene, laidOut](QPainter& painter, const QRectF& area) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The laid-out rectangle is scaled into the printer's area. If the proportions differ,
        // part of the area stays blank and the chart is not distorted.
        scene->render(&painter, area, laidOut, Qt::KeepAspectRatio);
    };
}

} // namespace

// The figures as text with each chart after its own, in the print preview,
// from which they print.
void frmSummary::preview()
{
    const std::vector<SummarySection> sections = summarySections(summary_, moneyStyle());
    const QString heading = windowTitle();
    QString failure;
    // The function works on locals by reference, and failure is read straight after the call, so
    // it has to run while printPreview() is still running.
    ui::printPreview(QStringLiteral("Print Preview - ") + heading, [&] {
        ui::Printer& printer = ui::printer();
        const double room = printer.printableHeight();
        // At least 1 point a line, so that used grows with each line and pages still turn if the
        // font size comes back as 0.
        const double pitch = std::max(1.0, printer.fontSize());
        double used = 0; // of the page, in points
        QStringList page{heading, QString()};
        used = 2 * pitch;
        bool ok = true;
        // Prints the lines gathered in page and empties it; with nothing gathered it does nothing.
        // Once a step has failed, ok stays false and the printer calls guarded by it are skipped.
        auto send = [&] {
            if (!page.isEmpty())
                ok = ok && printer.print(page.join(QStringLiteral("\r\n")));
            page.clear();
        };
        auto turn = [&] {
            send();
            ok = ok && printer.newPage();
            used = 0;
        };
        auto chart = [&](QChart* c, double height) {
            const double width = printer.printableWidth();
            height = std::min(height, room);
            // The waiting lines must go out before the picture, or the chart would be printed
            // ahead of its own text.
            send();
            // A chart is never split. With 700 points of room and 500 used, one of 270 starts a
            // new page. On an unused page it is drawn at once, as turning would only leave a blank
            // page; its height was cut to the room above.
            if (used > 0 && used + height > room)
                turn();
            const QString text = QStringLiteral("[Chart: ") + c->title() + QLatin1Char(']');
            ok = ok && printer.picture(drawingOf(c, width, height), width, height, text);
            used += height;
        };
        for (const SummarySection& section : sections) {
            for (const std::string& line : section.lines) {
                if (used > 0 && used + pitch > room)
                    turn();
                page << ui::fromStored(line);
                used += pitch;
            }
            if (section.chart == SummarySection::Chart::List) {
                const Summary::ListFigures& l = summary_.lists[section.index];
                // Must count the same bars listChart() draws, including those for missing and
                // unreadable entries, as the height depends on it: 5 bars get 90 + 18 * 5 = 180
                // points.
                const std::size_t bars = l.entries.size() + (l.none ? 1 : 0) + (l.unreadable ? 1 : 0);
                // Room for each bar and its name, and for the title and the axis below.
                if (bars > 0)
                    chart(listChart(section.index, paper()), 90.0 + 18.0 * static_cast<double>(bars));
            } else if (section.chart == SummarySection::Chart::Years) {
                const Summary::DateFigures& d = summary_.dates[section.index];
                if (!d.perYear.empty() || d.unreadable)
                    chart(yearChart(section.index, paper()), printer.printableWidth() * 0.5);
            }
        }
        send();
        // endDoc() stands first in the condition so that the document is ended even when an
        // earlier step failed.
        if (!printer.endDoc() || !ok)
            failure = printer.error();
    });
    if (!failure.isEmpty())
        ui::messageBox(QStringLiteral("The summary could not be printed: ") + failure);
}

void frmSummary::choose(const QTreeWidgetItem* row)
{
    // The row is null when Return is pressed in an empty list.
    if (row)
        link_.showItem(row->data(0, itemRole).toInt());
}

bool frmSummary::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false for the manager's events lets that window go on handling them itself.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Hide)
            hide(); // the summary goes with its manager window
        // The window names its collection in its title: New and Open show here.
        else if (event->type() == QEvent::WindowTitleChange && isVisible() && path_ != link_.path())
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && path_ != link_.path())
                    load();
            });
        else if (event->type() == QEvent::WindowTitleChange)
            stale_ = stale_ || path_ != link_.path();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The cast holds because, apart from the manager handled above, the filter is
            // installed only on the two tree lists. A further widget given this filter would need
            // a check here.
            choose(static_cast<QTreeWidget*>(watched)->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSummary::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        // A chart gets its colours when it is built, so both are built again from summary_ with
        // the new palette, without reading the collection.
        showListChart();
        showYearChart();
    }
    QWidget::changeEvent(event);
}

} // namespace zov
