// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/frmCompParts.h"

#include "browse/AboutEntry.h"
#include "browse/CollectionEncoding.h"
#include "browse/CollectionName.h"
#include "browse/ConvertEntry.h"
#include "browse/EditWatch.h"
#include "browse/Hooks.h"
#include "browse/ImportEntry.h"
#include "browse/ItemFile.h"
#include "browse/ItemListEntry.h"
#include "browse/ManagerLink.h"
#include "browse/MoveAnnouncer.h"
#include "browse/Numbers.h"
#include "browse/OpenEntries.h"
#include "browse/PreviewEntry.h"
#include "browse/Screen.h"
#include "browse/SummaryEntry.h"
#include "browse/UndoEntries.h"
#include "browse/UndoHistory.h"
#include "browse/frmHelp.h"
#include "browse/frmItemList.h"
#include "collection/CollectionFile.h"
#include "collection/FileErrors.h"
#include "collection/SysCalls.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/compparts/CompPartsExport.h"
#include "kinds/compparts/frmCompPartsSearch.h"
#include "kinds/compparts/frmCompPartsSort.h"
#include "print/DataExport.h"
#include "print/IO.h"
#include "print/ListPrintout.h"
#include "ui/CommandTable.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/TextBoxes.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cerrno>
#include <unistd.h>

namespace zov {
namespace {

// Drives the window that shows and edits one record of a computer parts collection at a time.
// ReadRecord brings an item from the file into the buffer in shared(), and UpdateScreen copies
// that buffer into the boxes; GetScreen goes the other way, and writeData then rewrites the
// current item or appends a new one. current_ says which of the two a write does: above 0 it is
// the item on screen, at 0 a new one is being entered. loaded_ is true once a usable header is
// held, and the commands that step, write, delete, print or export do nothing without it. Commands
// that replace what is on screen or leave the window call settle() first and stop when it returns
// false, except Delete, which asks its own question.
constexpr std::size_t L = CompPartsRecord::length;
namespace c = compparts;

const QString clearTitle = QStringLiteral("Clear Displayed Data");

// The characters a box text takes once stored: a line break is CR LF.
// In bytes of the collection's encoding; a line break is stored as two.
int storedLength(const QString& text)
{
    // toStored counts each line feed once, so one more is added per line break. "ab\nc" gives 4 +
    // 1 = 5 in an encoding with one byte per letter.
    return static_cast<int>(ui::toStored(text).size() + static_cast<std::size_t>(text.count(QLatin1Char('\n'))));
}

// How many UTF-16 units from the start of a box text fit in `width` stored
// bytes, whole characters only; a line break is never split from its pair.
qsizetype fittingPart(const QString& text, int width)
{
    // With one byte per letter, "ab\ncd" in a width of 4 runs through 1, 2, 4 and 5, so 3 units
    // are kept: "ab" and its line break. In a width of 3 the line break already reaches 4, and
    // only 2 units are kept.
    qsizetype keep = 0;
    for (int stored = 0; keep < text.size();) {
        // A character outside the basic plane is two units in a QString. Taking both together
        // keeps a cut from leaving half a character behind.
        const qsizetype units = text[keep].isHighSurrogate() && keep + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(keep, units);
        stored += character == QLatin1String("\n") ? 2 : storedLength(character);
        // The test comes before keep moves on, so the character that overflows is left out. A sum
        // equal to the width still fits.
        if (stored > width)
            break;
        keep += units;
    }
    return keep;
}

// The description box: it takes up to its typing limit and refuses what
// would go beyond it (a key with a beep, a paste or a drop with a message)
// rather than dropping text the user already has.
class DescriptionBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Keys that add no printable text, such as Backspace or the arrows, skip the check and go to
    // the base class, so a full box can still be edited down.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Qt reports Return as a carriage return, which after() strips and would count as nothing.
        // It is therefore counted as the line feed that ends up in the text.
        const QString added = newLine ? QStringLiteral("\n") : event->text();
        const bool types = newLine || (!added.isEmpty() && added.at(0).isPrint());
        if (types && !isReadOnly() && after(added) > frmCompParts::descriptionTypingLimit) {
            ui::beep();
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // Paste and drop both arrive here. The text is taken whole or not at all, and a result of
    // exactly the limit is still accepted.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText()) {
            const int length = after(source->text());
            if (length > frmCompParts::descriptionTypingLimit) {
                ui::messageBox(
                    QStringLiteral("The %1 box holds at most %2 characters; with the text pasted it would hold %3. "
                                   "Nothing was pasted.")
                        .arg(ui::boxCaption(this))
                        .arg(frmCompParts::descriptionTypingLimit)
                        .arg(length));
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    // The stored length of the text once `added` replaces the selection.
    int after(const QString& added) const
    {
        // Carriage returns go first: a pasted CR LF would otherwise count three, one for the CR
        // and two for the LF, although the box keeps it as one line break.
        QString plain = added;
        plain.remove(QLatin1Char('\r'));
        // selectedText() marks line breaks with the paragraph separator, not a line feed. Without
        // the replacement the selection would be measured differently from toPlainText() and the
        // difference would come out wrong.
        QString selected = textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // With 32760 stored, 10 of them selected and 20 pasted, this gives 32770, which is over
        // the limit of 32767; typing one letter over the same selection gives 32751 and passes.
        return storedLength(toPlainText()) - storedLength(selected) + storedLength(plain);
    }
};

} // namespace

// The screen and the menus must be built first, because the attach calls are handed the actions,
// and WindowKeys the Write button, which are null until then. The item list must likewise exist
// before attachSummary dereferences it.
frmCompParts::frmCompParts()
{
    setObjectName(QStringLiteral("frmCompParts"));
    buildScreen();
    buildMenus();
    // The link lets the shared menu entries work on this window through four callbacks: whether a
    // collection is loaded, settling the changes on screen, showing an item by number, and
    // blanking the screen for a new one. They capture this, so they see the state at the time of
    // the call, not of the construction.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { waitForNew(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortColl, [] { return &Managers::get().compPartsSort(); });
    attachHandOver(link, SearchColl, [] { return &Managers::get().compPartsSearch(); });
    attachRecent(link, FileMenu, ExitCollect);
    itemList_ = attachItemList(link, ItemList, compparts::tableKind, [] {
        const compparts::NumberStyle numbers = numberStyle();
        ShowStyle style;
        style.decimalPoint = numbers.decimalPoint;
        style.minusSign = numbers.minusSign;
        return style;
    });
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &compparts::importKind);
    attachConvert(link, ConvertUnicode, compparts::tableKind, compparts::revision, compparts::importKind.name);
    attachPreview(
        link, PrintPreview, [] { return c::listKind(numberStyle()); }, ListCount::FromWindow);
    watch_ = new screen::EditWatch(this);
    new ui::WindowKeys(this, cmdWrite);
    setWindowTitle(QStringLiteral("Computer Parts"));
    screen::fixSize(this);
}

void frmCompParts::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("CompPartsScreen"));
    auto* outer = new QVBoxLayout(body);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // place() puts each label in the column it is given and the box one to the right. The pairs
    // therefore fill columns 0 and 1 and columns 2 and 3, and only the box columns stretch.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(2, 0);
    outer->addLayout(grid);

    auto place = [&](QWidget* box, int row, int column, const char* labelName, const char* caption) {
        grid->addWidget(ui::label(body, QString::fromLatin1(labelName), QString::fromLatin1(caption), box), row,
                        column);
        grid->addWidget(box, row, column + 1);
    };
    // The pointer is taken by reference so that the window's own member is set; the rest of the
    // class reaches the box through it.
    auto box = [&](QLineEdit*& edit, const char* name, int row, int column, const char* labelName,
                   const char* caption) {
        edit = ui::lineEdit(body, QString::fromLatin1(name));
        edit->setMinimumWidth(220);
        place(edit, row, column, labelName, caption);
    };
    // The Enter of a list box that takes typing reaches the window, and writes
    // as everywhere else.
    auto list = [&](QComboBox*& combo, const char* name, int row, int column, const char* labelName,
                    const char* caption) {
        combo = ui::comboBox(body, QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(220);
        place(combo, row, column, labelName, caption);
    };
    box(txtName, "txtName", 0, 0, "lblName", "Part Name:");
    ui::fieldBox(txtName, static_cast<int>(c::PartName.width));
    box(txtRecord, "txtRecord", 0, 2, "lblRecord", "Record Number:");
    // The box only shows the position. The item number the code works with is current_, never this
    // text.
    txtRecord->setEnabled(false);
    list(cmbManu, "cmbManu", 1, 0, "lblManu", "Manufacturer:");
    // The entries are suggestions: the manufacturer is stored as text, so anything typed that fits
    // the field can be kept.
    for (std::string_view m : c::manufacturers)
        cmbManu->addItem(ui::fromStored(m));
    ui::fieldBox(cmbManu, static_cast<int>(c::Manufacturer.width));
    list(cmbType, "cmbType", 1, 2, "lblType", "Part Type:");
    // A list box is read by its text here; the box one types into is named as its label.
    if (QLineEdit* typed = cmbType->lineEdit())
        typed->setAccessibleName(QStringLiteral("Part Type"));
    // The file stores the position in this list, not the name. Reordering the entries or inserting
    // one before the end would change the type shown for parts already written.
    for (std::string_view t : c::partTypes)
        cmbType->addItem(ui::fromStored(t));
    box(txtPurVal, "txtPurVal", 2, 0, "lblPurVal", "Purchase Value:");
    box(txtCurVal, "txtCurVal", 2, 2, "lblCurVal", "Current Value:");
    box(txtPurDate, "txtPurDate", 3, 0, "lblPurDate", "Purchase Date:");
    box(txtManDate, "txtManDate", 3, 2, "lblManDate", "Manufacture Date:");
    ui::currencyBox(txtPurVal);
    ui::currencyBox(txtCurVal);
    ui::fieldBox(txtPurDate, static_cast<int>(c::PurchaseDate.width));
    ui::fieldBox(txtManDate, static_cast<int>(c::ManufactureDate.width));

    txtDesc = new DescriptionBox(body);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMinimumSize(640, 260);
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on, as in every other box; Enter makes a new line.
    txtDesc->setTabChangesFocus(true);
    lblDesc = ui::label(body, QStringLiteral("lblDesc"), QStringLiteral("Description"), txtDesc);
    outer->addSpacing(4);
    outer->addWidget(lblDesc);
    outer->addWidget(txtDesc, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmCompParts;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrev, "cmdPrev", "&Previous", &W::cmdPrev_Click, false},
                              {&W::cmdNext, "cmdNext", "&Next", &W::cmdNext_Click, false},
                              {&W::cmdWrite, "cmdWrite", "&Write", &W::cmdWrite_Click},
                              {&W::cmdDelete, "cmdDelete", "&Delete", &W::cmdDelete_Click},
                              {&W::cmdClear, "cmdClear", "&Clear Data", &W::cmdClear_Click},
                          });
}

void frmCompParts::buildMenus()
{
    using W = frmCompParts;
    // An entry with nullptr does nothing by itself. Its action is connected by one of the attach
    // calls, About and Contents just below and the others in the constructor, so a new entry of
    // this sort needs such a call too.
    ui::buildMenuBar<W>(this, menuBar(),
                        {
                            ui::title(&W::FileMenu, "FileMenu", "&File"),
                            ui::entry(&W::NewFile, "NewFile", "&New", {}, &W::NewFile_Click),
                            ui::entry(&W::OpenFile, "OpenFile", "&Open", {}, nullptr),
                            ui::entry(&W::ImportData, "ImportData", "&Import...", Qt::CTRL | Qt::Key_I, nullptr),
                            ui::entry(&W::ConvertUnicode, "ConvertUnicode", "Convert to &Unicode...", {}, nullptr),
                            ui::entry(&W::ExitCollect, "ExitCollect", "E&xit", {}, &W::ExitCollect_Click),
                            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
                            ui::entry(&W::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr),
                            ui::entry(&W::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, nullptr),
                            ui::entry(&W::SortColl, "SortColl", "S&ort", {}, nullptr),
                            ui::entry(&W::SearchColl, "SearchColl", "S&earch", {}, nullptr),
                            ui::title(&W::PrintMenu, "PrintMenu", "P&rint"),
                            ui::entry(&W::SetupPrinter, "SetupPrinter", "&Setup Printer", {}, &W::SetupPrinter_Click),
                            ui::entry(&W::PrintList, "PrintList", "&Print List", {}, &W::PrintList_Click),
                            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
                            ui::entry(&W::ExportData, "ExportData", "&Export Data", {}, &W::ExportData_Click),
                            ui::title(&W::ViewMenu, "ViewMenu", "&View"),
                            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
                            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
                            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
                            ui::entry(&W::AboutPrgrm, "AboutPrgrm", "&About", {}, nullptr),
                            ui::entry(&W::CompContents, "CompContents", "&Contents", {}, nullptr),
                        });
    attachAbout(AboutPrgrm, QStringLiteral("About Computer Collection Manager"));
    frmHelp::attach(CompContents, this, [] { return QStringLiteral("compparts.html"); });
}

compparts::NumberStyle frmCompParts::numberStyle()
{
    const QLocale locale = QLocale::system();
    return {ui::toStored(locale.decimalPoint()), ui::toStored(locale.negativeSign())};
}

// ---- Load sequence -------------------------------------------------------

bool frmCompParts::showCollection()
{
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // Stays false until a usable header is held, so that after a failed load the commands testing
    // it do not work on this file with the header of another collection.
    loaded_ = false;
    const Header fresh{0, revisionToWrite(c::revision), fixedWidth(s.versionStamp, 8)};
    // No window opens on a collection that could not be created.
    if (s.newCollection) {
        // Only a collection marked as new gets its header written here, over whatever the path
        // holds. A path without a file is left alone further down until something is written.
        if (Status st = collection::writeHeader(s.currentPath, L, fresh); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Computer Collection Manager ("), s.currentPath));
    ui::bringUp(this);
    hooks::hideLauncher();
    if (s.newCollection) {
        s.header = fresh;
        loaded_ = true;
        showEmpty();
        return true;
    }
    if (!collection::exists(s.currentPath)) {
        // The first Write creates the file.
        s.header = fresh;
        loaded_ = true;
        showEmpty();
        return true;
    }
    // Read into a local, so a failure leaves the shared header as it was.
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        showEmpty();
        screen::fail(st);
        return true;
    }
    s.header = h;
    // Must come before the first item is shown, since the stored bytes are turned into box text by
    // the encoding in use.
    useEncodingOf(h, c::revision);
    loaded_ = true;
    if (h.count <= 0) {
        showEmpty();
        return true;
    }
    // If the first item cannot be read the collection still counts as loaded. The header is good,
    // and with current_ at 0 the Next button is off and a write appends.
    if (!ReadRecord(1)) {
        showEmpty();
        return true;
    }
    UpdateScreen();
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(h.count > 1);
    return true;
}

// Leaves current_ at 0, so the next write appends an item instead of replacing one. shown() comes
// last so that blanking the boxes does not count as a change by the user.
void frmCompParts::showEmpty()
{
    // A screen left from another collection must not be written into this one.
    blankScreen();
    current_ = 0;
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);
    txtRecord->setText(QStringLiteral("New File"));
    watch_->shown();
}

// ---- Record transfers ----------------------------------------------------

bool frmCompParts::ReadRecord(int n)
{
    // The item is read into a local record and moved to the shared buffer only on success. After a
    // failure the buffer and current_ still belong together, and the screen can stay as it is.
    CompPartsRecord record;
    if (Status st = collection::readItem(shared().currentPath, L, n, record.span()); !st)
        return screen::fail(st);
    shared().compParts = record;
    current_ = n;
    return true;
}

// Writes whatever the shared buffer holds, so GetScreen must have filled it from the boxes. The
// header held goes along in the same call.
bool frmCompParts::WriteRecord(int n)
{
    const SharedState& s = shared();
    if (Status st = collection::writeItem(s.currentPath, L, n <= 0 ? 1 : n, s.compParts.span(), &s.header); !st)
        return screen::fail(st);
    return true;
}

// ---- Screen and buffer ---------------------------------------------------

std::optional<std::int64_t> frmCompParts::value(const QLineEdit* box, const char* name) const
{
    const std::optional<std::int64_t> amount = leadingCurrency(ui::toStored(box->text()));
    // This tests whether there is an amount, not whether it is zero: 0 is a value like any other
    // and is stored.
    if (!amount) {
        ui::messageBox(QStringLiteral("The %1 \"%2\" is too large to be stored. Nothing was written.")
                           .arg(QString::fromLatin1(name), box->text()));
    }
    return amount;
}

bool frmCompParts::descriptionFits()
{
    const QString text = txtDesc->toPlainText();
    const int field = static_cast<int>(c::descriptionWidth);
    const int length = storedLength(text);
    // The length is counted in stored bytes, with each line break as two. Text that fills the
    // field exactly passes without a question.
    if (length <= field)
        return true;
    const QString question = QStringLiteral("The %1 holds %2 characters; its field holds %3. Cut it to %3 characters "
                                            "and write?")
                                 .arg(ui::boxCaption(txtDesc))
                                 .arg(length)
                                 .arg(field);
    if (ui::messageBox(question, {}, ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes)
        return false;
    // Cut in the box, so that the screen shows what the file gets; Undo brings the rest back.
    QTextCursor cursor(txtDesc->document());
    // The cursor counts UTF-16 units with one per line break, just as fittingPart does, so its
    // result can be used as a position. Everything from there to the end is selected and removed.
    cursor.setPosition(static_cast<int>(fittingPart(text, field)));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

// All checks come before the first store, so a refusal at any of them leaves the shared buffer as
// it was. On success the buffer holds the screen's contents, but nothing is in the file until
// writeData goes on.
bool frmCompParts::GetScreen()
{
    if (!watch_->storable())
        return false;
    const std::optional<std::int64_t> purchase = value(txtPurVal, "Purchase Value");
    if (!purchase)
        return false;
    const std::optional<std::int64_t> current = value(txtCurVal, "Current Value");
    if (!current)
        return false;
    if (!descriptionFits())
        return false;
    // The file keeps a position in the list: a text typed in that is none of
    // its entries cannot be stored, and is not dropped without a word.
    const QString typed = cmbType->currentText();
    // An empty box is stored as -1, which UpdateScreen shows as no selection. A text equal to the
    // first entry is stored as 0, the second as 1.
    const int type = typed.isEmpty() ? -1 : cmbType->findText(typed, Qt::MatchExactly);
    if (!typed.isEmpty() && type < 0) {
        ui::messageBox(QStringLiteral("The Part Type \"%1\" is none of the list's entries; choose one of them or "
                                      "leave the box empty. Nothing was written.")
                           .arg(typed));
        return false;
    }
    Bytes r = shared().compParts.span();
    screen::store(r, c::PartName, txtName);
    setInteger(r, c::PartType, static_cast<std::int16_t>(type));
    screen::store(r, c::Manufacturer, cmbManu->currentText());
    screen::store(r, c::ManufactureDate, txtManDate);
    screen::store(r, c::PurchaseDate, txtPurDate);
    setCurrency(r, c::PurchaseValue, *purchase);
    setCurrency(r, c::CurrentValue, *current);
    setText(r, c::Description, c::storedLineBreaks(ui::toStored(txtDesc->toPlainText())), ui::storedEncoding());
    return true;
}

// Shows the shared buffer under the number in current_, so both must be set before the call. It
// leaves the step buttons to the caller, because each caller knows which ends can have changed.
void frmCompParts::UpdateScreen()
{
    ConstBytes r = shared().compParts.span();
    txtRecord->setText(QString::number(current_));
    MoveAnnouncer::moved(this, screen::recordLabel(current_, shared().header.count, LabelForm::Plain));
    txtName->setText(screen::shownTrimmed(r, c::PartName));
    const int type = getInteger(r, c::PartType);
    // A number outside the list, such as the -1 of an empty type, selects nothing rather than a
    // wrong entry.
    cmbType->setCurrentIndex(type >= 0 && type < cmbType->count() ? type : -1);
    cmbManu->setCurrentIndex(-1);
    // The manufacturer is set as text, not looked up, so a name that is not in the list shows as
    // stored.
    cmbManu->setEditText(screen::shownTrimmed(r, c::Manufacturer));
    txtManDate->setText(screen::shownTrimmed(r, c::ManufactureDate));
    txtPurDate->setText(screen::shownTrimmed(r, c::PurchaseDate));
    txtPurVal->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, c::PurchaseValue))));
    txtCurVal->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, c::CurrentValue))));
    std::string_view description = textView(r, c::Description);
    // The text ends at the first zero byte, if there is one; find() otherwise returns npos and the
    // whole field is taken. Trimming follows the cut, so blanks just before the zero byte go too.
    description = trimRight(description.substr(0, description.find('\0')));
    txtDesc->setPlainText(ui::fromStored(c::boxLineBreaks(description)));
    watch_->shown();
}

// Takes a record the caller has already read, without touching the file. It does not call
// settle(), so whatever is in the boxes is overwritten.
void frmCompParts::showItem(int item, const CompPartsRecord& record)
{
    shared().compParts = record;
    current_ = item;
    UpdateScreen();
    cmdPrev->setEnabled(item > 1);
    cmdNext->setEnabled(item < shared().header.count);
}

std::string frmCompParts::datePattern()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
}

// Leaves the record number box and current_ alone. Each caller sets both afterwards, and calls
// shown() when done.
void frmCompParts::blankScreen()
{
    for (QLineEdit* e : {txtName, txtPurVal, txtCurVal, txtPurDate, txtManDate})
        e->clear();
    for (QComboBox* list : {cmbType, cmbManu}) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    txtDesc->clear();
}

// True lets the calling command go on. When the changes are written on the way, writeData runs,
// which may append an item and so change current_ and the item count; code after the call must not
// rely on older values of either.
bool frmCompParts::settle()
{
    return watch_->settle([this] { return writeData(); });
}

// ---- Browsing ------------------------------------------------------------

// A step goes where it led when it was asked for: writing a new item first
// makes that item current, and must not change where Next goes.
void frmCompParts::cmdNext_Click()
{
    if (!loaded_)
        return;
    // A step onto the last item does not turn Next off; the press after it does. With 3 items,
    // going from 2 to 3 leaves the button on, and pressing it again ends here.
    if (current_ >= shared().header.count) {
        cmdNext->setEnabled(false);
        return;
    }
    // With 5 items and a new one on screen, current_ is 0 and the target is 1. If settle() appends
    // the new item as number 6, the step still goes to item 1.
    const int item = current_ + 1;
    if (!settle() || !ReadRecord(item))
        return;
    UpdateScreen();
    if (current_ > 1)
        cmdPrev->setEnabled(true);
}

void frmCompParts::cmdPrev_Click()
{
    if (!loaded_)
        return;
    // This also catches a new item, where current_ is 0. Clear leaves the step buttons as they
    // were, so Previous may still be on then and turns itself off here.
    if (current_ <= 1) {
        cmdPrev->setEnabled(false);
        return;
    }
    const int item = current_ - 1;
    if (!settle() || !ReadRecord(item))
        return;
    UpdateScreen();
    if (current_ < shared().header.count)
        cmdNext->setEnabled(true);
}

// ---- Writing -------------------------------------------------------------

void frmCompParts::cmdWrite_Click()
{
    writeData();
}

bool frmCompParts::writeData()
{
    SharedState& s = shared();
    // The order matters: without a loaded header nothing is touched, a blank new item is refused
    // before the boxes are read, and GetScreen must succeed because both branches below write the
    // buffer it fills.
    if (!loaded_ || (current_ <= 0 && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (current_ > 0) {
        // The write is handed to the undo history as a callback, so the step is recorded together
        // with the write. False from either means the item does not count as written, and the
        // changes stay on screen.
        if (!undo_->record(QStringLiteral("Write Data"), current_, [this] { return WriteRecord(current_); }))
            return false;
    } else {
        // Appended with the header as held; a full collection is refused and
        // nothing is written.
        const bool wrote = undo_->recordNew(QStringLiteral("Write Data"), [&s](int& item,
                                                                               std::vector<std::uint8_t>& replaced) {
            // The append works on a copy of the header. Only when it succeeds does the copy, with
            // its new count, replace the one held, so a failure cannot leave a count without its
            // item.
            Header h = s.header;
            if (Status st = items::addItem(s.currentPath, L, s.compParts.span(), h, nullptr, false, item, &replaced);
                !st)
                return screen::fail(st);
            s.header = h;
            return true;
        });
        if (!wrote)
            return false;
        // A new item goes to the end, so the count is its number: added to 5 items it becomes 6.
        // From here on another Write replaces it instead of appending it again.
        current_ = s.header.count; // the record number box keeps "New Record" or "New File"
    }
    if (s.header.count > 1)
        cmdNext->setEnabled(true);
    watch_->shown();
    return true;
}

void frmCompParts::cmdDelete_Click()
{
    SharedState& s = shared();
    // A new item on screen has nothing on file to delete.
    if (!loaded_ || current_ <= 0)
        return;
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), windowTitle(), ui::Buttons::YesNo,
                       ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    // The marker in the part name, as the printout and the other kinds know it.
    CompPartsRecord deleted;
    setText(deleted.span(), c::PartName, c::deletedMarker);
    // The marked record replaces the item in its own place. The items after it keep their numbers,
    // and the count stays the same.
    if (!undo_->record(QStringLiteral("Delete"), current_, [&s, this, &deleted] {
            if (Status st = collection::writeItem(s.currentPath, L, current_, deleted.span()); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    // The buffer is changed only after the write succeeded, so a failed delete leaves both buffer
    // and screen on the item as it was.
    shared().compParts = deleted;
    UpdateScreen();
}

void frmCompParts::cmdClear_Click()
{
    if (!settle())
        return;
    if (ui::messageBox(QStringLiteral("Do you really want to clear the data?"), clearTitle, ui::Buttons::OkCancel) !=
        ui::Answer::Ok) {
        ui::messageBox(QStringLiteral("Aborted"), clearTitle);
        return;
    }
    // Only the screen is cleared; the item stays in the file. With current_ at 0 the next Write
    // adds a new item.
    blankScreen();
    current_ = 0;
    txtRecord->setText(QStringLiteral("New Record"));
    watch_->shown();
    ui::messageBox(QStringLiteral("Data Cleared."), clearTitle);
}

// ---- Files and windows ---------------------------------------------------

void frmCompParts::NewFile_Click()
{
    if (!settle())
        return;
    const std::optional<QString> answer =
        ui::inputBox(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"));
    // No answer and an empty one are treated alike: the collection on screen stays open.
    if (!answer || answer->isEmpty())
        return;
    QString name = *answer;
    if (const QString problem = collectionNameProblem(name); !problem.isEmpty()) {
        ui::messageBox(problem);
        return;
    }
    // The kind is known by the ending: without it the file could never be
    // opened again as a computer parts collection.
    if (!name.endsWith(QLatin1String(".CKP"), Qt::CaseInsensitive))
        name += QLatin1String(".CKP");
    SharedState& s = shared();
    const std::string path = ui::toPath(ui::programFolder()) + "/" + ui::toPath(name);
    if (collection::exists(path)) {
        if (ui::messageBox(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                           ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes) {
            // A collection the user keeps opens as it is, items and all.
            s.currentPath = path;
            // Must be false here, because showCollection would otherwise write an empty header
            // over the collection being kept.
            s.newCollection = false;
            showCollection();
            return;
        }
        if (sys::unlink(path.c_str()) != 0) {
            screen::fail(fileFailure("delete", path, errno));
            return;
        }
    }
    // No file is created yet: the empty header is held in memory and goes to disk with the first
    // item written. Leaving before that leaves no file behind.
    s.currentPath = path;
    s.newCollection = false;
    useEncoding(newCollectionEncoding());
    s.header = Header{0, revisionToWrite(c::revision), fixedWidth(s.versionStamp, 8)};
    loaded_ = true;
    setWindowTitle(screen::collectionCaption(QStringLiteral("Computer Collection Manager ("), s.currentPath));
    showEmpty();
}

void frmCompParts::writeHeaderOnLeaving()
{
    const SharedState& s = shared();
    // A collection named by New and never written stays unwritten.
    if (!loaded_ || !collection::exists(s.currentPath))
        return;
    // A failure is reported but does not keep the window open; both callers go on to the launcher.
    if (Status st = collection::writeHeader(s.currentPath, L, s.header); !st)
        screen::fail(st);
}

void frmCompParts::ExitCollect_Click()
{
    if (!settle())
        return;
    writeHeaderOnLeaving();
    hide();
    hooks::showLauncher();
}

void frmCompParts::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, so changes the user has not settled are still on
    // screen.
    if (!settle()) {
        event->ignore();
        return;
    }
    writeHeaderOnLeaving();
    event->accept();
    hooks::showLauncher();
}

void frmCompParts::SetupPrinter_Click()
{
    IO::get().PrinterSetup();
}

void frmCompParts::PrintList_Click()
{
    // Changes are settled before printing because the list is read from the file, not from the
    // boxes.
    if (!loaded_ || !settle())
        return;
    // The list is read in a buffer of its own; afterwards the item on screen
    // is read again, as after every printout of this kind.
    if (printList(c::listKind(numberStyle()), this, shared().header.count) && current_ > 0 && ReadRecord(current_))
        UpdateScreen();
}

void frmCompParts::ExportData_Click()
{
    // The test for a current item comes last on purpose: with a new item on screen the export
    // still runs, and only the reading back is left out.
    if (!loaded_ || !settle() || !exportData(c::exportKind(), shared().header.count) || current_ <= 0)
        return;
    // The export read the items into a buffer of its own: the item on screen is read again.
    if (ReadRecord(current_))
        UpdateScreen();
}

// Sets both step buttons for the item, as it can be reached from anywhere. When the read fails,
// the screen and the buttons stay as they were.
bool frmCompParts::showStored(int item)
{
    if (!ReadRecord(item))
        return false;
    UpdateScreen();
    cmdPrev->setEnabled(current_ > 1);
    cmdNext->setEnabled(current_ < shared().header.count);
    return true;
}

void frmCompParts::waitForNew()
{
    blankScreen();
    current_ = 0;
    txtRecord->setText(QStringLiteral("New Record"));
    cmdPrev->setEnabled(false);
    // Next from a new item leads to item 1, so one item in the file is enough to turn it on.
    cmdNext->setEnabled(shared().header.count > 0);
    watch_->shown();
}

} // namespace zov
