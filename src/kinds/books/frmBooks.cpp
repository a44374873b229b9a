// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/frmBooks.h"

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
#include "kinds/books/BookList.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {
namespace {

constexpr std::size_t L = BookRecord::length;
namespace b = books;

// The header for an empty collection, an append and the rewrite before New File. The version stamp
// is brought to 8 characters, whatever its length in the shared state.
Header headerToWrite(std::int16_t count)
{
    return Header{count, revisionToWrite(b::revision), fixedWidth(shared().versionStamp, 8)};
}

// Adds the entries in table order, because the index in the combo box is the number stored in the
// record. The reset to -1 undoes Qt's selection of the first entry, so that a new item starts with
// none chosen.
template <std::size_t N> void fill(QComboBox* list, const std::array<std::string_view, N>& entries)
{
    for (std::string_view e : entries)
        list->addItem(ui::fromStored(e));
    list->setCurrentIndex(-1);
}

// A stored position selects its entry; one that names no entry selects nothing.
void select(QComboBox* list, int position)
{
    // For the four media types a stored 3 selects "Paperback", while 4 or -1 leaves the list
    // empty. Writing such an item again stores -1, since GetScreen takes the number from the list.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

} // namespace

frmBooks::frmBooks()
{
    setObjectName(QStringLiteral("frmBooks"));
    buildScreen();
    buildMenus();
    // What the attached menu entries may do with this window: ask whether a collection is loaded,
    // settle the item on screen, show a stored item and clear the screen. The functions hold this
    // window's pointer, so it must outlive them. The menus are built before this point because the
    // attach calls take their actions.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { clearscreen(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortBooks, [] { return &Managers::get().bookSort(); });
    attachHandOver(link, SearchBooks, [] { return &Managers::get().bookSearch(); });
    attachRecent(link, FileMenu, ExitBooks);
    itemList_ = attachItemList(link, ItemList, books::tableKind);
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &books::importKind);
    attachConvert(link, ConvertUnicode, books::tableKind, books::revision, books::importKind.name);
    attachPreview(
        link, PrintPreview, [] { return books::listKind(); }, ListCount::FromFile);
    // settle, GetScreen, UpdateScreen and clearscreen all go through this object, so it has to
    // exist before a collection is shown.
    watch_ = new screen::EditWatch(this);
    new ui::WindowKeys(this, cmdWriteData);
    setWindowTitle(QStringLiteral("Book Collection  Manager"));
    screen::fixSize(this);
}

void frmBooks::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("BookScreen"));
    ui::useSystemFont(body);

    auto* outer = new QVBoxLayout(body);
    lblBookCap = ui::label(body, QStringLiteral("lblBookCap"), QStringLiteral("No Data"));
    outer->addWidget(lblBookCap);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    int row = 0;
    auto place = [&](QWidget* box, const QString& labelName, const char* caption) {
        grid->addWidget(ui::label(body, labelName, QString::fromLatin1(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    };
    // The number is both part of the control's name and the slot in txtBooks. GetScreen and
    // UpdateScreen pair slots 0 to 3 with author, title, publisher and notes, so a change here
    // must be made there too.
    auto box = [&](int i, const char* caption, const Field& field) {
        QLineEdit* edit = ui::lineEdit(body, QStringLiteral("txtBooks(%1)").arg(i));
        edit->setMinimumWidth(380);
        ui::fieldBox(edit, static_cast<int>(field.width));
        txtBooks[static_cast<std::size_t>(i)] = edit;
        place(edit, QStringLiteral("lblBooks(%1)").arg(i), caption);
    };
    box(0, "&Author:", b::Author);
    box(1, "&Title:", b::Title);
    box(2, "&Publisher:", b::Publisher);
    cmbGenre = ui::comboBox(body, QStringLiteral("cmbGenre"));
    fill(cmbGenre, b::genres);
    place(cmbGenre, QStringLiteral("lblGenre"), "&Genre:");
    cmbMedia = ui::comboBox(body, QStringLiteral("cmbMedia"));
    fill(cmbMedia, b::mediaTypes);
    place(cmbMedia, QStringLiteral("lblMedia"), "&Media Type:");
    box(3, "&Notes:", b::Notes);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmBooks;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrevious, "cmdPrevious", "Pre&vious", &W::cmdPrevious_Click, false},
                              {&W::cmdClearData, "cmdClearData", "&Clear Data", &W::cmdClearData_Click},
                              {&W::cmdWriteData, "cmdWriteData", "&WriteData", &W::cmdWriteData_Click},
                              {&W::cmdGoTo, "cmdGoTo", "G&oTo", &W::cmdGoTo_Click},
                              {&W::cmdNext, "cmdNext", "&Next", &W::cmdNext_Click, false},
                          });
}

void frmBooks::buildMenus()
{
    using W = frmBooks;
    // Entries with no handler here get theirs from the attach calls, in the constructor or just
    // below; Export Data is given none.
    ui::buildMenuBar<W>(
        this, menuBar(),
        {
            ui::title(&W::FileMenu, "FileMenu", "&File"),
            ui::entry(&W::NewFile, "NewFile", "&New", Qt::Key_F1, &W::NewFile_Click),
            ui::entry(&W::OpenFile, "OpenFile", "&Open", Qt::Key_F2, nullptr),
            ui::entry(&W::ImportData, "ImportData", "&Import...", Qt::CTRL | Qt::Key_I, nullptr),
            ui::entry(&W::ConvertUnicode, "ConvertUnicode", "Convert to &Unicode...", {}, nullptr),
            ui::entry(&W::ExitBooks, "ExitBooks", "E&xit", Qt::CTRL | Qt::Key_F4, &W::ExitBooks_Click),
            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
            ui::entry(&W::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr),
            ui::entry(&W::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, nullptr),
            ui::entry(&W::DeleteItem, "DeleteItem", "&Delete Item", {}, &W::DeleteItem_Click),
            ui::entry(&W::SortBooks, "SortBooks", "&Sort", Qt::CTRL | Qt::Key_O, nullptr),
            ui::entry(&W::SearchBooks, "SearchBooks", "S&earch", Qt::CTRL | Qt::Key_E, nullptr),
            ui::title(&W::PrintMenu, "PrintMenu", "&Print"),
            ui::entry(&W::PrinterSetup, "PrinterSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S, &W::PrinterSetup_Click),
            ui::entry(&W::PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            // Books have no export.
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, nullptr, false),
            ui::title(&W::ViewMenu, "ViewMenu", "V&iew"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutBooks, "AboutBooks", "&About", {}, nullptr),
            ui::entry(&W::BookContents, "BookContents", "Contents", {}, nullptr),
        });
    attachAbout(AboutBooks, QStringLiteral("About Book Collection Manager"));
    frmHelp::attach(BookContents, this, [] { return QStringLiteral("books.html"); });
}

// ---- Load sequence -------------------------------------------------------

bool frmBooks::showCollection()
{
    // The item list and the undo history are told first, before any item of the new collection is
    // shown: undo steps of the former collection must not be applied to this file.
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // Stays false until a header has been written or read, which keeps the step buttons, Write
    // Data, Delete and Print List from acting on a file that did not open.
    loaded_ = false;
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    // No window opens on a collection that could not be created.
    const Header empty = headerToWrite(0);
    if (s.newCollection) {
        if (Status st = collection::writeHeader(s.currentPath, L, empty); !st) {
            hide();
            return screen::fail(st);
        }
    } else if (!collection::exists(s.currentPath)) {
        // A name that holds no file yet becomes an empty collection, as in every kind.
        if (Status st = collection::create(s.currentPath, L, revisionToWrite(b::revision), s.versionStamp); !st) {
            // False is returned only when the file could not be created. A collection that exists
            // but cannot be read still returns true below, with the window up and nothing loaded.
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Book Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    if (s.newCollection) {
        // The header is set before showNoItem, since clearscreen enables Previous and Next by its
        // count; the former collection's count would enable them on an empty file.
        s.header = empty;
        loaded_ = true;
        showNoItem();
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        clearscreen();
        // clearscreen has just set both buttons by the header still held from the collection
        // before, so they are turned off again after it and not ahead of it.
        cmdPrevious->setEnabled(false);
        cmdNext->setEnabled(false);
        screen::fail(st);
        return true;
    }
    s.header = h;
    // Settled before item 1 is read, so that its texts are shown in this collection's encoding.
    useEncodingOf(h, b::revision);
    loaded_ = true;
    if (h.count <= 0 || !readItem(1))
        showNoItem();
    return true;
}

// ---- Screen and buffer ---------------------------------------------------

bool frmBooks::GetScreen()
{
    // On refusal the shared record is left as it was, and writeData gives up before touching the
    // file.
    if (!watch_->storable())
        return false;
    // Built afresh from the screen: the reserved field stays zero bytes.
    // Each text whole characters to its field, as the other kinds store a box.
    const auto box = [this](int i, const Field& field) {
        return stored::fixedWidth(ui::toStored(txtBooks[static_cast<std::size_t>(i)]->text()), field.width,
                                  ui::storedEncoding());
    };
    // Replaces the shared record whole; the write that follows takes its bytes from there. A list
    // with nothing chosen is stored as -1.
    shared().books = b::record(box(0, b::Author), box(1, b::Title), box(2, b::Publisher), cmbGenre->currentIndex(),
                               cmbMedia->currentIndex(), box(3, b::Notes));
    if (isVisible())
        txtBooks[0]->setFocus();
    return true;
}

void frmBooks::UpdateScreen()
{
    // Draws from the shared state alone, so the current item number, the record and the header
    // must be set before the call.
    const SharedState& s = shared();
    ConstBytes r = s.books.span();
    txtBooks[0]->setText(screen::shownTrimmed(r, b::Author));
    txtBooks[1]->setText(screen::shownTrimmed(r, b::Title));
    txtBooks[2]->setText(screen::shownTrimmed(r, b::Publisher));
    txtBooks[3]->setText(screen::shownTrimmed(r, b::Notes));
    select(cmbGenre, getInteger(r, b::Genre));
    select(cmbMedia, getInteger(r, b::MediaType));
    lblBookCap->setText(screen::recordLabel(s.currentRecord, s.header.count, LabelForm::Plain));
    BTEnable(s.currentRecord);
    // Comes after the last box is filled, so that filling them is not taken for the user's edit.
    watch_->shown();
}

void frmBooks::clearscreen()
{
    for (QLineEdit* e : txtBooks)
        e->clear();
    cmbGenre->setCurrentIndex(-1);
    cmbMedia->setCurrentIndex(-1);
    lblBookCap->setText(QStringLiteral("New Record"));
    // This is what makes the screen a new item: newItemMode tests it, and the next Write Data
    // appends instead of overwriting. The shared record keeps its old bytes until GetScreen builds
    // it afresh.
    shared().currentRecord = -1;
    // From a new item Next goes to item 1 and Previous to the last: both lead
    // somewhere whenever there is an item.
    const bool any = shared().header.count > 0;
    cmdPrevious->setEnabled(any);
    cmdNext->setEnabled(any);
    watch_->shown();
    if (isVisible())
        txtBooks[0]->setFocus();
}

// To be called before anything that replaces or leaves the item on screen. It hands writeData to
// the edit watch as the way to save; on false the caller must stop and leave the screen as it is.
bool frmBooks::settle()
{
    return watch_->settle([this] { return writeData(); });
}

void frmBooks::BTEnable(int item)
{
    // A collection of one item has both buttons off, as item 1 is also the last.
    cmdPrevious->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

bool frmBooks::newItemMode() const
{
    return shared().currentRecord <= 0;
}

void frmBooks::showItem(int item, const BookRecord& record)
{
    // The number and the record go into the shared state before UpdateScreen, which reads them
    // there; the announcement comes last because it uses the label UpdateScreen has just set.
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.books = record;
    UpdateScreen();
    MoveAnnouncer::moved(this, lblBookCap->text());
}

bool frmBooks::readItem(int item)
{
    // Read into a local record, so a failed read leaves the shared record, the item number and the
    // screen untouched.
    BookRecord record;
    if (Status st = collection::readItem(shared().currentPath, L, item, record.span()); !st)
        return screen::fail(st);
    showItem(item, record);
    return true;
}

void frmBooks::showNoItem()
{
    clearscreen();
    // Set after clearscreen, which writes "New Record" into the same label.
    lblBookCap->setText(QStringLiteral("New File"));
}

// ---- Browsing ------------------------------------------------------------

// The item a step leads to is the one it led to when the step was asked
// for: writing a new item first must not change where Next goes.
void frmBooks::cmdPrevious_Click()
{
    const SharedState& s = shared();
    if (!loaded_ || s.header.count <= 0)
        return;
    // Taken before settle(), which can append the new item and clear the screen. With 5 items on
    // file and a new one typed, Previous goes to item 5 even if the typed one has just become item
    // 6.
    const int current = s.currentRecord;
    const int item = current > 1 && current <= s.header.count ? current - 1 : s.header.count;
    if (settle())
        readItem(item);
}

void frmBooks::cmdNext_Click()
{
    const SharedState& s = shared();
    if (!loaded_ || s.header.count <= 0)
        return;
    const int current = s.currentRecord;
    // Next does not wrap round, unlike Previous, which goes from item 1 or a new item to the last.
    // This also returns before settle(), so pending edits stay as they are.
    if (current >= s.header.count)
        return; // the last item stays
    // A new item has number -1 and leads to item 1; from item 3 the step goes to 4.
    const int item = current <= 0 ? 1 : current + 1;
    if (settle())
        readItem(item);
}

void frmBooks::cmdGoTo_Click()
{
    // Settled before the question, so the highest number offered already counts an item appended
    // here.
    if (!settle())
        return;
    if (const std::optional<int> item = screen::askGoTo(loaded_ ? shared().header.count : 0))
        readItem(*item);
}

// ---- Writing -------------------------------------------------------------

void frmBooks::cmdWriteData_Click()
{
    writeData();
}

bool frmBooks::writeData()
{
    SharedState& s = shared();
    // The blank test is for new items only. GetScreen comes last because it overwrites the shared
    // record, which should not happen for a write already refused.
    if (!loaded_ || (newItemMode() && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (!newItemMode()) {
        // The write is done inside the history's call, so that Undo has a step for it. The item
        // number is unchanged and the header is not written.
        if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord, [&s] {
                if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.books.span()); !st)
                    return screen::fail(st);
                return true;
            }))
            return false;
        // Reached only after a successful write; a failed one leaves the edits pending, so the
        // next settle() still sees them.
        watch_->shown();
        return true;
    }
    // Appended: no slot is ever reused, since nothing in this kind deletes.
    const bool wrote =
        undo_->recordNew(QStringLiteral("Write Data"), [&s](int& item, std::vector<std::uint8_t>& replaced) {
            // Works on a copy of the header. The shared one takes it over only when the append has
            // succeeded, so after a failure the count in memory is still the old one.
            Header h = headerToWrite(s.header.count);
            if (Status st = items::addItem(s.currentPath, L, s.books.span(), h, {}, false, item, &replaced); !st)
                return screen::fail(st);
            s.header = h;
            return true;
        });
    if (!wrote)
        return false;
    // Leaves the screen ready for another new item, with Previous and Next set by the new count.
    clearscreen();
    return true;
}

void frmBooks::cmdClearData_Click()
{
    if (settle())
        clearscreen();
}

void frmBooks::DeleteItem_Click()
{
    // settle() is not called: text typed but not written is replaced by the marker once the
    // deletion is confirmed.
    SharedState& s = shared();
    // A new item on screen has nothing on file to delete.
    if (!loaded_ || newItemMode())
        return;
    // No is the default button, so a stray Enter deletes nothing.
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), windowTitle(), ui::Buttons::YesNo,
                       ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    // The marker in the author, as the printout and the item list know it.
    BookRecord deleted;
    // The item is overwritten in its place with the marker and zero bytes. Deleting item 3 of 10
    // leaves the count at 10, and item 4 keeps its number.
    setText(deleted.span(), b::Author, b::deletedMarker);
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord, [&s, &deleted] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, deleted.span()); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    // The shared record and the screen change only after the file has, so a failed write goes on
    // showing the book.
    s.books = deleted;
    UpdateScreen();
}

// ---- Files and windows ---------------------------------------------------

void frmBooks::NewFile_Click()
{
    if (!settle())
        return;
    // Without a loaded collection the shared header may belong to another file, so it is not
    // written. A failed write is reported, but New File still goes on.
    if (loaded_) {
        if (Status st = collection::writeHeader(shared().currentPath, L, headerToWrite(shared().header.count)); !st)
            screen::fail(st);
    }
    hide();
    hooks::showNewCollection(this);
}

void frmBooks::ExitBooks_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showLauncher();
}

void frmBooks::closeEvent(QCloseEvent* event)
{
    // An item that could not be settled keeps the window open with its text, instead of losing it.
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

void frmBooks::PrinterSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmBooks::PrintList_Click()
{
    // The printout reads the file, so edits on screen are written first to appear in it. If that
    // appended a new item, the screen is now blank and no item is read again below.
    if (!loaded_ || !settle())
        return;
    // The list is read in a buffer of its own; afterwards the item on screen
    // is read again, as after every printout of this kind.
    if (printList(books::listKind(), this) && !newItemMode())
        readItem(shared().currentRecord);
}

// The way the attached entries bring up an item, through the link made in the constructor. A
// failed read returns false with the screen and the shared record as they were.
bool frmBooks::showStored(int item)
{
    BookRecord record;
    if (!screen::readStored(item, record.span()))
        return false;
    showItem(item, record);
    return true;
}

} // namespace zov
