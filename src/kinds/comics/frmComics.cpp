// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/frmComics.h"

#include "browse/AboutEntry.h"
#include "browse/CollectionEncoding.h"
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
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComicTitles.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {
namespace {

// Shows one comic of the current collection file at a time and lets the user browse, edit, add,
// delete, print and export. The path, header, current item number and record buffer live in
// shared(), while the notes sit in the boxes of titles_, filled and read from here. An item
// travels from file to buffer to boxes through goToItem, showItem and UpdateScreen, and back
// through GetScreen and writeData. Browsing commands first call settle(), which deals with unsaved
// edits, and do nothing until showCollection has set loaded_.
constexpr std::size_t L = ComicRecord::length;
namespace c = comics;

// Box numbers index txtCmic, boxCaptions and c::boxFields alike. The two price boxes hold currency
// amounts and are left out wherever the other boxes are handled as text.
constexpr int purchaseBox = 7;
constexpr int currentBox = 8;
constexpr int dateBox = 9;

// Must stay in the order of c::boxFields: box i is labelled from here but stored in field i of
// that table.
const char* const boxCaptions[10] = {
    "&Book Title:",          "&Comic Title:", "&Artists:",        "&Hero(es):",      "&Villan(s)",
    "F&irst Appearance Of:", "P&ublisher:",   "Purc&hase Price:", "Cu&rrent Price:", "A&quisition Date:"};

} // namespace

// The order matters: buildScreen and buildMenus create the buttons, menus and actions that the
// attach calls below take as arguments.
frmComics::frmComics()
{
    setObjectName(QStringLiteral("frmComics"));
    buildScreen();
    buildMenus();
    // These callbacks are how the attached commands reach this window: whether a collection is
    // loaded, settling unsaved edits, showing an item by number and clearing the boxes.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { ClearData(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortRecords, [] { return &Managers::get().comicSort(); });
    attachHandOver(link, Search, [] { return &Managers::get().comicSearch(); });
    attachRecent(link, FileMenu, ExitCollection);
    itemList_ = attachItemList(link, ItemList, comics::tableKind);
    // Uses the item list, so attachItemList has to come first.
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &comics::importKind);
    attachConvert(link, ConvertUnicode, comics::tableKind, comics::revision, comics::importKind.name);
    attachPreview(
        link, PrintPreview, [] { return comics::listKind(); }, ListCount::FromWindow);
    // GetScreen, UpdateScreen and ClearData use titles_ and watch_ without a null test, so none of
    // the callbacks above may run before both are set.
    titles_ = std::make_unique<frmComicTitles>(*this);
    watch_ = new screen::EditWatch(this, {titles_.get()});
    new ui::WindowKeys(this, cmdUpdate);
    setWindowTitle(QStringLiteral("Comic Collection Manager"));
    screen::fixSize(this);
}

// Defined here and not in the header, where frmComicTitles is only declared: the unique_ptr needs
// the complete type to delete it.
frmComics::~frmComics() = default;

void frmComics::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("ComicScreen"));
    ui::useSystemFont(body);

    auto* outer = new QVBoxLayout(body);
    lblIndex = ui::label(body, QStringLiteral("lblIndex"), QString());
    outer->addWidget(lblIndex);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    // Box i goes into grid row i, so the ten boxes fill rows 0 to 9 and the tick boxes below take
    // row 10.
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = ui::lineEdit(body, QStringLiteral("txtCmic(%1)").arg(i));
        box->setMinimumWidth(380);
        box->setText(QStringLiteral(" ")); // as the window is first created
        const auto n = static_cast<std::size_t>(i);
        txtCmic[n] = box;
        // Price boxes take an amount; the others are set up with the width of the field they are
        // stored in.
        if (i == purchaseBox || i == currentBox)
            ui::currencyBox(box);
        else
            ui::fieldBox(box, static_cast<int>(c::boxFields[n].width));
        lblCmic[n] = ui::label(body, QStringLiteral("lblCmic(%1)").arg(i), QString::fromLatin1(boxCaptions[i]), box);
        grid->addWidget(lblCmic[n], i, 0);
        grid->addWidget(box, i, 1);
    }
    auto* ticks = new QHBoxLayout;
    chkBagged = ui::checkBox(body, QStringLiteral("chkBagged"), QStringLiteral("Ba&gged"));
    chkBoarded = ui::checkBox(body, QStringLiteral("chkBoarded"), QStringLiteral("B&oarded"));
    ticks->addWidget(chkBagged);
    ticks->addStretch(1);
    ticks->addWidget(chkBoarded);
    ticks->addStretch(1);
    grid->addLayout(ticks, 10, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmComics;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrevious, "cmdPrevious", "Pre&vious Item", &W::cmdPrevious_Click, false},
                              {&W::cmdClearData, "cmdClearData", "C&lear Data", &W::cmdClearData_Click},
                              {&W::cmdUpdate, "cmdUpdate", "&Write Data", &W::cmdUpdate_Click},
                              {&W::cmdGoTo, "cmdGoTo", "&GoTo", &W::cmdGoTo_Click},
                              {&W::cmdDelete, "cmdDelete", "&Delete Data", &W::cmdDelete_Click},
                              {&W::cmdNext, "cmdNext", "&Next Item", &W::cmdNext_Click, false},
                          });
}

void frmComics::buildMenus()
{
    using W = frmComics;
    // Entries with nullptr for a handler are connected elsewhere: About and Content just below,
    // the others by the attach calls in the constructor. That is why the constructor builds the
    // menus before it attaches anything.
    ui::buildMenuBar<W>(
        this, menuBar(),
        {
            ui::title(&W::FileMenu, "FileMenu", "&File"),
            ui::entry(&W::NewFile, "NewFile", "&New Collection", Qt::Key_F1, &W::NewFile_Click),
            ui::entry(&W::OpenFile, "OpenFile", "&Open Collection", Qt::Key_F2, nullptr),
            ui::entry(&W::ImportData, "ImportData", "&Import...", Qt::CTRL | Qt::Key_I, nullptr),
            ui::entry(&W::ConvertUnicode, "ConvertUnicode", "Convert to &Unicode...", {}, nullptr),
            ui::entry(&W::ExitCollection, "ExitCollection", "E&xit Collection", Qt::CTRL | Qt::Key_F4,
                      &W::ExitCollection_Click),
            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
            ui::entry(&W::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr),
            ui::entry(&W::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, nullptr),
            ui::entry(&W::EditTitles, "EditTitles", "Edit &Titles", Qt::Key_F3, &W::EditTitles_Click),
            ui::entry(&W::SortRecords, "SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O, nullptr),
            ui::entry(&W::Search, "Search", "S&earch", Qt::CTRL | Qt::Key_E, nullptr),
            ui::title(&W::PrintMenu, "PrintMenu", "&Print"),
            ui::entry(&W::PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            ui::entry(&W::PrinterSetup, "PrinterSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S, &W::PrinterSetup_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            ui::title(&W::ViewMenu, "ViewMenu", "View"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutComic, "AboutComic", "&About", {}, nullptr),
            ui::entry(&W::ComicContents, "ComicContents", "&Content", {}, nullptr),
        });
    attachAbout(AboutComic, QStringLiteral("About Comic Collection Manager"));
    frmHelp::attach(ComicContents, this, [] { return QStringLiteral("comics.html"); });
}

// Items count from 1, so a current number of 0 counts as new-item mode just as the -1 set by
// ClearData does.
bool frmComics::newItemMode() const
{
    return shared().currentRecord <= 0;
}

// ---- Load sequence -------------------------------------------------------

bool frmComics::showCollection()
{
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // Stays false until the header has been written or read. After a failed load the previous
    // header may still be in shared(), and this flag is what keeps the commands from acting on it.
    loaded_ = false;
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    // No window opens on a collection that could not be created.
    const bool created = !s.newCollection && !collection::exists(s.currentPath);
    // Three cases follow: a new collection gets an empty header even if its file exists, a missing
    // file is created, and an existing file is left alone and read further down.
    if (s.newCollection) {
        const Header empty{0, revisionToWrite(c::revision), fixedWidth(s.versionStamp, 8)};
        if (Status st = collection::writeHeader(s.currentPath, L, empty); !st) {
            hide();
            return screen::fail(st);
        }
        // Set only after the write succeeded, so the header in memory matches the file.
        s.header = empty;
        ClearData();
    } else if (created) {
        if (Status st = collection::create(s.currentPath, L, revisionToWrite(c::revision), s.versionStamp); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Comic Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    // Previous and Next stay disabled from above, as there is no item to go to yet.
    if (s.newCollection) {
        loaded_ = true;
        return true;
    }
    if (created) {
        s.header = Header{0, revisionToWrite(c::revision), fixedWidth(s.versionStamp, 8)};
        loaded_ = true;
        showNoItem(QStringLiteral("New File"));
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        ClearData();
        screen::fail(st);
        // True although the read failed: the window is already up. loaded_ is still false, so
        // browsing and writing do nothing.
        return true;
    }
    s.header = h;
    useEncodingOf(h, c::revision);
    loaded_ = true;
    if (h.count <= 0) {
        showNoItem(QStringLiteral("New File"));
        return true;
    }
    // Also sets Previous and Next, through showItem and BTEnable; with a single item both stay
    // disabled.
    goToItem(1);
    return true;
}

void frmComics::showNoItem(const QString& label)
{
    // Has to come before the label is set, because ClearData writes its own text there.
    ClearData();
    lblIndex->setText(label);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
}

// ---- Screen and buffer ---------------------------------------------------

std::optional<std::int64_t> frmComics::price(int box) const
{
    const QLineEdit* edit = txtCmic[static_cast<std::size_t>(box)];
    // No amount means the text is beyond what a currency field can hold; GetScreen then stops.
    const std::optional<std::int64_t> amount = leadingCurrency(ui::toStored(edit->text()));
    if (!amount) {
        // The message names the box by its own caption, without the colon.
        const QString name = ui::plainCaption(QString::fromLatin1(boxCaptions[box])).remove(QLatin1Char(':'));
        ui::messageBox(
            QStringLiteral("The %1 \"%2\" is too large to be stored. Nothing was written.").arg(name, edit->text()));
    }
    return amount;
}

bool frmComics::GetScreen()
{
    // This test and both prices come before the first store, so a refusal leaves the record buffer
    // as it was.
    if (!watch_->storable())
        return false;
    // The prices are checked one after the other: if both are too large, only the purchase price
    // is reported.
    const std::optional<std::int64_t> purchase = price(purchaseBox);
    if (!purchase)
        return false;
    const std::optional<std::int64_t> current = price(currentBox);
    if (!current)
        return false;
    // A date the user left blank is stored blank, not as an invented date.
    Bytes r = shared().comics.span();
    // The price boxes are skipped here and stored below as the amounts already read from them.
    for (int i = 0; i < 10; ++i) {
        if (i != purchaseBox && i != currentBox)
            screen::store(r, c::boxFields[static_cast<std::size_t>(i)], txtCmic[static_cast<std::size_t>(i)]);
    }
    // The notes are taken from the notes window's boxes even while that window is hidden.
    for (int i = 0; i < c::noteCount; ++i)
        screen::store(r, c::note(i), titles_->txtCmic[static_cast<std::size_t>(i)]);
    setCurrency(r, c::PurchasePrice, *purchase);
    setCurrency(r, c::CurrentPrice, *current);
    // Ticks are stored as 1 or 0, but UpdateScreen shows any value other than 0 as ticked.
    setInteger(r, c::Bagged, chkBagged->isChecked() ? 1 : 0);
    setInteger(r, c::Boarded, chkBoarded->isChecked() ? 1 : 0);
    return true;
}

// Fills both windows from the shared buffer, current number and header, so these must be set
// before the call, as showItem does.
void frmComics::UpdateScreen()
{
    const SharedState& s = shared();
    ConstBytes r = s.comics.span();
    // Deleted items too: the marker in the book title, the other boxes blank.
    for (int i = 0; i < 10; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (i == purchaseBox || i == currentBox)
            // Without the leading blank of number text, which the price box would not take back.
            txtCmic[n]->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, c::boxFields[n]))));
        else
            txtCmic[n]->setText(screen::shownTrimmed(r, c::boxFields[n]));
    }
    for (int i = 0; i < c::noteCount; ++i)
        titles_->txtCmic[static_cast<std::size_t>(i)]->setText(screen::shownTrimmed(r, c::note(i)));
    chkBagged->setChecked(getInteger(r, c::Bagged) != 0);
    chkBoarded->setChecked(getInteger(r, c::Boarded) != 0);
    lblIndex->setText(screen::recordLabel(s.currentRecord, s.header.count, LabelForm::Plain));
    BTEnable(s.currentRecord);
    // Comes after the boxes are filled: what they hold at this point is the state later edits are
    // measured against.
    watch_->shown();
}

// Empties the screen only: the file and the shared record buffer stay as they are, and so do
// Previous and Next, which callers set themselves where needed.
void frmComics::ClearData()
{
    for (QLineEdit* e : txtCmic)
        e->clear();
    for (QLineEdit* e : titles_->txtCmic)
        e->clear();
    chkBagged->setChecked(false);
    chkBoarded->setChecked(false);
    lblIndex->setText(QStringLiteral("New Record"));
    // Switches to new-item mode, so the next Write Data adds an item and does not overwrite the
    // one that was shown.
    shared().currentRecord = -1;
    watch_->shown();
    // showCollection clears the boxes of a new collection before it brings the window up, so the
    // window may still be hidden here.
    if (isVisible())
        txtCmic[0]->setFocus();
}

// Hands writeData to the watch as the way to save. On false the calling command stops, and the
// item stays on screen with its edits.
bool frmComics::settle()
{
    return watch_->settle([this] { return writeData(); });
}

// With 5 items, item 1 disables Previous, item 5 disables Next and item 3 leaves both enabled.
// With one item both are disabled.
void frmComics::BTEnable(int item)
{
    cmdPrevious->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

void frmComics::showItem(int item, const ComicRecord& record)
{
    SharedState& s = shared();
    // The current number is kept in 16 bits, so item must not exceed 32767.
    s.currentRecord = static_cast<std::int16_t>(item);
    s.comics = record;
    // Reads the number and the record just stored, so it cannot come before them; the announcement
    // after it passes on the label it sets.
    UpdateScreen();
    MoveAnnouncer::moved(this, lblIndex->text());
}

// ---- Browsing ------------------------------------------------------------

void frmComics::goToItem(int item)
{
    // Read into a local record first: if that fails, the number, buffer and screen keep the item
    // shown before.
    ComicRecord record;
    if (Status st = collection::readItem(shared().currentPath, L, item, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(item, record);
}

void frmComics::cmdPrevious_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    // Read after settle(), which may have written a new item and raised the count.
    const int count = s.header.count;
    if (!loaded_ || count <= 0)
        return;
    // From item 1, and from new-item mode, to the last item.
    const int current = s.currentRecord;
    // With 5 items, 3 leads to 2, while 1 and -1 lead to 5. The comic window's own button is
    // disabled at item 1, but the notes window's Previous also comes here.
    goToItem(current > 1 && current <= count ? current - 1 : count);
}

void frmComics::cmdNext_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    const int count = s.header.count;
    if (!loaded_ || count <= 0)
        return;
    // Without this case the current number -1 would lead to item 0, which does not exist.
    if (newItemMode()) {
        goToItem(1);
        return;
    }
    // No further than the last item.
    if (s.currentRecord < count)
        goToItem(s.currentRecord + 1);
}

void frmComics::NextWrapping()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    const int count = s.header.count;
    if (!loaded_ || count <= 0)
        return;
    // With 5 items, 3 leads to 4, while 5 and new-item mode lead to 1. This is where it differs
    // from cmdNext_Click, which stays on the last item.
    goToItem(newItemMode() || s.currentRecord >= count ? 1 : s.currentRecord + 1);
}

void frmComics::cmdGoTo_Click()
{
    if (!settle())
        return;
    // Without a loaded collection the count passed is 0, as the header in memory may belong to the
    // one shown before.
    const std::optional<int> item = screen::askGoTo(loaded_ ? shared().header.count : 0);
    if (item)
        goToItem(*item);
}

// ---- Writing -------------------------------------------------------------

void frmComics::cmdUpdate_Click()
{
    writeData();
}

// An existing item is overwritten in place; in new-item mode the record goes into a deleted slot
// or is appended. Both writes run inside the undo history's call, and the screen and header in
// memory change only after it succeeds.
bool frmComics::writeData()
{
    SharedState& s = shared();
    // The order counts: a new item is tested for being blank before GetScreen changes the record
    // buffer. An existing item is not put to that test.
    if (!loaded_ || (newItemMode() && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (!newItemMode()) {
        if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord, [&s] {
                if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.comics.span()); !st)
                    return screen::fail(st);
                return true;
            }))
            return false;
        // Reached only after a successful write; after a failure the edits still count as unsaved.
        watch_->shown();
        return true;
    }
    // The header goes with an appended item, as held: count raised, revision
    // and stamp as last read or written.
    Header h = s.header;
    // Works on the copy h, so a failed write leaves the header in memory unchanged. addItem hands
    // back the item number and the bytes it replaced for the undo history.
    const bool wrote = undo_->recordNew(QStringLiteral("Write Data"), [&s, &h](int& item,
                                                                               std::vector<std::uint8_t>& replaced) {
        if (Status st = items::addItem(s.currentPath, L, s.comics.span(), h, c::isDeleted, false, item, &replaced); !st)
            return screen::fail(st);
        return true;
    });
    if (!wrote)
        return false;
    // With 5 items of which item 3 is deleted, the new one can take slot 3 and the count stays 5;
    // when appended it becomes item 6 and the count differs.
    if (h.count == s.header.count) {
        watch_->shown(); // a deleted slot was filled: the screen keeps the item, still a new one
        return true;
    }
    // Comes before BTEnable, which compares against this count.
    s.header = h;
    ClearData();
    // ClearData has set the number to -1, which is neither 1 nor the count, so both buttons are
    // enabled.
    BTEnable(s.currentRecord);
    return true;
}

// Overwrites the slot with the deleted-item record and leaves the count alone, so the items after
// it keep their numbers and Undo can bring this one back.
void frmComics::cmdDelete_Click()
{
    SharedState& s = shared();
    if (!loaded_ || newItemMode())
        return;
    // The second button is the default, so pressing Enter at once does not delete.
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - Music Manager"),
                       ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord, [&s] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, c::deletedRecord().span()); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    // The window goes to new-item mode and the slot stays in the file, where a later new item may
    // fill it.
    ClearData();
}

void frmComics::cmdClearData_Click()
{
    // Unsaved edits are settled first, since clearing would lose them.
    if (settle())
        ClearData();
}

// ---- Files and windows ---------------------------------------------------

bool frmComics::writeHeader()
{
    // Callers here ignore the result, as a failure has already been reported and the window is
    // being left anyway.
    SharedState& s = shared();
    if (!loaded_)
        return true; // no collection: nothing to write into
    // The count stays as held; only the revision and the version stamp are renewed.
    const Header h{s.header.count, revisionToWrite(c::revision), fixedWidth(s.versionStamp, 8)};
    if (Status st = collection::writeHeader(s.currentPath, L, h); !st)
        return screen::fail(st);
    s.header = h;
    return true;
}

void frmComics::NewFile_Click()
{
    if (!settle())
        return;
    // Done before the new-collection window opens, while the current path still names this
    // collection.
    writeHeader();
    hide();
    hooks::showNewCollection(this);
}

void frmComics::ExitCollection_Click()
{
    if (!settle())
        return;
    // hide() does not raise a close event, so closeEvent and its header write are not run on this
    // way out.
    hide();
    hooks::showLauncher();
}

void frmComics::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, with the edits still in its boxes.
    if (!settle()) {
        event->ignore();
        return;
    }
    // Unlike Exit Collection, the close box writes the header.
    writeHeader();
    event->accept();
    hooks::showLauncher();
}

void frmComics::EditTitles_Click()
{
    // No settle() is needed: the same item stays current and its unsaved edits remain in the boxes
    // of both windows.
    hide();
    ui::bringUp(titles_.get());
    titles_->txtCmic[0]->setFocus();
}

// Goes back to the file for the record, so the buffer and the boxes are both filled anew. A new
// item being typed is left alone.
void frmComics::reshowCurrent()
{
    if (!newItemMode())
        goToItem(shared().currentRecord);
}

void frmComics::PrintList_Click()
{
    // loaded_ is tested first, so without a collection no question about unsaved edits comes up.
    // The count below is read after settle(), which may have raised it.
    if (!loaded_ || !settle())
        return;
    if (printList(comics::listKind(), this, shared().header.count))
        reshowCurrent();
}

void frmComics::PrinterSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmComics::ExportData_Click()
{
    if (!loaded_ || !settle())
        return;
    if (exportData(comics::exportKind(), shared().header.count))
        reshowCurrent();
}

// Used by the attached commands through the ManagerLink. Unlike goToItem it tells the caller
// whether the item was shown; on false the current item is unchanged.
bool frmComics::showStored(int item)
{
    ComicRecord record;
    if (!screen::readStored(item, record.span()))
        return false;
    showItem(item, record);
    return true;
}

} // namespace zov
