// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmLoans.h"

#include "browse/Screen.h"
#include "browse/WriteWatch.h"
#include "browse/frmHelp.h"
#include "kinds/music/LoansStatus.h"
#include "kinds/music/MusicRecord.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zov {
namespace {

// Lists the albums on loan in a grid that mirrors the window's own copy of the collection. load()
// reads the whole table, and showLoans() works out the loans from it and refills the grid. A write
// reported while the window is visible reloads just the changed range and ends in showLoans() too.
// A write seen while hidden, or a switch of collection, sets stale_, and the next open() or
// refresh() then loads everything again. Choosing a row passes its item number to the callback
// given at construction.
QString overdueText(const music::Loan& loan)
{
    if (loan.daysOverdue <= 0)
        return loan.due ? QString() : QStringLiteral("(no date)");
    return loan.daysOverdue == 1 ? QStringLiteral("1 day overdue")
                                 : QStringLiteral("%1 days overdue").arg(loan.daysOverdue);
}

} // namespace

frmLoans::frmLoans(QWidget* music, std::function<std::string()> path, std::function<void(int item)> showItem)
    : QWidget(music, Qt::Window), path_(std::move(path)), showItem_(std::move(showItem)), table_(music::tableKind)
{
    setObjectName(QStringLiteral("frmLoans"));
    frmHelp::setPage(this, QStringLiteral("music.html#loans"));
    auto* outer = new QVBoxLayout(this);
    grdLoans = new QTableWidget(0, 7, this);
    grdLoans->setObjectName(QStringLiteral("grdLoans"));
    grdLoans->setAccessibleName(QStringLiteral("Albums on loan"));
    grdLoans->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Artist"), QStringLiteral("Album Title"), QStringLiteral("Borrower"),
         QStringLiteral("Loaned On"), QStringLiteral("Due Back On"), QStringLiteral("Overdue")});
    grdLoans->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLoans->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLoans->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking through the cells.
    grdLoans->setTabKeyNavigation(false);
    grdLoans->setWordWrap(false);
    grdLoans->verticalHeader()->hide();
    grdLoans->horizontalHeader()->setStretchLastSection(true);
    // The grid has the focus while the list is used, so eventFilter() sees Return and Escape
    // before the grid does.
    grdLoans->installEventFilter(this);
    outer->addWidget(grdLoans, 1);
    lblSummary = ui::liveLabel(this, QStringLiteral("lblSummary"));
    outer->addWidget(lblSummary);
    connect(grdLoans, &QTableWidget::cellDoubleClicked, this, [this] { chooseRow(); });
    watch_ = new WriteWatch(
        this, [this] { return loaded_; },
        [this](int first, int count) {
            // A hidden window does no reading; it marks its table as out of date, and the next
            // open() loads it.
            if (!isVisible()) {
                stale_ = true;
                return;
            }
            (void)table_.reload(loaded_, first, count);
            showLoans();
        });
    resize(760, 360);
}

frmLoans::~frmLoans() = default;

void frmLoans::open()
{
    refresh();
    // Placed only when it was hidden, so a window the user has moved stays where it is.
    if (!isVisible())
        screen::placeBeside(this, parentWidget());
    ui::bringUp(this);
    grdLoans->setFocus(Qt::OtherFocusReason);
}

void frmLoans::follow()
{
    // The music window calls this before its new file is created or checked, so the reading waits
    // for the event loop. By then refresh() may have loaded the table or the window may be closed,
    // hence the second test.
    stale_ = true;
    if (isVisible())
        QTimer::singleShot(0, this, [this] {
            if (stale_ && isVisible())
                load();
        });
}

void frmLoans::refresh()
{
    if (stale_ || loaded_ != path_())
        load();
    else
        watch_->flush();
}

void frmLoans::load()
{
    loaded_ = path_();
    stale_ = false;
    // The full read below covers the writes still waiting, so they need no reload of their own.
    watch_->drop();
    // Starts from an empty table, so nothing of the previous collection is left when the path is
    // empty.
    table_ = ItemTable(music::tableKind);
    // The music window tells what is wrong with its file; here it shows what could be read.
    if (!loaded_.empty())
        (void)table_.load(loaded_);
    setWindowTitle(QStringLiteral("Loans - ") + QFileInfo(ui::fromPath(loaded_)).fileName());
    showLoans();
}

QString frmLoans::summary() const
{
    return ui::fromStored(music::loanSummary(loans_));
}

void frmLoans::showLoans()
{
    // Row r of the grid is loans_[r]; chooseRow() relies on that, so both are always refilled
    // together.
    loans_ = music::loans(table_, systemLoanDates());
    grdLoans->setRowCount(static_cast<int>(loans_.size()));
    QFont bold = grdLoans->font();
    bold.setBold(true);
    for (int r = 0; r < grdLoans->rowCount(); ++r) {
        const music::Loan& l = loans_[static_cast<std::size_t>(r)];
        const QStringList cells = {
            QString::number(l.item),    ui::fromStored(l.artist),  ui::fromStored(l.album), ui::fromStored(l.borrower),
            ui::fromStored(l.loanedOn), ui::fromStored(l.dueBack), overdueText(l)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Overdue rows stand out by their words and their weight, not by colour alone.
            if (l.daysOverdue > 0)
                cell->setFont(bold);
            if (c == 0)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter); // a whole number
            // The grid owns the cell from here on and deletes the one it replaces.
            grdLoans->setItem(r, c, cell);
        }
    }
    grdLoans->resizeColumnsToContents();
    const QString text = summary();
    lblSummary->setText(text.isEmpty() ? QStringLiteral("No album is on loan.") : text);
}

void frmLoans::chooseRow()
{
    const int row = grdLoans->currentRow();
    // The current row is -1 when none is chosen, as in an empty grid.
    if (row < 0 || row >= static_cast<int>(loans_.size()))
        return;
    showItem_(loans_[static_cast<std::size_t>(row)].item);
}

bool frmLoans::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdLoans && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseRow();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zov
