// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmItemList.h"

#include "browse/ItemGrid.h"
#include "browse/ItemListModel.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/WriteWatch.h"
#include "browse/frmHelp.h"
#include "collection/CollectionFile.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zov {
namespace {

// 32766 as "32 766".
QString grouped(int n)
{
    // Works from the end, so an insertion does not shift the places still to come: 1234567 gets a
    // space at 4, then at 1, giving "1 234 567". The digit test keeps a space from following a
    // minus sign, so -123 stays as it is.
    QString digits = QString::number(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0 && digits[i - 1].isDigit(); i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

// A sign of the machine's number form, or what stands in for it where the
// collection's encoding cannot hold it (in Windows-1252 a minus sign, a
// narrow no-break space).
std::string storedSign(const QString& sign, std::string_view standIn, TextEncoding encoding)
{
    if (!ui::unstorable(sign, encoding).isEmpty())
        return stored::fromUtf8(standIn, encoding);
    return ui::toStored(sign, encoding);
}

// Money as this machine writes numbers.
void showMoney(ShowStyle& style)
{
    // style.encoding must be set before this call, since the signs are converted to it.
    const QLocale locale = QLocale::system();
    style.moneyForm = true;
    style.decimalPoint = storedSign(locale.decimalPoint(), ".", style.encoding);
    style.minusSign = storedSign(locale.negativeSign(), "-", style.encoding);
    style.groupSeparator = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                               ? std::string()
                               : storedSign(locale.groupSeparator(), "\u00a0", style.encoding);
}

} // namespace

// The kind is read from link_ because the parameter has been moved from by then, which relies on
// link_ being declared before table_. No file is read here; open does that.
frmItemList::frmItemList(QWidget* manager, Link link)
    : QWidget(manager, Qt::Window), link_(std::move(link)), table_(link_.kind)
{
    setObjectName(QStringLiteral("frmItemList"));
    frmHelp::setPage(this, QStringLiteral("itemlist.html"));
    build();
    manager->installEventFilter(this);
    // The path is passed as a function because path_ changes with each load.
    watch_ = new WriteWatch(
        this, [this] { return path_; }, [this](int first, int count) { caughtUp(first, count); });
}

frmItemList::~frmItemList() = default;

void frmItemList::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    txtFilter = ui::lineEdit(this, QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("words, or field:word"));
    ui::clearButton(txtFilter);
    top->addWidget(ui::label(this, QStringLiteral("lblFilter"), QStringLiteral("&Filter:"), txtFilter));
    top->addWidget(txtFilter, 1);
    cmbOrder = ui::comboBox(this, QStringLiteral("cmbOrder"));
    // An entry's index in the box is its column number; orderBy depends on that in both
    // directions.
    for (int c = 0; c < table_.columnCount(); ++c)
        cmbOrder->addItem(ui::fromStored(table_.caption(c)));
    top->addWidget(ui::label(this, QStringLiteral("lblOrder"), QStringLiteral("&Order by:"), cmbOrder));
    top->addWidget(cmbOrder);
    chkDescending = ui::checkBox(this, QStringLiteral("chkDescending"), QStringLiteral("D&escending"));
    top->addWidget(chkDescending);
    chkShowDeleted = ui::checkBox(this, QStringLiteral("chkShowDeleted"), QStringLiteral("Show &deleted items"));
    top->addWidget(chkShowDeleted);

    grdItems = new ItemGrid(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setAccessibleName(QStringLiteral("Items"));
    model_ = new ItemListModel(table_, this);
    grdItems->setModel(model_);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking through its cells.
    grdItems->setTabKeyNavigation(false);
    grdItems->setWordWrap(false);
    grdItems->verticalHeader()->hide();
    // One fixed height taken from the font means no row is measured by its contents; with word
    // wrap off, one line is enough.
    grdItems->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdItems->verticalHeader()->setDefaultSectionSize(grdItems->fontMetrics().height() + 6);
    grdItems->horizontalHeader()->setSectionsClickable(true);
    grdItems->horizontalHeader()->setSortIndicatorShown(true);
    // Column 0 ascending is the order for which showRows leaves out the sort.
    grdItems->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    grdItems->horizontalHeader()->setDefaultSectionSize(130);
    grdItems->horizontalHeader()->resizeSection(0, 64);
    grdItems->installEventFilter(this);
    outer->addWidget(grdItems, 1);

    lblStatus = ui::liveLabel(this, QStringLiteral("lblStatus"));
    outer->addWidget(lblStatus);

    txtFilter->installEventFilter(this);
    // For these three controls the filter serves Esc alone; its other keys are tied to the filter
    // box and the grid.
    for (QWidget* w :
         {static_cast<QWidget*>(cmbOrder), static_cast<QWidget*>(chkDescending), static_cast<QWidget*>(chkShowDeleted)})
        w->installEventFilter(this);
    // Tab goes from the filter straight to the items, ahead of the order controls that stand above
    // them.
    setTabOrder(txtFilter, grdItems);
    setTabOrder(grdItems, cmbOrder);
    setTabOrder(cmbOrder, chkDescending);
    setTabOrder(chkDescending, chkShowDeleted);

    connect(txtFilter, &QLineEdit::textChanged, this, [this] { showRows(); });
    connect(chkShowDeleted, &QCheckBox::toggled, this, [this] { showRows(); });
    // activated comes only from a choice by the user, not from setCurrentIndex in orderBy.
    connect(cmbOrder, &QComboBox::activated, this, [this](int c) { orderBy(c, descending_); });
    connect(chkDescending, &QCheckBox::toggled, this, [this](bool on) { orderBy(orderColumn_, on); });
    // A click on the column in use turns the direction round; another column starts ascending.
    connect(grdItems->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { orderBy(c, c == orderColumn_ ? !descending_ : false); });
    connect(grdItems, &QTableView::doubleClicked, this, [this] { chooseRow(); });
    resize(900, 520);
}

// The file is read in full only when the list is stale or the collection is another one.
// Visibility is noted first, so that a list already on screen keeps its place and its focus.
void frmItemList::open()
{
    const bool wasVisible = isVisible();
    if (stale_ || path_ != link_.path())
        load();
    else
        refresh();
    if (!wasVisible) {
        screen::placeBeside(this, parentWidget());
    }
    ui::bringUp(this);
    if (!wasVisible)
        txtFilter->setFocus(Qt::OtherFocusReason);
}

// A hidden list is only marked, and the next open reads the collection.
void frmItemList::follow()
{
    stale_ = true;
    // Once the window has its collection ready: a new one is created first.
    if (isVisible())
        QTimer::singleShot(0, this, [this] {
            // Tested again because open may have loaded the list, or the window may have been
            // hidden, before the timer fired.
            if (stale_ && isVisible())
                load();
        });
}

void frmItemList::load()
{
    path_ = link_.path();
    stale_ = false;
    // The full read below covers the changes gathered so far, so handing them on later would only
    // repeat work.
    watch_->drop();
    // A link without a style function gets the default style. The encoding goes in before
    // showMoney, which needs it.
    ShowStyle style = link_.style ? link_.style() : ShowStyle{};
    style.encoding = session().encoding;
    showMoney(style);
    table_ = ItemTable(link_.kind, std::move(style));
    setWindowTitle(QStringLiteral("Item List - ") + QFileInfo(ui::fromPath(path_)).fileName());
    Status s = path_.empty() ? Status() : table_.load(path_);
    showRows();
    // Told after showRows, so the grid behind the message already matches the table.
    if (!s)
        ui::messageBox(ui::fromMessage(s.message()));
}

// watch_ calls this with the gathered range. A hidden list does not read it but marks itself
// stale, which makes the next open load everything.
void frmItemList::caughtUp(int first, int count)
{
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    // A problem with the file was told when the list was opened.
    (void)table_.reload(path_, first, count);
    showRows();
}

// For the same collection, flush passes the waiting range to caughtUp now instead of at the next
// idle moment.
void frmItemList::refresh()
{
    if (stale_ || path_ != link_.path())
        load();
    else
        watch_->flush();
}

void frmItemList::showRows()
{
    // Row numbers change with the filter and the order, so the selection is remembered by item
    // number, and before the model gets its new rows.
    const int keep = selectedItem();
    const ItemFilter filter = table_.filter(ui::toStored(txtFilter->text(), table_.encoding()));
    std::vector<int> rows = table_.match(filter, chkShowDeleted->isChecked());
    if (orderColumn_ != 0 || descending_)
        table_.order(rows, orderColumn_, descending_);
    // Counted here because the next line moves the rows away.
    const int shown = static_cast<int>(rows.size());
    model_->show(std::move(rows));
    // The total follows the check box: with 540 rows of which 500 are live, it is 540 when deleted
    // items are shown and 500 when not.
    const int of = chkShowDeleted->isChecked() ? table_.rowCount() : table_.liveCount();
    QString status = QStringLiteral("%1 of %2 %3")
                         .arg(grouped(shown), grouped(of), of == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    if (!filter.unknownColumn.empty())
        status += QStringLiteral(" (no column is called \"%1\")")
                      .arg(ui::fromStored(filter.unknownColumn, table_.encoding()));
    lblStatus->setText(status);
    // Item numbers start at 1 and table rows at 0, hence keep - 1; a keep of 0 means nothing was
    // selected. A negative row means there is no selection to restore.
    const int row = keep > 0 ? model_->rowOf(keep - 1) : -1;
    if (row >= 0) {
        grdItems->selectRow(row);
        grdItems->scrollTo(model_->index(row, 0));
    } else if (model_->rowCount() > 0) {
        // The first row becomes current, so the keyboard has a place to start, but it is not left
        // selected: selectedItem goes on returning 0 until the user picks a row.
        grdItems->setCurrentIndex(model_->index(0, 0));
        grdItems->clearSelection();
    }
}

// The order box, the check box and the header clicks all end here, and each is set to match the
// others.
void frmItemList::orderBy(int column, bool descending)
{
    orderColumn_ = column;
    descending_ = descending;
    // Without the blockers, setChecked would emit toggled and call orderBy a second time.
    const QSignalBlocker b1(cmbOrder);
    const QSignalBlocker b2(chkDescending);
    cmbOrder->setCurrentIndex(column);
    chkDescending->setChecked(descending);
    grdItems->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    showRows();
}

// Gives item numbers in grid order, after filter and sort, by way of the table row behind each
// shown row.
std::vector<int> frmItemList::shownItems() const
{
    std::vector<int> out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out.push_back(table_.item(model_->tableRow(r)));
    return out;
}

// Returns 0 when nothing is selected or the grid has no model yet. The bounds test below refuses a
// selected row that the model no longer has.
int frmItemList::selectedItem() const
{
    if (!grdItems || !grdItems->selectionModel())
        return 0;
    const QModelIndexList rows = grdItems->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.front().row() >= model_->rowCount())
        return 0;
    return table_.item(model_->tableRow(rows.front().row()));
}

// Goes by the current row, not the selected one, because showRows may leave a current row with no
// selection. Selecting it first shows the user which item was taken.
void frmItemList::chooseRow()
{
    const QModelIndex current = grdItems->currentIndex();
    if (!current.isValid())
        return;
    grdItems->selectRow(current.row());
    const int row = model_->tableRow(current.row());
    const int item = table_.item(row);
    if (table_.deleted(row)) {
        ui::messageBox(
            QStringLiteral("Item %1 is deleted: the manager window shows only items that are not.").arg(item));
        return;
    }
    link_.showItem(item);
}

bool frmItemList::eventFilter(QObject* watched, QEvent* event)
{
    // False lets the manager window receive its own Hide event.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        hide(); // the list goes with its manager window
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    // Moves from the filter into the grid at its current row, which showRows sets when there are
    // rows; row 0 is the fallback.
    if (watched == txtFilter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) &&
        model_->rowCount() > 0) {
        grdItems->setFocus(Qt::TabFocusReason);
        const QModelIndex current = grdItems->currentIndex();
        grdItems->selectRow(current.isValid() ? current.row() : 0);
        return true;
    }
    // Enter takes the current row without leaving the filter box, so once the filter has narrowed
    // the list to one item, Enter shows it. With no rows the key goes to the box.
    if (watched == txtFilter && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        model_->rowCount() > 0) {
        if (!grdItems->currentIndex().isValid())
            grdItems->setCurrentIndex(model_->index(0, 0));
        chooseRow();
        return true;
    }
    // The key is used up here, so the grid does not act on it as well.
    if (watched == grdItems && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        chooseRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zov
