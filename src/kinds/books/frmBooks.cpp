#include "kinds/books/frmBooks.h"

#include "browse/AboutText.h"
#include "browse/EditWatch.h"
#include "browse/Hooks.h"
#include "browse/ItemFile.h"
#include "browse/Numbers.h"
#include "browse/Screen.h"
#include "collection/CollectionFile.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/books/BookList.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
#include "print/IO.h"
#include "print/ListPrintout.h"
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

Header headerToWrite(std::int16_t count)
{
    return Header{count, b::revision, fixedWidth(shared().versionStamp, 8)};
}

template <std::size_t N> void fill(QComboBox* list, const std::array<std::string_view, N>& entries)
{
    for (std::string_view e : entries)
        list->addItem(ui::fromStored(e));
    list->setCurrentIndex(-1);
}

// A stored position selects its entry; one that names no entry selects nothing.
void select(QComboBox* list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

} // namespace

frmBooks::frmBooks()
{
    setObjectName(QStringLiteral("frmBooks"));
    buildScreen();
    buildMenus();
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
    auto add = [&](QPushButton*& button, const char* name, const char* caption, void (frmBooks::*handler)()) {
        button = ui::button(body, QString::fromLatin1(name), QString::fromLatin1(caption));
        buttons->addWidget(button, 1);
        connect(button, &QPushButton::clicked, this, handler);
    };
    add(cmdPrevious, "cmdPrevious", "Pre&vious", &frmBooks::cmdPrevious_Click);
    add(cmdClearData, "cmdClearData", "&Clear Data", &frmBooks::cmdClearData_Click);
    add(cmdWriteData, "cmdWriteData", "&WriteData", &frmBooks::cmdWriteData_Click);
    add(cmdGoTo, "cmdGoTo", "G&oTo", &frmBooks::cmdGoTo_Click);
    add(cmdNext, "cmdNext", "&Next", &frmBooks::cmdNext_Click);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
}

void frmBooks::buildMenus()
{
    QMenuBar* bar = menuBar();
    FileMenu = ui::menu(bar, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    ui::command(this, FileMenu, NewFile, "NewFile", "&New", Qt::Key_F1, &frmBooks::NewFile_Click);
    ui::command(this, FileMenu, OpenFile, "OpenFile", "&Open", Qt::Key_F2, &frmBooks::OpenFile_Click);
    ui::command(this, FileMenu, ExitBooks, "ExitBooks", "E&xit", Qt::CTRL | Qt::Key_F4, &frmBooks::ExitBooks_Click);
    EditMenu = ui::menu(bar, QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    ui::command(this, EditMenu, SortBooks, "SortBooks", "&Sort", Qt::CTRL | Qt::Key_O, &frmBooks::SortBooks_Click);
    ui::command(this, EditMenu, SearchBooks, "SearchBooks", "S&earch", Qt::CTRL | Qt::Key_E,
                &frmBooks::SearchBooks_Click);
    PrintMenu = ui::menu(bar, QStringLiteral("PrintMenu"), QStringLiteral("&Print"));
    ui::command(this, PrintMenu, PrinterSetup, "PrinterSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S,
                &frmBooks::PrinterSetup_Click);
    ui::command(this, PrintMenu, PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P,
                &frmBooks::PrintList_Click);
    // Books have no export.
    ui::command<frmBooks>(this, PrintMenu, ExportData, "ExportData", "&Export Data", Qt::Key_F4, nullptr);
    ExportData->setEnabled(false);
    HelpMenu = ui::menu(bar, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    ui::command(this, HelpMenu, AboutBooks, "AboutBooks", "&About", {}, &frmBooks::AboutBooks_Click);
    BookContents = ui::action(HelpMenu, QStringLiteral("BookContents"), QStringLiteral("Contents"));
    BookContents->setEnabled(false);
}

// ---- Load sequence -------------------------------------------------------

bool frmBooks::showCollection()
{
    SharedState& s = shared();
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
        if (Status st = collection::create(s.currentPath, L, b::revision, s.versionStamp); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Book Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    if (s.newCollection) {
        s.header = empty;
        loaded_ = true;
        showNoItem();
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        clearscreen();
        cmdPrevious->setEnabled(false);
        cmdNext->setEnabled(false);
        screen::fail(st);
        return true;
    }
    s.header = h;
    loaded_ = true;
    if (h.count <= 0 || !readItem(1))
        showNoItem();
    return true;
}

// ---- Screen and buffer ---------------------------------------------------

bool frmBooks::GetScreen()
{
    if (!watch_->storable())
        return false;
    // Built afresh from the screen: the reserved field stays zero bytes.
    shared().books = b::record(ui::toStored(txtBooks[0]->text()), ui::toStored(txtBooks[1]->text()),
                               ui::toStored(txtBooks[2]->text()), cmbGenre->currentIndex(), cmbMedia->currentIndex(),
                               ui::toStored(txtBooks[3]->text()));
    if (isVisible())
        txtBooks[0]->setFocus();
    return true;
}

void frmBooks::UpdateScreen()
{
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
    watch_->shown();
}

void frmBooks::clearscreen()
{
    for (QLineEdit* e : txtBooks)
        e->clear();
    cmbGenre->setCurrentIndex(-1);
    cmbMedia->setCurrentIndex(-1);
    lblBookCap->setText(QStringLiteral("New Record"));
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

bool frmBooks::settle()
{
    return watch_->settle([this] { return writeData(); });
}

void frmBooks::BTEnable(int item)
{
    cmdPrevious->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

bool frmBooks::newItemMode() const
{
    return shared().currentRecord <= 0;
}

void frmBooks::showItem(int item, const BookRecord& record)
{
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.books = record;
    UpdateScreen();
}

bool frmBooks::readItem(int item)
{
    BookRecord record;
    if (Status st = collection::readItem(shared().currentPath, L, item, record.span()); !st)
        return screen::fail(st);
    showItem(item, record);
    return true;
}

void frmBooks::showNoItem()
{
    clearscreen();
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
    if (current >= s.header.count)
        return; // the last item stays
    const int item = current <= 0 ? 1 : current + 1;
    if (settle())
        readItem(item);
}

void frmBooks::cmdGoTo_Click()
{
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
    if (!loaded_ || !GetScreen())
        return false;
    if (!newItemMode()) {
        if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.books.span()); !st)
            return screen::fail(st);
        watch_->shown();
        return true;
    }
    // Appended: no slot is ever reused, since nothing in this kind deletes.
    Header h = headerToWrite(s.header.count);
    int item = 0;
    if (Status st = items::addItem(s.currentPath, L, s.books.span(), h, {}, false, item); !st)
        return screen::fail(st);
    s.header = h;
    clearscreen();
    return true;
}

void frmBooks::cmdClearData_Click()
{
    if (settle())
        clearscreen();
}

// ---- Files and windows ---------------------------------------------------

void frmBooks::NewFile_Click()
{
    if (!settle())
        return;
    if (loaded_) {
        if (Status st = collection::writeHeader(shared().currentPath, L, headerToWrite(shared().header.count)); !st)
            screen::fail(st);
    }
    hide();
    hooks::showNewCollection();
}

void frmBooks::OpenFile_Click()
{
    if (!settle())
        return;
    hide();
    hooks::openCollection(this);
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
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

void frmBooks::SortBooks_Click()
{
    if (!loaded_ || !settle())
        return;
    hide();
    ui::bringUp(&Managers::get().bookSort());
}

void frmBooks::SearchBooks_Click()
{
    if (!loaded_ || !settle())
        return;
    hide();
    ui::bringUp(&Managers::get().bookSearch());
}

void frmBooks::PrinterSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmBooks::PrintList_Click()
{
    if (!loaded_ || !settle())
        return;
    // The list is read in a buffer of its own; afterwards the item on screen
    // is read again, as after every printout of this kind.
    if (printList(books::listKind(), this) && !newItemMode())
        readItem(shared().currentRecord);
}

void frmBooks::AboutBooks_Click()
{
    ui::messageBox(ui::fromStored(aboutText(shared().versionStamp)), QStringLiteral("About Book Collection Manager"));
}

} // namespace zov
