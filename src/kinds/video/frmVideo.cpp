// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/frmVideo.h"

#include "browse/AboutEntry.h"
#include "browse/CollectionEncoding.h"
#include "browse/ConvertEntry.h"
#include "browse/DateText.h"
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
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoSort.h"
#include "kinds/video/frmVideoTitles.h"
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
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {
namespace {

// Runs the main window of a video collection: it builds the controls, loads a file, moves between
// items and writes them back. The shared state holds the path, the header with the item count, the
// current item number and one record buffer, which GetScreen fills from the boxes and UpdateScreen
// shows in them. loaded_ tells that the header belongs to the open file, newItem_ that Write Data
// adds an item instead of replacing one. Handlers that replace the item on screen by another call
// settle first, so that edits are dealt with before the boxes change.
constexpr std::size_t L = VideoRecord::length;
namespace v = video;

// Serves both the empty header of a new collection and the header that goes with an added item, so
// either way the file gets the current version stamp, brought to 8 characters.
Header headerToWrite(std::int16_t count)
{
    return Header{count, revisionToWrite(v::revision), fixedWidth(shared().versionStamp, 8)};
}

} // namespace

frmVideo::frmVideo()
{
    setObjectName(QStringLiteral("frmVideo"));
    buildScreen();
    buildMenus();
    // What the attached features know of this window: whether a collection is loaded, and how to
    // settle edits, show a stored item and clear the boxes. The lambdas hold `this`, so they must
    // not be called once the window is gone. The attach calls take menu entries, which is why
    // buildMenus has to run before them.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { ClearData(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortRecords, [] { return &Managers::get().videoSort(); });
    attachHandOver(link, SearchRecords, [] { return &Managers::get().videoSearch(); });
    attachRecent(link, FileMenu, ExitCollection);
    itemList_ = attachItemList(link, ItemList, video::tableKind, [] {
        const video::DateStyle dates = dateStyle();
        ShowStyle style;
        style.datePattern = dates.datePattern;
        style.timePattern = dates.timePattern;
        style.currentYear = dates.currentYear;
        return style;
    });
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &video::importKind);
    attachConvert(link, ConvertUnicode, video::tableKind, video::revision, video::importKind.name);
    attachPreview(
        link, PrintPreview, [] { return video::listKind(dateStyle()); }, ListCount::FromWindow);
    // The titles window must exist before the edit watch is made, which covers its boxes too.
    // ClearData, GetScreen and UpdateScreen also reach into it, so none of them may run earlier
    // than this.
    titles_ = std::make_unique<frmVideoTitles>(*this);
    watch_ = new screen::EditWatch(this, {titles_.get()});
    new ui::WindowKeys(this, cmdUpdate);
    setWindowTitle(QStringLiteral("Video Tape Collection Manager"));
    screen::fixSize(this);
}

// Defined here, where frmVideoTitles is a complete type, as destroying titles_ requires.
frmVideo::~frmVideo() = default;

void frmVideo::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("VideoScreen"));
    ui::useSystemFont(body);

    auto* outer = new QVBoxLayout(body);
    lblIndex = ui::label(body, QStringLiteral("lblIndex"), QString());
    outer->addWidget(lblIndex);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    int row = 0;
    // Puts the caption in column 0 and the box in column 1 of the same row. Only the second
    // statement advances `row`, so the two must stay in this order.
    auto place = [&](QWidget* box, const char* labelName, const char* caption) {
        grid->addWidget(ui::label(body, QString::fromLatin1(labelName), QString::fromLatin1(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    };
    // Sets the member through the reference. The calls that limit a box, such as ui::fieldBox,
    // must therefore come after the `box` call that creates it.
    auto box = [&](QLineEdit*& edit, const char* name, const char* labelName, const char* caption) {
        edit = ui::lineEdit(body, QString::fromLatin1(name));
        edit->setMinimumWidth(380);
        place(edit, labelName, caption);
    };
    box(txtVidTitle, "txtVidTitle", "lblVidTitle", "&Label Text:");
    box(txtPurPrice, "txtPurPrice", "lblPurPrice", "&Purchase Price:");
    box(txtCurrPrice, "txtCurrPrice", "lblCurrPrice", "&Current Price:");
    ui::fieldBox(txtVidTitle, v::LabelText.width);
    ui::currencyBox(txtPurPrice);
    ui::currencyBox(txtCurrPrice);
    cmbMediaType = ui::comboBox(body, QStringLiteral("cmbMediaType"));
    // The entries go in by the order of mediaTypes, because GetScreen stores the index of the
    // chosen entry as the media number.
    for (std::string_view m : v::mediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    place(cmbMediaType, "lblMediaType", "&Media Type:");
    box(txtPublisher, "txtPublisher", "lblPublisher", "&Publisher:");
    box(txtAquireDate, "txtAquireDate", "lblAquireDate", "A&quisition Date:");
    box(txtNotes, "txtNotes", "lblNotes", "&Notes:");
    ui::fieldBox(txtPublisher, v::Publisher.width);
    ui::fieldBox(txtNotes, v::Notes.width);
    chkCommercial = ui::checkBox(body, QStringLiteral("chkCommercial"), QStringLiteral("C&ommercially Recorded"));
    grid->addWidget(chkCommercial, row++, 1);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    QFont plain = font();
    plain.setPointSizeF(8.25);
    plain.setBold(false);
    using W = frmVideo;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrev, "cmdPrev", "Pre&vious Item", &W::cmdPrev_Click, false},
                              {&W::cmdClear, "cmdClear", "Cle&ar Data", &W::cmdClear_Click},
                              {&W::cmdUpdate, "cmdUpdate", "&Write Data", &W::cmdUpdate_Click},
                              {&W::Command1, "Command1", "&GoTo", &W::Command1_Click},
                              {&W::cmdDelete, "cmdDelete", "&Delete Item", &W::cmdDelete_Click},
                              {&W::cmdNext, "cmdNext", "&Next Item", &W::cmdNext_Click, false},
                          },
                          &plain);
}

void frmVideo::buildMenus()
{
    using W = frmVideo;
    // An entry with nullptr gets its action elsewhere: from an attach call in the constructor or
    // from one of the two calls below this table.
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
            ui::entry(&W::SearchRecords, "SearchRecords", "S&earch Records", Qt::CTRL | Qt::Key_E, nullptr),
            ui::title(&W::PrintMenu, "PrintMenu", "P&rint"),
            ui::entry(&W::PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            ui::entry(&W::SetupPrinter, "SetupPrinter", "&Setup Printer", Qt::CTRL | Qt::Key_S, &W::SetupPrinter_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            ui::title(&W::ViewMenu, "ViewMenu", "V&iew"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutVideos, "AboutVideos", "&About", {}, nullptr),
            ui::entry(&W::VideoContents, "VideoContents", "&Contents", {}, nullptr),
        });
    attachAbout(AboutVideos, QStringLiteral("About Video Collection Manager"));
    frmHelp::attach(VideoContents, this, [] { return QStringLiteral("video.html"); });
}

// Asked for anew at each use instead of being kept in a member. GetScreen reads the date box and
// UpdateScreen fills it by the patterns given here.
video::DateStyle frmVideo::dateStyle()
{
    const QLocale locale = QLocale::system();
    return {locale.dateFormat(QLocale::ShortFormat).toStdString(),
            locale.timeFormat(QLocale::ShortFormat).toStdString(), ui::today().year()};
}

// ---- Load sequence -------------------------------------------------------

bool frmVideo::showCollection()
{
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // Cleared at the start and set again only when a header has been made or read. After a failed
    // read s.header may still be that of the collection shown before, and this flag keeps the
    // handlers from working with it.
    loaded_ = false;
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);
    // No window opens on a collection that could not be created.
    const Header empty = headerToWrite(0);
    // Three cases: a collection flagged as new gets an empty header, a path without a file gets a
    // new file, and an existing file is read further down. `created` is false when the flag is
    // set, so the first two exclude each other.
    const bool created = !s.newCollection && !collection::exists(s.currentPath);
    if (s.newCollection) {
        if (Status st = collection::writeHeader(s.currentPath, L, empty); !st) {
            hide();
            return screen::fail(st);
        }
    } else if (created) {
        if (Status st = collection::create(s.currentPath, L, revisionToWrite(v::revision), s.versionStamp); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Video Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    s.currentRecord = 0;
    if (s.newCollection || created) {
        // With a count of 0, walk returns at once until Write Data has added the first item.
        s.header = empty;
        loaded_ = true;
        ClearData();
        // ClearData leaves the media type alone and sets the label to New Record, so both are set
        // after it.
        if (created) {
            cmbMediaType->setCurrentIndex(0);
            lblIndex->setText(QStringLiteral("New File"));
        }
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        ClearData();
        // The window stays open, but loaded_ is still false: browsing and Write Data do nothing
        // until a collection is loaded.
        screen::fail(st);
        return true;
    }
    s.header = h;
    // Comes before showFirstItem, which turns stored bytes into the text of the boxes.
    useEncodingOf(h, v::revision);
    loaded_ = true;
    showFirstItem();
    return true;
}

// Walks forward from 0 without wrapping to the first item that is not deleted: with items 1 and 2
// deleted, item 3 is shown. When there is none, as with a count of 0, the screen is left blank for
// a new item.
void frmVideo::showFirstItem()
{
    SharedState& s = shared();
    int found = 0;
    VideoRecord first;
    if (Status st = items::walkToLive(s.currentPath, L, s.header.count, 0, {items::Direction::Forward, false},
                                      v::isDeleted, found, first.span());
        !st) {
        screen::fail(st);
    }
    if (found > 0) {
        showItem(found, first);
        return;
    }
    // No item to show: the screen is blank for the first one.
    s.currentRecord = 0;
    ClearData();
    // Must follow ClearData, which writes its own text into this label.
    lblIndex->setText(QStringLiteral("New File"));
}

// ---- Screen and buffer ---------------------------------------------------

std::optional<std::int64_t> frmVideo::price(const QLineEdit* box, const char* name) const
{
    // No value comes back for an amount too large for the field. The message is given here, where
    // the name and the typed text are at hand, so GetScreen only has to stop.
    const std::optional<std::int64_t> amount = leadingCurrency(ui::toStored(box->text()));
    if (!amount) {
        ui::messageBox(QStringLiteral("The %1 \"%2\" is too large to be stored. Nothing was written.")
                           .arg(QString::fromLatin1(name), box->text()));
    }
    return amount;
}

// Checks and converts everything that can be refused before the first store: the texts, the two
// prices, then the date. A refused screen thus leaves the shared record as it was, and the caller
// writes nothing.
bool frmVideo::GetScreen()
{
    if (!watch_->storable())
        return false;
    const std::optional<std::int64_t> purchase = price(txtPurPrice, "Purchase Price");
    if (!purchase)
        return false;
    const std::optional<std::int64_t> current = price(txtCurrPrice, "Current Price");
    if (!current)
        return false;
    // An empty date becomes 1/1/80 in the box itself, so the user sees what is stored. It is then
    // read like a typed date; day and month are both 1, so it does not matter which of them the
    // system's pattern puts first.
    if (txtAquireDate->text().isEmpty())
        txtAquireDate->setText(QStringLiteral("1/1/80"));
    const video::DateStyle style = dateStyle();
    const std::optional<double> date =
        dates::readDate(ui::toStored(txtAquireDate->text()), style.datePattern, style.currentYear);
    if (!date) {
        ui::messageBox(QStringLiteral("The Aquisition Date \"%1\" is not a date. Nothing was written.")
                           .arg(txtAquireDate->text()));
        return false;
    }
    Bytes r = shared().video.span();
    screen::store(r, v::LabelText, txtVidTitle);
    setInteger(r, v::Commercial, chkCommercial->isChecked() ? 1 : 0);
    // The titles come from the boxes of the titles window, which hold them while it is hidden too.
    for (int i = 0; i < v::movieCount; ++i)
        screen::store(r, v::movie(i), titles_->txtMovieTitle[static_cast<std::size_t>(i)]);
    screen::store(r, v::Publisher, txtPublisher);
    // With no entry chosen the index is -1 and is stored as such; UpdateScreen turns it back into
    // no choice.
    setInteger(r, v::MediaType, static_cast<std::int16_t>(cmbMediaType->currentIndex()));
    setCurrency(r, v::PurchasePrice, *purchase);
    setCurrency(r, v::CurrentPrice, *current);
    setDouble(r, v::AquisitionDate, *date);
    screen::store(r, v::Notes, txtNotes);
    return true;
}

// Fills the boxes from the shared record. The caller must have set both s.video and
// s.currentRecord, because the item label and the Previous and Next buttons go by the number.
void frmVideo::UpdateScreen()
{
    const SharedState& s = shared();
    ConstBytes r = s.video.span();
    // A deleted item is never shown.
    if (v::isDeleted(r))
        return;
    txtVidTitle->setText(screen::shownTrimmed(r, v::LabelText));
    txtPublisher->setText(screen::shownTrimmed(r, v::Publisher));
    for (int i = 0; i < v::movieCount; ++i)
        titles_->txtMovieTitle[static_cast<std::size_t>(i)]->setText(screen::shownTrimmed(r, v::movie(i)));
    txtNotes->setText(screen::shownTrimmed(r, v::Notes));
    txtPurPrice->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, v::PurchasePrice))));
    txtCurrPrice->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, v::CurrentPrice))));
    txtAquireDate->setText(ui::fromStored(v::dateText(r, dateStyle())));
    const int media = getInteger(r, v::MediaType);
    // A stored number outside the list selects nothing: with the eight media types 0 to 7 are
    // valid, and 8 or -2 gives -1.
    cmbMediaType->setCurrentIndex(media >= 0 && media < cmbMediaType->count() ? media : -1);
    chkCommercial->setChecked(getInteger(r, v::Commercial) != 0);
    lblIndex->setText(screen::recordLabel(s.currentRecord, s.header.count, LabelForm::Plain));
    BTEnable(s.currentRecord);
    // Called last, so that the boxes as just filled count as unedited. Any earlier, and filling
    // the rest would look like typing to settle.
    watch_->shown();
}

// Blanks the boxes for a new item. The media type keeps its choice, so several items of one medium
// can be entered in a row, and the shared record is not touched.
void frmVideo::ClearData()
{
    for (QLineEdit* e : {txtVidTitle, txtPurPrice, txtCurrPrice, txtPublisher, txtNotes, txtAquireDate})
        e->clear();
    for (QLineEdit* e : titles_->txtMovieTitle)
        e->clear();
    chkCommercial->setChecked(false);
    lblIndex->setText(QStringLiteral("New Record"));
    newItem_ = true; // the item number shown last is kept: Previous and Next go on from it
    watch_->shown();
    // The screen can be cleared while the window is hidden; the focus is then left where it is.
    if (isVisible())
        txtVidTitle->setFocus();
}

// Hands writeData to the edit watch as the way to save. On false the callers here stop before
// changing anything, so a refused write keeps the user's input on the screen.
bool frmVideo::settle()
{
    return watch_->settle([this] { return writeData(); });
}

// Goes by the number alone. With 5 items, item 1 disables Previous and item 5 disables Next; with
// a single item both are off. Deleted neighbours are not considered: on item 2 with item 1
// deleted, Previous stays enabled and walk wraps round to the end.
void frmVideo::BTEnable(int item)
{
    cmdPrev->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

// Makes a record the current item. The number and the copy of the record must be in the shared
// state before UpdateScreen, which reads both. Clearing newItem_ makes the next Write Data replace
// this item.
void frmVideo::showItem(int item, const VideoRecord& record)
{
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.video = record;
    newItem_ = false;
    UpdateScreen();
    // The label holds the new item's text only after UpdateScreen, so the move is announced last.
    MoveAnnouncer::moved(this, lblIndex->text());
}

// ---- Browsing ------------------------------------------------------------

void frmVideo::walk(items::Direction direction)
{
    const SharedState& s = shared();
    if (!loaded_ || s.header.count <= 0)
        return;
    // Read into a local record, so that a failed walk, or one that finds nothing, leaves the
    // shared record and the screen alone.
    int found = 0;
    VideoRecord record;
    // Both ways wrap; a whole turn over deleted items changes nothing.
    if (Status st = items::walkToLive(s.currentPath, L, s.header.count, s.currentRecord, {direction, true},
                                      v::isDeleted, found, record.span());
        !st) {
        screen::fail(st);
        return;
    }
    if (found > 0)
        showItem(found, record);
}

// Edits are settled before the walk, which overwrites the boxes. Settling may add an item, and the
// walk then already works with the new count.
void frmVideo::cmdPrev_Click()
{
    if (!settle())
        return;
    walk(items::Direction::Backward);
}

void frmVideo::cmdNext_Click()
{
    if (!settle())
        return;
    walk(items::Direction::Forward);
}

void frmVideo::Command1_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    // Without a loaded collection the header may belong to another one, so 0 is passed in place of
    // its count.
    const std::optional<int> item = screen::askGoTo(loaded_ ? s.header.count : 0);
    if (!item)
        return;
    VideoRecord record;
    if (Status st = collection::readItem(s.currentPath, L, *item, record.span()); !st) {
        screen::fail(st);
        return;
    }
    // A deleted item is not gone to.
    if (!v::isDeleted(record.span()))
        showItem(*item, record);
}

// ---- Writing -------------------------------------------------------------

void frmVideo::cmdUpdate_Click()
{
    writeData();
}

// Stores the screen and returns true only when the item has been written. An existing item is
// replaced in place; a new one is appended or put into a deleted slot. GetScreen is the last test
// because it is the one that changes the shared record.
bool frmVideo::writeData()
{
    SharedState& s = shared();
    if (!loaded_ || (newItem_ && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (!newItem_) {
        // The write is passed as a callback and reports its own failure, so nothing more is said
        // when record returns false.
        if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord, [&s] {
                if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.video.span()); !st)
                    return screen::fail(st);
                return true;
            }))
            return false;
        watch_->shown();
        return true;
    }
    // addItem gets a copy of the header. s.header is replaced only after success, so a failed
    // write does not change the count the window works with.
    Header h = headerToWrite(s.header.count);
    const bool wrote = undo_->recordNew(QStringLiteral("Write Data"), [&s, &h](int& item,
                                                                               std::vector<std::uint8_t>& replaced) {
        if (Status st = items::addItem(s.currentPath, L, s.video.span(), h, v::isDeleted, false, item, &replaced); !st)
            return screen::fail(st);
        return true;
    });
    if (!wrote)
        return false;
    // The count tells the two cases apart: with 5 items, an appended one makes h.count 6, while a
    // filled slot leaves it at 5.
    if (h.count == s.header.count) {
        watch_->shown(); // a deleted slot was filled: the screen keeps the item, still a new one
        return true;
    }
    // Set before BTEnable, which compares with the count: if item 5 of 5 was the last one shown,
    // Next becomes enabled as soon as there are 6.
    s.header = h;
    ClearData();
    BTEnable(s.currentRecord);
    return true;
}

// Overwrites the record with the deletion marker instead of removing it, so the count and the
// numbers of the other items stay the same. Edits are not settled first, as they belong to the
// item being deleted.
void frmVideo::cmdDelete_Click()
{
    SharedState& s = shared();
    if (!loaded_ || newItem_ || s.header.count <= 0)
        return;
    // No is the default button, so confirming without a choice deletes nothing.
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - Music Manager"),
                       ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord, [&s] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, v::deletedRecord().span()); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    // Also sets newItem_, so Write Data after a delete adds an item and does not overwrite the
    // current number directly.
    ClearData();
}

void frmVideo::cmdClear_Click()
{
    if (!settle())
        return;
    ClearData();
}

// ---- Files and windows ---------------------------------------------------

void frmVideo::NewFile_Click()
{
    if (!settle())
        return;
    // The header is written only for a loaded collection, since otherwise it need not belong to
    // the file at the current path. A failure is reported but does not keep the window from moving
    // on.
    if (loaded_) {
        if (Status st = collection::writeHeader(shared().currentPath, L, shared().header); !st)
            screen::fail(st);
    }
    hide();
    hooks::showNewCollection(this);
}

void frmVideo::ExitCollection_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showLauncher();
}

// Ignoring the event keeps the window open when the edits could not be settled. Once accepted, the
// close itself takes the window away, so unlike in ExitCollection_Click there is no hide.
void frmVideo::closeEvent(QCloseEvent* event)
{
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

// Nothing is settled here: the titles belong to the same item, and its edits stay in the boxes of
// both windows.
void frmVideo::EditTitles_Click()
{
    hide();
    ui::bringUp(titles_.get());
    titles_->txtMovieTitle[0]->setFocus();
}

void frmVideo::PrintList_Click()
{
    // Edits are settled before shared().header.count is read below, because settling can add an
    // item.
    if (!loaded_ || !settle())
        return;
    // The list is read in a buffer of its own; afterwards the window stands on
    // the first item, as after every printout of this kind.
    if (printList(video::listKind(dateStyle()), this, shared().header.count))
        showFirstItem();
}

void frmVideo::SetupPrinter_Click()
{
    IO::get().PrinterSetup();
}

void frmVideo::ExportData_Click()
{
    SharedState& s = shared();
    // The order of the tests matters: newItem_ comes after exportData, so the export runs in
    // either case. For a new item there is no stored record to show again, and the handler ends
    // there.
    if (!loaded_ || !settle() || !exportData(video::exportKind(), s.header.count) || newItem_)
        return;
    VideoRecord record;
    if (Status st = collection::readItem(s.currentPath, L, s.currentRecord, record.span()); !st) {
        screen::fail(st);
        return;
    }
    // Puts the current item back into the shared record and the boxes, from a fresh read of the
    // file.
    showItem(s.currentRecord, record);
}

// The way other features bring an item onto this window through the link. On false the screen and
// the shared record are unchanged, because the record is read into a local one first.
bool frmVideo::showStored(int item)
{
    VideoRecord record;
    if (!screen::readStored(item, record.span()))
        return false;
    showItem(item, record);
    return true;
}

} // namespace zov
