// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/frmImport.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/UndoCause.h"
#include "browse/UndoHistory.h"
#include "browse/frmHelp.h"
#include "collection/Cp1252.h"
#include "collection/WriteLock.h"
#include "print/frmRecDisp.h"
#include "ui/CommandTable.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace zov {
namespace {

// Runs the window that matches the columns of a file to collection fields, previews the outcome
// and writes it. `showFor` takes in the request, the rows and the state of the collection, and has
// to come before the other steps. A change in a list or check box then passes through `replan`,
// which makes `plan_` from `mapping_` and the boxes, and `showPlan`, which draws it.
// `cmdImport_Click` writes the plan last made, under a write lock, after checking that the
// collection still matches it. A single window is kept between imports.
QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A column name as a caption: its "&" is no access key.
QString asCaption(const std::string& name)
{
    // Qt draws "&&" as one "&", so "Size & Weight" is shown as it stands in the file.
    return utf8(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The pointer is a local static, so no widget is made before the first call. It is returned by
// reference so that callers can fill or reset it.
std::unique_ptr<frmImport>& instance()
{
    static std::unique_ptr<frmImport> window;
    return window;
}

// Imports of more rows than this show their progress.
constexpr std::size_t largeImport = 2000;

} // namespace

frmImport& importWindow()
{
    if (!instance())
        instance() = std::make_unique<frmImport>();
    return *instance();
}

// Destroys the window, so references got from `importWindow` end here; the next call of that makes
// a new one. Widgets must be gone before the QApplication is, which a static pointer alone does
// not ensure.
void resetImportWindow()
{
    instance().reset();
}

// Builds what is the same for every file. The rows for the columns depend on the source and are
// made in `buildColumns`.
frmImport::frmImport()
{
    setObjectName(QStringLiteral("frmImport"));
    frmHelp::setPage(this, QStringLiteral("import.html"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);
    auto* outer = new QVBoxLayout(this);

    lblFile = ui::label(this, QStringLiteral("lblFile"), QString());
    // Plain text, because a file name with angle brackets could otherwise be drawn as markup.
    lblFile->setTextFormat(Qt::PlainText);
    outer->addWidget(lblFile);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrColumns"));
    scroll->setAccessibleName(QStringLiteral("Columns of the file"));
    // The lists inside are the Tab stops; the frame around them is none.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Lets `columns_` follow the size of its layout, which is replaced for each new file.
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(150);
    columns_ = new QWidget(scroll);
    scroll->setWidget(columns_);
    lblColumns = ui::label(this, QStringLiteral("lblColumns"), QStringLiteral("C&olumns and the fields they go to:"));
    outer->addWidget(lblColumns);
    outer->addWidget(scroll, 2);

    tblPreview = new QTableWidget(this);
    tblPreview->setObjectName(QStringLiteral("tblPreview"));
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the next control, as from every table; the arrows move among the cells.
    tblPreview->setTabKeyNavigation(false);
    tblPreview->verticalHeader()->hide();
    tblPreview->setMinimumSize(760, 220);
    outer->addWidget(ui::label(this, QStringLiteral("lblPreview"),
                               QStringLiteral("&Preview: the first %1 rows as they will be stored").arg(previewRows),
                               tblPreview));
    outer->addWidget(tblPreview, 3);

    lstLeftOut = new QListWidget(this);
    lstLeftOut->setObjectName(QStringLiteral("lstLeftOut"));
    lstLeftOut->setMinimumHeight(90);
    outer->addWidget(ui::label(this, QStringLiteral("lblLeftOut"),
                               QStringLiteral("Rows &left out, repeats and warnings:"), lstLeftOut));
    outer->addWidget(lstLeftOut, 1);

    chkCut = ui::checkBox(this, QStringLiteral("chkCut"), QStringLiteral("C&ut long texts"));
    chkRepeats = ui::checkBox(this, QStringLiteral("chkRepeats"), QStringLiteral("Leave out &repeats"));
    for (QCheckBox* c : {chkCut, chkRepeats}) {
        outer->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] {
            replan();
            showPlan();
        });
    }
    lblSummary = ui::label(this, QStringLiteral("lblSummary"), QString());
    lblSummary->setTextFormat(Qt::PlainText);
    outer->addWidget(lblSummary);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    using W = frmImport;
    ui::buildButtonRow<W>(this, this, buttons,
                          {
                              {&W::cmdImport, "cmdImport", "&Import", &W::cmdImport_Click},
                              {&W::cmdCancel, "cmdCancel", "Cancel", &W::cmdCancel_Click},
                          });
    buttons->addStretch(1);
    // Comes after the button row, which is given the members `cmdImport` and `cmdCancel` to fill.
    new ui::WindowKeys(this, cmdImport, cmdCancel);
}

// Replaces all state of the import before. `request_.kind` is followed again at each replan and at
// the write, so the kind must live on while the window is in use.
void frmImport::showFor(const imports::WindowImport& request, imports::Source source, imports::Existing existing)
{
    request_ = request;
    source_ = std::move(source);
    existing_ = std::move(existing);
    // Made from `source_`, since the parameter has been moved from. It holds one target for each
    // column, at the column's index.
    mapping_ = imports::automaticMapping(*request_.kind, source_);
    targets_ = imports::targets(*request_.kind);
    const QString name = ui::fromPath(source_.path).section(QLatin1Char('/'), -1);
    setWindowTitle(QStringLiteral("Import (%1)").arg(name));
    const bool entries = source_.unit == "entry";
    lblFile->setText(QStringLiteral("%1: %2 file, %3")
                         .arg(ui::fromPath(source_.path), utf8(std::string(formatName(source_.format))).toUpper(),
                              utf8(imports::counted(source_.rows.size(), entries ? "entry" : "line",
                                                    entries ? "entries" : "lines"))));
    for (QCheckBox* c : {chkCut, chkRepeats}) {
        // Without the blocker a box that changes would plan and draw while the column lists are
        // still those of the last file. A box already ticked sends no signal at all, so the plan
        // is made by the direct calls below.
        QSignalBlocker quiet(c);
        c->setChecked(true);
    }
    buildColumns();
    replan();
    showPlan();
    ui::bringUp(this);
    if (!cmbField.empty())
        cmbField.front()->setFocus();
}

void frmImport::buildColumns()
{
    // A widget takes only one layout, so the old one goes before the new grid is made. Deleting a
    // layout leaves its widgets alive, which is why the labels and lists are deleted one by one.
    delete columns_->layout();
    for (QLabel* l : lblColumn)
        delete l;
    for (QComboBox* c : cmbField)
        delete c;
    lblColumn.clear();
    cmbField.clear();
    auto* grid = new QGridLayout(columns_);
    grid->setColumnStretch(1, 1);
    for (std::size_t c = 0; c < source_.columns.size(); ++c) {
        QComboBox* combo = ui::comboBox(columns_, QStringLiteral("cmbField(%1)").arg(c));
        combo->addItem(QStringLiteral("(left out)"));
        for (const imports::Target& t : targets_)
            combo->addItem(utf8(imports::targetName(*request_.kind, t)));
        const auto at = std::find(targets_.begin(), targets_.end(), mapping_[c]);
        // Entry 0 is "(left out)", so a target's place in the list is one more than in `targets_`:
        // the target at index 2 is entry 3. A column without a known target falls back to 0.
        combo->setCurrentIndex(at == targets_.end() ? 0 : static_cast<int>(at - targets_.begin()) + 1);
        QLabel* label =
            ui::label(columns_, QStringLiteral("lblColumn(%1)").arg(c), asCaption(source_.columns[c]), combo);
        combo->setAccessibleName(QStringLiteral("Field for the column %1").arg(utf8(source_.columns[c])));
        grid->addWidget(label, static_cast<int>(c), 0);
        grid->addWidget(combo, static_cast<int>(c), 1);
        lblColumn.push_back(label);
        cmbField.push_back(combo);
        // Connected only after the first choice is set, so filling the lists runs no handler. The
        // index `c` is captured by value because the loop goes on changing it.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, c](int index) {
            const imports::Target chosen =
                index <= 0 ? imports::Target{} : targets_[static_cast<std::size_t>(index - 1)];
            // A field takes one column: another that had it is left out.
            for (std::size_t other = 0; other < mapping_.size(); ++other) {
                const imports::Target t = mapping_[other];
                // A negative element clashes with every element of the same field, while two
                // others clash only when equal. Columns on elements 1 and 2 of a field can stand
                // together, but a new choice of that field with element -1 clears both. Choosing
                // "(left out)" clears no other column.
                if (other != c && !chosen.leftOut() && t.field == chosen.field &&
                    (t.element < 0 || chosen.element < 0 || t.element == chosen.element)) {
                    mapping_[other] = {};
                    // Keeps the reset of the other list from running its own handler, which would
                    // replan before `mapping_[c]` holds the new choice.
                    QSignalBlocker quiet(cmbField[other]);
                    cmbField[other]->setCurrentIndex(0);
                }
            }
            mapping_[c] = chosen;
            replan();
            showPlan();
        });
    }
    if (source_.columns.empty())
        grid->addWidget(new QLabel(QStringLiteral("The file names no columns."), columns_), 0, 0);
    // Set anew for each file, since the list it pointed to before has been deleted.
    lblColumns->setBuddy(cmbField.empty() ? nullptr : cmbField.front());
}

// Makes `plan_` afresh from the source, the mapping and the boxes, and draws nothing, so a caller
// that changes what is shown calls `showPlan` next.
void frmImport::replan()
{
    imports::Options options;
    options.style = request_.style;
    options.cutLongTexts = chkCut->isChecked();
    options.leaveOutRepeats = chkRepeats->isChecked();
    // The date is taken once, so year, month and day agree even around midnight.
    const QDate today = ui::today();
    options.year = today.year();
    options.month = today.month();
    options.day = today.day();
    plan_ = imports::makePlan(*request_.kind, source_, mapping_, options, existing_);
}

// Draws from `plan_` and `mapping_` without changing them. Both must belong to the present
// `source_`, because rows and columns are looked up by index.
void frmImport::showPlan()
{
    const imports::ImportKind& kind = *request_.kind;
    const std::size_t rows = std::min<std::size_t>(source_.rows.size(), previewRows);
    const int columns = static_cast<int>(source_.columns.size());
    tblPreview->clear();
    // The two extra columns are the line number in front and the status at the end. With 5 file
    // columns there are 7: file column `c` stands at `c + 1`, and the status at 6.
    tblPreview->setColumnCount(columns + 2);
    tblPreview->setRowCount(static_cast<int>(rows));
    QStringList headings{source_.unit == "entry" ? QStringLiteral("Entry") : QStringLiteral("Line")};
    for (std::size_t c = 0; c < source_.columns.size(); ++c) {
        headings << (mapping_[c].leftOut() ? QStringLiteral("%1 (left out)").arg(utf8(source_.columns[c]))
                                           : utf8(imports::targetName(kind, mapping_[c])));
    }
    headings << QStringLiteral("Stored as");
    tblPreview->setHorizontalHeaderLabels(headings);
    // Reasons and repeats are first sorted into lists by row, so the loop below need not search
    // the plan for each row. Those beyond the preview are skipped here but still count in the
    // summary.
    std::vector<std::string> reasons(rows);
    for (const imports::LeftOut& l : plan_.leftOut) {
        if (l.row < rows)
            reasons[l.row] = l.reason;
    }
    // 0 stands for no repeat.
    std::vector<int> repeatOf(rows, 0);
    for (const imports::Repeat& r : plan_.repeats) {
        if (r.row < rows)
            repeatOf[r.row] = r.item;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(r);
        tblPreview->setItem(row, 0, new QTableWidgetItem(QString::number(source_.rows[r].line)));
        for (int c = 0; c < columns; ++c) {
            const std::string v = imports::shownValue(kind, source_, plan_, r, static_cast<std::size_t>(c),
                                                      mapping_[static_cast<std::size_t>(c)], request_.style);
            tblPreview->setItem(row, c + 1, new QTableWidgetItem(utf8(v)));
        }
        QString status;
        const int item = plan_.itemOfRow[r];
        if (item >= 0) {
            // `item` counts the new items from 0, while the user sees numbers that start at 1 and
            // go on after the items held: with 120 held, the first new one is item 121.
            status = QStringLiteral("item %1").arg(existing_.count + item + 1);
            if (repeatOf[r] > 0)
                status += QStringLiteral(", a repeat of item %1").arg(repeatOf[r]);
            if (const auto w = plan_.warnings.find(r); w != plan_.warnings.end()) {
                QStringList all;
                for (const std::string& one : w->second)
                    all << utf8(one);
                status += QStringLiteral(" (%1)").arg(all.join(QStringLiteral("; ")));
            }
        } else if (!reasons[r].empty()) {
            status = QStringLiteral("left out: %1").arg(utf8(reasons[r]));
        } else {
            // A row with neither an item nor a reason is taken to be a deleted one.
            status = QStringLiteral("a deleted item, passed over");
        }
        tblPreview->setItem(row, columns + 1, new QTableWidgetItem(status));
    }
    tblPreview->resizeColumnsToContents();

    lstLeftOut->clear();
    for (const std::string& line : imports::rowMessages(source_, plan_, chkRepeats->isChecked()))
        lstLeftOut->addItem(utf8(line));
    QStringList leftOutColumns;
    for (std::size_t c = 0; c < source_.columns.size(); ++c) {
        if (mapping_[c].leftOut())
            leftOutColumns << utf8(source_.columns[c]);
    }
    // Counts warnings and not rows: a row with two and a row with one make three.
    std::size_t warnings = 0;
    for (const auto& [row, w] : plan_.warnings)
        warnings += w.size();
    QString summary = QStringLiteral("%1 to import, %2 left out, %3.")
                          .arg(utf8(imports::counted(static_cast<std::size_t>(plan_.items), "item", "items")),
                               utf8(imports::counted(plan_.leftOut.size(), "row", "rows")),
                               utf8(imports::counted(warnings, "warning", "warnings")));
    if (!plan_.repeats.empty())
        summary +=
            QStringLiteral(" %1 held already.").arg(utf8(imports::counted(plan_.repeats.size(), "repeat", "repeats")));
    if (!leftOutColumns.isEmpty())
        summary += QStringLiteral(" Columns left out: %1.").arg(leftOutColumns.join(QStringLiteral(", ")));
    lblSummary->setText(summary);
}

// Checks first and writes last: the lock, the header, the room, then whether the collection is
// still the one planned for. A failed check releases the lock before its message and leaves the
// collection unwritten.
void frmImport::cmdImport_Click()
{
    Session& s = session();
    // From the check of the count to the write, no other program writes;
    // the lock goes before any message, which may stay up for long.
    std::optional<WriteLock> lock(std::in_place, s.currentPath);
    // The star matters: the optional itself is full from its construction, so it is the WriteLock
    // inside that tells whether the lock was got. The optional is there so that `reset` can
    // release the lock early.
    if (!*lock) {
        // Kept before the reset, which destroys the lock that gives the status.
        const Status busy = lock->status();
        lock.reset();
        screen::fail(busy);
        return;
    }
    Header header;
    // Read again under the lock, since the count known to the window may be out of date.
    if (Status st = collection::readHeader(s.currentPath, request_.kind->recordLength, header); !st) {
        lock.reset();
        screen::fail(st);
        return;
    }
    // This and the two values after it are taken now because `plan_` is moved away before the
    // closing message needs them.
    const int items = plan_.items;
    const std::size_t leftOut = plan_.leftOut.size();
    const std::vector<std::string> rowLines = imports::rowMessages(source_, plan_, chkRepeats->isChecked());
    if (const std::string problem = imports::roomProblem(s.currentPath, header.count, items); !problem.empty()) {
        lock.reset();
        ui::messageBox(ui::fromMessage(problem));
        return;
    }
    // The items were planned after those the collection held when the file was
    // read, in the encoding it had then.
    if (header.count != existing_.count ||
        encodingOf(request_.kind->revision, header.revision) != request_.style.encoding) {
        lock.reset();
        ui::messageBox(QStringLiteral("The collection changed since the file was read. Nothing was imported."));
        backToManager();
        return;
    }
    const bool large = source_.rows.size() > largeImport;
    if (large) {
        frmRecDisp& progress = progressWindow();
        progress.setCaption(QStringLiteral("Importing"));
        progress.writeLine(QStringLiteral("Writing %1 items...").arg(items));
        progress.showNow();
    }
    // From here on `plan_` is spent and must be made again before it is shown or written.
    imports::Plan plan = std::move(plan_);
    Status st;
    {
        // The inner block ends the life of `cause` before the lock is released and any message
        // appears.
        const undo::Cause cause("after an import");
        // Gives the history a plain yes or no, while `st` keeps the full status for the message
        // below. `header` goes in as read and is also where the new header is put.
        auto write = [&] {
            st = imports::writePlan(s.currentPath, *request_.kind, header, s.versionStamp, plan, &header);
            return static_cast<bool>(st);
        };
        // The import is one step of the manager window's history.
        UndoHistory* history = request_.manager
                                   ? request_.manager->findChild<UndoHistory*>(QString(), Qt::FindDirectChildrenOnly)
                                   : nullptr;
        // With no items, or no history to be found, the plan is written directly and no step is
        // recorded.
        if (history && items > 0)
            history->recordAppend(QStringLiteral("Import of %1")
                                      .arg(utf8(imports::counted(static_cast<std::size_t>(items), "item", "items"))),
                                  write);
        else
            write();
    }
    lock.reset();
    if (large)
        progressWindow().hide();
    if (!st) {
        // The window stays for another try, with the plan as it was.
        replan();
        ui::messageBox(ui::fromMessage(st.message() + " Nothing was imported."));
        return;
    }
    // The session takes the new header only after a successful write that added items.
    if (items > 0)
        s.header = header;
    ui::messageBox(utf8(imports::closingMessage(items, leftOut) + imports::shortList(rowLines)));
    backToManager();
    // The first new item: with a count of 130 after 10 were added, it is 121. The manager is
    // brought up before it is asked to show the item.
    if (items > 0 && request_.showItem)
        request_.showItem(header.count - items + 1);
}

void frmImport::cmdCancel_Click()
{
    backToManager();
}

// `hide` sends no close event, so `closeEvent` does not run here and the manager has to be brought
// up by this method itself.
void frmImport::backToManager()
{
    hide();
    if (request_.manager)
        ui::bringUp(request_.manager);
}

// Accepting the event only hides the window, which stays owned by the static pointer and can be
// filled again by `showFor`.
void frmImport::closeEvent(QCloseEvent* event)
{
    // The close box writes nothing, as Cancel.
    event->accept();
    if (request_.manager)
        ui::bringUp(request_.manager);
}

} // namespace zov
