// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/frmSoftware.h"

#include "browse/AboutEntry.h"
#include "browse/CollectionEncoding.h"
#include "browse/ConvertEntry.h"
#include "browse/EditWatch.h"
#include "browse/Hooks.h"
#include "browse/ImportEntry.h"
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
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareSort.h"
#include "kinds/software/frmSoftwareTitles.h"
#include "print/DataExport.h"
#include "print/IO.h"
#include "print/ListPrintout.h"
#include "ui/CommandTable.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/TextBoxes.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {
namespace {

// Runs the software collection window, which browses, edits, writes, deletes, prints and exports
// one item at a time. An item is read into a local record, and showItem() copies it to the shared
// buffer and puts it on the controls; GetScreen() goes the other way before a write. The shared
// currentRecord is positive for a stored item and -1 for a new one, and loaded_ guards the
// commands that reach the file. Commands that would replace the item on screen call settle()
// first, and UpdateScreen() and ClearData() tell watch_ that the controls now show an unchanged
// item.
constexpr std::size_t L = SoftwareRecord::length;
namespace sw = software;

QString priceText(ConstBytes record, const Field& field)
{
    return QString::fromStdString(trimmedNumberText(std::int64_t{getInteger(record, field)}));
}

// A click on a field's label puts the focus into its box.
class FocusBuddyOnClick : public QObject
{
public:
    using QObject::QObject;

protected:
    // The result of the base filter is returned, which lets the press travel on to the label as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (auto* l = qobject_cast<QLabel*>(watched); l && l->buddy())
                l->buddy()->setFocus(Qt::MouseFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

frmSoftware::frmSoftware()
{
    setObjectName(QStringLiteral("frmSoftware"));
    // The screen and the menus come first, since the attach calls below are handed the actions
    // they create.
    buildScreen();
    buildMenus();
    // These callbacks look at the window each time they are called, so the attached commands see
    // the current loaded_ and not its value at construction.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { ClearData(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortRecords, [] { return &Managers::get().softwareSort(); });
    attachHandOver(link, Search, [] { return &Managers::get().softwareSearch(); });
    attachRecent(link, FileMenu, ExitCollection);
    itemList_ = attachItemList(link, ItemList, software::tableKind);
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &software::importKind);
    attachConvert(link, ConvertUnicode, software::tableKind, software::revision, software::importKind.name);
    attachPreview(
        link, PrintPreview, [] { return sw::listKind(); }, ListCount::FromWindow);
    // The titles window must exist before watch_, which is given a pointer to it, and before the
    // first ClearData() or UpdateScreen(), which write into its boxes.
    titles_ = std::make_unique<frmSoftwareTitles>(*this);
    watch_ = new screen::EditWatch(this, {titles_.get()});
    new ui::WindowKeys(this, cmdUpdate);
    setWindowTitle(QStringLiteral("Software Collection Manager"));
    screen::fixSize(this);
}

// Defined here because deleting the window that titles_ owns needs the complete frmSoftwareTitles
// type.
frmSoftware::~frmSoftware() = default;

void frmSoftware::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("SoftwareScreen"));
    ui::useSystemFont(body);

    auto* outer = new QVBoxLayout(body);
    lblIndex = ui::label(body, QStringLiteral("lblIndex"), QString());
    outer->addWidget(lblIndex);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    auto* focusOnClick = new FocusBuddyOnClick(this);
    // The position in this list is the box's index in txtSftWare, and GetScreen(), UpdateScreen()
    // and price() callers rely on it: 2 is the purchase price, 3 the current price. A new order
    // here must be carried through there.
    const char* captions[] = {"&Disk Label:", "P&ublisher:", "&Purchase Price", "&Current Price", "&Notes:"};
    int row = 0;
    for (int i = 0; i < 5; ++i, ++row) {
        const auto n = static_cast<std::size_t>(i);
        txtSftWare[n] = ui::lineEdit(body, QStringLiteral("txtSftWare(%1)").arg(i));
        txtSftWare[n]->setMinimumWidth(380);
        lblSftWare[n] =
            ui::label(body, QStringLiteral("lblSftWare(%1)").arg(i), QString::fromLatin1(captions[i]), txtSftWare[n]);
        lblSftWare[n]->installEventFilter(focusOnClick);
        grid->addWidget(lblSftWare[n], row, 0);
        grid->addWidget(txtSftWare[n], row, 1);
    }
    ui::fieldBox(txtSftWare[0], static_cast<int>(sw::DiskLabel.width));
    ui::fieldBox(txtSftWare[1], static_cast<int>(sw::Publisher.width));
    const QString wholePrices = QStringLiteral("Software prices are whole numbers.");
    ui::wholeNumberBox(txtSftWare[2], wholePrices);
    ui::wholeNumberBox(txtSftWare[3], wholePrices);
    ui::fieldBox(txtSftWare[4], static_cast<int>(sw::Notes.width));
    cmbMediaType = ui::comboBox(body, QStringLiteral("cmbMediaType"));
    // The entries go in unsorted because the position in the box is the number stored in the
    // record: CD-ROM stands at 2 and is stored as 2.
    for (std::string_view m : sw::mediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    lblMedia = ui::label(body, QStringLiteral("lblMedia"), QStringLiteral("&Media Type:"), cmbMediaType);
    lblMedia->installEventFilter(focusOnClick);
    grid->addWidget(lblMedia, row, 0);
    // row is 5 after the loop, so the media type takes row 5 and the tick boxes row 6.
    grid->addWidget(cmbMediaType, row++, 1);

    auto* ticks = new QHBoxLayout;
    chkCommercial = ui::checkBox(body, QStringLiteral("chkCommercial"), QStringLiteral("C&ommercial"));
    chkCDRequired = ui::checkBox(body, QStringLiteral("chkCDRequired"), QStringLiteral("CD R&equired"));
    chkShareWare = ui::checkBox(body, QStringLiteral("chkShareWare"), QStringLiteral("&Shareware"));
    for (QCheckBox* c : {chkCommercial, chkCDRequired, chkShareWare})
        ticks->addWidget(c, 1);
    grid->addLayout(ticks, row++, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmSoftware;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrevious, "cmdPrevious", "Pre&vious Item", &W::cmdPrevious_Click, false},
                              {&W::cmdClear, "cmdClear", "C&lear Data", &W::cmdClear_Click},
                              {&W::cmdUpdate, "cmdUpdate", "&Write Data", &W::cmdUpdate_Click},
                              {&W::cmdGoTo, "cmdGoTo", "&GoTo", &W::cmdGoTo_Click},
                              {&W::cmdDelete, "cmdDelete", "De&lete Item", &W::cmdDelete_Click},
                              {&W::cmdNext, "cmdNext", "Ne&xt Item", &W::cmdNext_Click, false},
                          });
}

void frmSoftware::buildMenus()
{
    using W = frmSoftware;
    // An entry with nullptr has no handler in this table. The attach calls in the constructor and
    // the two at the end of this method are given those actions, so a new entry without a handler
    // needs such a call as well.
    ui::buildMenuBar<W>(
        this, menuBar(),
        {
            ui::title(&W::FileMenu, "FileMenu", "&File"),
            ui::entry(&W::NewFile, "NewFile", "&New File", Qt::Key_F1, &W::NewFile_Click),
            ui::entry(&W::OpenFile, "OpenFile", "&Open File", Qt::Key_F2, nullptr),
            ui::entry(&W::ImportData, "ImportData", "&Import...", Qt::CTRL | Qt::Key_I, nullptr),
            ui::entry(&W::ConvertUnicode, "ConvertUnicode", "Convert to &Unicode...", {}, nullptr),
            ui::entry(&W::ExitCollection, "ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4,
                      &W::ExitCollection_Click),
            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
            ui::entry(&W::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr),
            ui::entry(&W::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, nullptr),
            ui::entry(&W::EditTitles, "EditTitles", "Edit &Titles", Qt::Key_F3, &W::EditTitles_Click),
            ui::entry(&W::SortRecords, "SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O, nullptr),
            ui::entry(&W::Search, "Search", "S&earch Records", Qt::CTRL | Qt::Key_E, nullptr),
            ui::title(&W::PrintMenu, "PrintMenu", "P&rint"),
            ui::entry(&W::PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            ui::entry(&W::PrintSetup, "PrintSetup", "Printer &Setup", Qt::CTRL | Qt::Key_S, &W::PrintSetup_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            ui::title(&W::ViewMenu, "ViewMenu", "V&iew"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutSoftware, "AboutSoftware", "&About", {}, nullptr),
            ui::entry(&W::SoftwareContents, "SoftwareContents", "&Contents", {}, nullptr),
        });
    attachAbout(AboutSoftware, QStringLiteral("About Software Collection Manager"));
    frmHelp::attach(SoftwareContents, this, [] { return QStringLiteral("software.html"); });
}

// ClearData() and the start of a load set -1, and 0 counts as new too. writeData() uses this to
// choose between replacing an item and adding one.
bool frmSoftware::newItemMode() const
{
    return shared().currentRecord <= 0;
}

// ---- Load sequence -------------------------------------------------------

bool frmSoftware::showCollection()
{
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // Both are reset before anything can fail, so an early return cannot leave the commands
    // working with the position of the collection shown before.
    loaded_ = false;
    s.currentRecord = -1;
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    // No window opens on a collection that could not be created.
    const Header empty = sw::headerToWrite(0, s.versionStamp, s.encoding);
    if (s.newCollection) {
        if (Status st = collection::writeHeader(s.currentPath, L, empty); !st) {
            // The window may still be open from an earlier collection. The launcher has not been
            // hidden yet at this point, so it is left as it was.
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Software Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    if (s.newCollection) {
        // A count of 0 with loaded_ set is a usable empty collection: Write Data works, while
        // Previous and Next stay disabled.
        s.header = empty;
        loaded_ = true;
        ClearData();
        return true;
    }
    if (!collection::exists(s.currentPath)) {
        // Nothing to read: the first Write Data creates the file.
        s.header = empty;
        loaded_ = true;
        ClearData();
        // Set after ClearData(), which would otherwise overwrite it with "New Record".
        lblIndex->setText(QStringLiteral("New File"));
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        ClearData();
        // The result is still true, because the window is already up. loaded_ stays false, so
        // writing, deleting and browsing do nothing, and BTEnable() keeps both buttons off even if
        // s.header still holds the count of an earlier collection.
        screen::fail(st);
        return true;
    }
    s.header = h;
    useEncodingOf(h, sw::revision);
    // The header and loaded_ must be set before ClearData(), whose call of BTEnable() reads both.
    // With 5 items on file it then enables Previous and Next.
    loaded_ = true;
    ClearData();
    if (h.count <= 0) {
        lblIndex->setText(QStringLiteral("New File"));
        return true;
    }
    SoftwareRecord first;
    // If item 1 cannot be read, the collection remains loaded and the window stays on the blank
    // new item from ClearData().
    if (Status st = collection::readItem(s.currentPath, L, 1, first.span()); !st) {
        screen::fail(st);
        return true;
    }
    showItem(1, first);
    return true;
}

// ---- Screen and buffer ---------------------------------------------------

std::optional<std::int16_t> frmSoftware::price(const QLineEdit* box, const char* name) const
{
    const std::optional<std::int16_t> amount = leadingWholeNumber(ui::toStored(box->text()));
    // There is no value when the amount lies outside 16 bits, such as 40000. The caller then has
    // to give up the write.
    if (!amount) {
        ui::messageBox(
            QStringLiteral("The %1 \"%2\" does not fit a whole number from -32768 to 32767. Nothing was written.")
                .arg(QString::fromLatin1(name), box->text()));
    }
    return amount;
}

// Everything that can refuse comes first: the texts and both prices are checked before the first
// field is stored. A false result therefore leaves the shared buffer as it was, never half filled.
bool frmSoftware::GetScreen()
{
    if (!watch_->storable())
        return false;
    const std::optional<std::int16_t> purchase = price(txtSftWare[2], "Purchase Price");
    if (!purchase)
        return false;
    const std::optional<std::int16_t> current = price(txtSftWare[3], "Current Price");
    if (!current)
        return false;
    Bytes r = shared().software.span();
    screen::store(r, sw::DiskLabel, txtSftWare[0]);
    setInteger(r, sw::Commercial, chkCommercial->isChecked() ? 1 : 0);
    setInteger(r, sw::Shareware, chkShareWare->isChecked() ? 1 : 0);
    // With nothing chosen the index is -1, which is stored as it is and shown by UpdateScreen() as
    // no choice again.
    setInteger(r, sw::MediaType, static_cast<std::int16_t>(cmbMediaType->currentIndex()));
    setInteger(r, sw::PurchasePrice, *purchase);
    setInteger(r, sw::CurrentPrice, *current);
    // The program titles are read straight from the boxes of the titles window, whether or not
    // that window is open.
    for (int i = 0; i < sw::programCount; ++i)
        screen::store(r, sw::program(i), titles_->txtProgram[static_cast<std::size_t>(i)]);
    screen::store(r, sw::Notes, txtSftWare[4]);
    screen::store(r, sw::Publisher, txtSftWare[1]);
    setInteger(r, sw::CDRequired, chkCDRequired->isChecked() ? 1 : 0);
    return true;
}

void frmSoftware::UpdateScreen()
{
    const SharedState& s = shared();
    ConstBytes r = s.software.span();
    // Deleted items are shown too: "DELETED" and blanks.
    txtSftWare[0]->setText(screen::shownTrimmed(r, sw::DiskLabel));
    txtSftWare[1]->setText(screen::shownTrimmed(r, sw::Publisher));
    txtSftWare[2]->setText(priceText(r, sw::PurchasePrice));
    txtSftWare[3]->setText(priceText(r, sw::CurrentPrice));
    txtSftWare[4]->setText(screen::shownTrimmed(r, sw::Notes));
    for (int i = 0; i < sw::programCount; ++i)
        titles_->txtProgram[static_cast<std::size_t>(i)]->setText(screen::shownTrimmed(r, sw::program(i)));
    const int media = getInteger(r, sw::MediaType);
    // Only positions in the list can be selected: of the five entries 0 to 4 are valid, and a
    // stored 7 shows no choice.
    cmbMediaType->setCurrentIndex(media >= 0 && media < cmbMediaType->count() ? media : -1);
    chkCommercial->setChecked(getInteger(r, sw::Commercial) != 0);
    chkCDRequired->setChecked(getInteger(r, sw::CDRequired) != 0);
    chkShareWare->setChecked(getInteger(r, sw::Shareware) != 0);
    // The label and the buttons are worked out from currentRecord and the header count, so callers
    // must set both before they call UpdateScreen().
    lblIndex->setText(screen::recordLabel(s.currentRecord, s.header.count, LabelForm::Plain));
    BTEnable(s.currentRecord);
    // Comes last, when every control holds the item's data; an earlier call would let the
    // remaining assignments count as changes.
    watch_->shown();
}

// Leaves the window on a new item, so the next write adds a record instead of replacing one. The
// shared buffer is not cleared, which does no harm to that write because GetScreen() sets every
// field of the record.
void frmSoftware::ClearData()
{
    for (QLineEdit* e : txtSftWare)
        e->clear();
    for (QLineEdit* e : titles_->txtProgram)
        e->clear();
    for (QCheckBox* c : {chkCommercial, chkCDRequired, chkShareWare})
        c->setChecked(false);
    cmbMediaType->setCurrentIndex(0);
    lblIndex->setText(QStringLiteral("New Record"));
    shared().currentRecord = -1;
    // From a new item Next goes to item 1 and Previous to the last.
    BTEnable(-1);
    watch_->shown();
    if (isVisible())
        txtSftWare[0]->setFocus();
}

// Saving from this question goes through writeData(), with the same checks and undo entry as the
// Write Data button. Callers must stop on false, or they would replace what is still on the
// screen.
bool frmSoftware::settle()
{
    return watch_->settle([this] { return writeData(); });
}

void frmSoftware::BTEnable(int item)
{
    const int count = shared().header.count;
    if (!loaded_ || count <= 0) {
        cmdPrevious->setEnabled(false);
        cmdNext->setEnabled(false);
        return;
    }
    // With 3 items, item 1 turns Previous off, item 3 turns Next off, and a new item (-1) leaves
    // both on. A single item turns both off.
    cmdPrevious->setEnabled(item != 1);
    cmdNext->setEnabled(item != count);
}

// The position and the buffer are set before UpdateScreen(), which reads them, and the
// announcement follows it because it passes on the label text just written. Callers read into a
// record of their own first, so a failed read leaves the screen and the buffer alone.
void frmSoftware::showItem(int item, const SoftwareRecord& record)
{
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.software = record;
    UpdateScreen();
    MoveAnnouncer::moved(this, lblIndex->text());
}

bool frmSoftware::writeHeader()
{
    SharedState& s = shared();
    const Header h = sw::headerToWrite(s.header.count, s.versionStamp, s.encoding);
    if (Status st = collection::writeHeader(s.currentPath, L, h); !st)
        return screen::fail(st);
    // The header in memory is replaced only once the file has taken the new one.
    s.header = h;
    return true;
}

// ---- Browsing ------------------------------------------------------------

void frmSoftware::step(int direction)
{
    const SharedState& s = shared();
    const int count = s.header.count;
    if (!loaded_ || count <= 0)
        return;
    // With 5 items, Next from a new item gives 1 and Previous gives 5. From item 5 Next reaches 6
    // and wraps to 1, and from item 1 Previous reaches 0 and wraps to 5. Deleted items are not
    // skipped.
    int n = s.currentRecord;
    if (n <= 0)
        n = direction > 0 ? 1 : count; // from a new item
    else
        n += direction;
    if (n > count)
        n = 1;
    else if (n < 1)
        n = count;
    SoftwareRecord record;
    if (Status st = collection::readItem(s.currentPath, L, n, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(n, record);
}

void frmSoftware::cmdPrevious_Click()
{
    // step() reads the position and the count after settle(), which may have written the screen.
    // If that appended a sixth item, the position is -1 and the count 6, so Previous shows the
    // item just added.
    if (settle())
        step(-1);
}

void frmSoftware::cmdNext_Click()
{
    if (settle())
        step(+1);
}

void frmSoftware::cmdGoTo_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    // Without a loaded collection 0 is passed, since s.header may still hold the count of an
    // earlier one.
    const std::optional<int> item = screen::askGoTo(loaded_ ? s.header.count : 0);
    if (!item)
        return;
    SoftwareRecord record;
    if (Status st = collection::readItem(s.currentPath, L, *item, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(*item, record);
}

// ---- Writing -------------------------------------------------------------

void frmSoftware::cmdUpdate_Click()
{
    writeData();
}

bool frmSoftware::writeData()
{
    SharedState& s = shared();
    // The order matters: a blank screen is refused only for a new item, and GetScreen() runs last
    // because it overwrites the shared buffer.
    if (!loaded_ || (newItemMode() && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (!newItemMode()) {
        // The file write is handed to the undo history as a callback. When it fails, the method
        // returns before watch_->shown(), so the edits still count as unsaved.
        if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord, [&s] {
                if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.software.span()); !st)
                    return screen::fail(st);
                return true;
            }))
            return false;
        watch_->shown();
        return true;
    }
    bool appended = false;
    const bool wrote =
        undo_->recordNew(QStringLiteral("Write Data"), [&s, &appended](int& item, std::vector<std::uint8_t>& replaced) {
            Header h;
            if (Status st = sw::addItem(s.currentPath, s.software.span(), s.versionStamp, h, item, appended, &replaced,
                                        s.encoding);
                !st)
                return screen::fail(st);
            s.header = h;
            return true;
        });
    if (!wrote)
        return false;
    if (!appended) {
        // A deleted slot was filled: the screen keeps the item, still a new one.
        BTEnable(s.currentRecord);
        // The contents are on file now, so settle() has no reason to ask about them.
        watch_->shown();
        return true;
    }
    // The shared header already has the raised count here, so after the very first item of a
    // collection this call enables Previous and Next.
    ClearData();
    return true;
}

void frmSoftware::cmdDelete_Click()
{
    SharedState& s = shared();
    // A new item has no record on file that could be overwritten.
    if (!loaded_ || newItemMode())
        return;
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - Music Manager"),
                       ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    // Deleting overwrites the record with the marker instead of removing it. The count and the
    // numbers of the other items stay the same, and sw::addItem() can fill the slot later.
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord, [&s] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, sw::deletedRecord().span()); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    ClearData();
}

void frmSoftware::cmdClear_Click()
{
    if (settle())
        ClearData();
}

// ---- Files and windows ---------------------------------------------------

void frmSoftware::NewFile_Click()
{
    if (!settle())
        return;
    // The header is written while s.currentPath still names this collection, before the window for
    // a new one opens.
    if (loaded_)
        writeHeader();
    hide();
    hooks::showNewCollection(this);
}

void frmSoftware::leave()
{
    // After a refused file s.header can still describe another collection, and without this test
    // it would be written over the header of that file.
    if (loaded_)
        writeHeader();
    hooks::showLauncher();
}

void frmSoftware::ExitCollection_Click()
{
    if (!settle())
        return;
    // hide() does not raise a close event, so settle() and leave() run once here and not a second
    // time through closeEvent().
    hide();
    leave();
}

void frmSoftware::closeEvent(QCloseEvent* event)
{
    if (!settle()) {
        // Ignoring the event keeps the window open with the unsaved item still in it.
        event->ignore();
        return;
    }
    event->accept();
    leave();
}

void frmSoftware::EditTitles_Click()
{
    // No settle() is needed: the titles belong to the item on screen, and its next write takes
    // them along with the other fields.
    hide();
    ui::bringUp(titles_.get());
    titles_->txtProgram[0]->setFocus();
}

void frmSoftware::PrintList_Click()
{
    SharedState& s = shared();
    // The tests run from left to right, so the count is read after settle() and includes an item
    // that was appended there.
    if (!loaded_ || !settle() || !printList(sw::listKind(), this, s.header.count))
        return;
    // The list is read in a buffer of its own; afterwards the window stands
    // on item 1, deleted or not, as after every printout of this kind.
    SoftwareRecord first;
    if (Status st = collection::readItem(s.currentPath, L, 1, first.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(1, first);
}

void frmSoftware::PrintSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmSoftware::ExportData_Click()
{
    SharedState& s = shared();
    // newItemMode() is tested last because an export may start from a new item, too. Only the
    // reading back below needs a stored item to return to.
    if (!loaded_ || !settle() || !exportData(sw::exportKind(), s.header.count) || newItemMode())
        return;
    SoftwareRecord record;
    if (Status st = collection::readItem(s.currentPath, L, s.currentRecord, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(s.currentRecord, record);
}

// Serves the commands attached in the constructor when they pick an item by number. On false the
// item shown before stays, since the read goes into a local record.
bool frmSoftware::showStored(int item)
{
    SoftwareRecord record;
    if (!screen::readStored(item, record.span()))
        return false;
    showItem(item, record);
    return true;
}

} // namespace zov
