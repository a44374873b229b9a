// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmMusic.h"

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
#include "kinds/music/LoansStatus.h"
#include "kinds/music/MediaTypeIni.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/frmLoans.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/music/frmSongEdit.h"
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
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstdio>

namespace zov {
namespace {

// Runs the music window by moving an album between the collection file, the shared record buffer
// and the boxes on screen. GetItem() fills the buffer and UpdateScreen() shows it; on the way back
// GetScreen() fills the buffer, and PutItem() or an added item takes it to the file. The shared
// currentRecord tells which item is meant, and 0 or less means a new one. showCollection() opens a
// file and sets loaded_, without which nothing is written from the boxes. Browsing and closing
// call settle() first, which deals with unsaved edits and can refuse the move.
constexpr std::size_t L = MusicRecord::length;
const QString managerTitle = QStringLiteral("ZOV - Music Manager");

using screen::shownTrimmed;

// Copies the shared header, so the item count known in memory goes out with it. Only the revision
// and the stamp, brought to a width of 8, are renewed.
Header headerToWrite()
{
    Header h = shared().header;
    h.revision = revisionToWrite(music::revision);
    h.stamp = fixedWidth(shared().versionStamp, 8);
    return h;
}

} // namespace

frmMusic::frmMusic()
{
    setObjectName(QStringLiteral("frmMusic"));
    buildScreen();
    buildMenus();
    // Filled after buildMenus(), which creates the entries, and before the attach calls below,
    // which take both the link and those entries.
    link_ = {this, [this] { return loaded_; }, [this] { return settle(); },
             [this](int item) { return showStored(item); }, [this] { ClearData(); }};
    undo_ = attachUndo(link_, L, EditMenu, Undo, Redo);
    attachOpen(link_, OpenFile);
    // Without a collection (an old file was refused) there is nothing to sort.
    attachHandOver(link_, SortRecords, [] { return &Managers::get().musicSort(); });
    attachHandOver(link_, SearchRecords, [] { return &Managers::get().musicSearch(); });
    attachRecent(link_, FileMenu, ExitCollection);
    itemList_ = attachItemList(link_, ItemList, music::tableKind, [this] {
        // The media types the window offers, the INI file's among them.
        ShowStyle style;
        for (int i = 0; i < cmbMediaType->count(); ++i)
            style.entries.push_back(ui::toStored(cmbMediaType->itemText(i)));
        return style;
    });
    attachSummary(link_, Summary, *itemList_);
    attachImport(
        link_, ImportData, &music::importKind,
        [this] {
            ShowStyle style;
            style.entries = mediaTypes();
            return style;
        },
        [this](int item) { stepTo(item); });
    attachConvert(link_, ConvertUnicode, music::tableKind, music::revision, music::importKind.name);
    // The list kind is made on request, so it includes the media types that ReadIni() adds after
    // this constructor has run.
    attachPreview(
        link_, PrintPreview, [this] { return music::listKind(mediaTypes()); }, ListCount::FromFile);
    page1_ = std::make_unique<frmSongEdit>(*this, 1);
    page2_ = std::make_unique<frmSongEdit>(*this, 2);
    // The pages' album box follows the two boxes it shows, so that it never
    // differs from them once the item on screen counts as shown.
    for (QLineEdit* e : {txtArtist, txtAlbum})
        connect(e, &QLineEdit::textChanged, this, [this] {
            for (frmSongEdit* page : {page1_.get(), page2_.get()})
                page->showAlbum(page->lblIndex->text(), txtArtist->text(), txtAlbum->text());
        });
    new ui::WindowKeys(this, cmdWriteData);
    setWindowTitle(QStringLiteral("Music Collection Manager ()"));
    // The loans window is a child widget and is deleted with this one. It gets the path through a
    // callback because the same window serves each collection opened later.
    loans_ = new frmLoans(
        this, [] { return shared().currentPath; }, [this](int item) { showListed(item); });
    lblLoans = ui::liveLabel(this, QStringLiteral("lblLoans"));
    statusBar()->addWidget(lblLoans, 1);
    statusBar()->setSizeGripEnabled(false);
    loansStatus_ = new LoansStatus(lblLoans, [] { return shared().currentPath; });
    screen::fixSize(this);
    // The pages show the mark too while the album on them differs from what was shown.
    watch_ = new screen::EditWatch(this, {page1_.get(), page2_.get()}, screen::EditWatch::Mark::WindowAndEditors);
}

frmMusic::~frmMusic() = default;

void frmMusic::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("MusicScreen"));

    auto* outer = new QVBoxLayout(body);
    lblIndex = ui::label(body, QStringLiteral("lblIndex"), QString());
    QFont bold = lblIndex->font();
    bold.setBold(true);
    lblIndex->setFont(bold);
    outer->addWidget(lblIndex);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    buildFields(body, grid);
    namespace m = music;
    // Copies the box pointers, so it has to come after buildFields(), which creates the boxes.
    // Each box is then set up with the width of the field it is stored in.
    const std::pair<QLineEdit*, const Field&> texts[] = {
        {txtArtist, m::Artist},     {txtAlbum, m::AlbumTitle},          {txtRecordCo, m::RecordCompany},
        {txtBarCode, m::BarCode},   {txtAquireDate, m::AquisitionDate}, {txtNotes, m::Notes},
        {txtBorrower, m::Borrower}, {txtDateLoaned, m::LoanedOn},       {txtDueDate, m::DueBackOn},
    };
    for (const auto& [edit, field] : texts)
        ui::fieldBox(edit, static_cast<int>(field.width));
    // The two prices are stored as currency values, not as text of a fixed width, so they are not
    // in the table above.
    ui::currencyBox(txtAquireCost);
    ui::currencyBox(txtCurrCost);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmMusic;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrevious, "cmdPrevious", "&Previous Item", &W::cmdPrevious_Click, false},
                              {&W::cmdDelete, "cmdDelete", "&Delete Item", &W::cmdDelete_Click},
                              {&W::cmdWriteData, "cmdWriteData", "&Write Data", &W::cmdWriteData_Click},
                              {&W::cmdGoTo, "cmdGoTo", "Go&To", &W::cmdGoTo_Click},
                              {&W::cmdClearData, "cmdClearData", "&Clear Data", &W::cmdClearData_Click},
                              {&W::cmdNext, "cmdNext", "&Next Item", &W::cmdNext_Click, false},
                          });

    setTabOrder(txtArtist, txtAlbum);
}

void frmMusic::buildMenus()
{
    using W = frmMusic;
    // An entry with a null handler gets its action from an attach call, either in the constructor
    // or below. A new entry needs one or the other, or choosing it does nothing.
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
            ui::entry(&W::EditSongs, "EditSongs", "&Songs", Qt::Key_F3, &W::EditSongs_Click),
            ui::entry(&W::SortRecords, "SortRecords", "S&ort Records", Qt::CTRL | Qt::Key_O, nullptr),
            ui::entry(&W::SearchRecords, "SearchRecords", "S&earch Records", Qt::CTRL | Qt::Key_E, nullptr),
            ui::title(&W::PrintMenu, "PrintMenu", "P&rint"),
            ui::entry(&W::PrintList, "PrintList", "&Print List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            ui::entry(&W::PrintSetup, "PrintSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S, &W::PrintSetup_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            ui::title(&W::ViewMenu, "ViewMenu", "&View"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::entry(&W::Loans, "Loans", "&Loans", {}, &W::Loans_Click),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutMusic, "AboutMusic", "&About", {}, nullptr),
            ui::entry(&W::MusicContents, "MusicContents", "Contents", {}, nullptr),
        });
    attachAbout(AboutMusic, QStringLiteral("About Music Collection Manager"));
    frmHelp::attach(MusicContents, this, [] { return QStringLiteral("music.html"); });
}

frmSongEdit& frmMusic::songPage(int page)
{
    // Any number other than 2 gives the first page.
    return page == 2 ? *page2_ : *page1_;
}

// ---- Load sequence -------------------------------------------------------

bool frmMusic::loadHeader()
{
    SharedState& s = shared();
    // Read into a local header, so a failed read leaves the shared one as it was.
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st)
        return screen::fail(st);
    s.header = h;
    useEncodingOf(h, music::revision);
    // Revision 4 is refused and 5 is accepted. By now the shared header and the encoding already
    // follow the refused file; loaded_, still false, is what keeps it from being written.
    if (h.revision <= 4) {
        ui::messageBox(QStringLiteral("Old File Type Incompatible. Contact us for upgrades."));
        return false;
    }
    return true;
}

// False means that a collection could not be created, and the window is then hidden. A file that
// is refused or cannot be read still gives true: the window is open, but with nothing of that file
// in it.
bool frmMusic::showCollection()
{
    // The item list, the loans window, the status line and the undo history still belong to the
    // previous collection, so they are reset before anything below can return early.
    itemList_->follow();
    loans_->follow();
    loansStatus_->forget();
    undo_->restart();
    SharedState& s = shared();
    ReadIni();
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    // Stays false until the new header is written or the existing one accepted, so an early return
    // in between leaves writing barred.
    loaded_ = false;
    if (s.newCollection) {
        // No window opens on a collection that could not be created.
        const Header empty{0, revisionToWrite(music::revision), fixedWidth(s.versionStamp, 8)};
        if (Status st = collection::writeHeader(s.currentPath, L, empty); !st) {
            hide();
            return screen::fail(st);
        }
        // Set only once the file has taken the header, so that memory and file agree on a count of
        // 0.
        s.header = empty;
    } else if (!collection::exists(s.currentPath)) {
        // A file that is missing though not announced as new is created empty, then read below
        // like any existing one.
        if (Status st = collection::create(s.currentPath, L, revisionToWrite(music::revision), s.versionStamp); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(QStringLiteral("Music Collection Manager ("), s.currentPath));
    hooks::hideLauncher();
    // Shown before ClearData(), which puts the focus in the artist box only when the window is
    // visible.
    ui::bringUp(this);
    if (s.newCollection) {
        loaded_ = true;
        loansStatus_->follow();
        ClearData();
        return true;
    }
    // A file refused shows nothing of the collection shown before.
    ClearData();
    if (!loadHeader())
        return true;
    loaded_ = true;
    loansStatus_->follow();
    // ClearData() has left currentRecord at -1, so in an empty collection the first Write Data
    // adds an item.
    if (s.header.count <= 0) {
        lblIndex->setText(QStringLiteral("Record #: 0"));
        return true;
    }
    s.currentRecord = 1;
    if (!GetItem(2, s.music))
        return true;
    UpdateScreen();
    cmdNext->setEnabled(true);
    return true;
}

void frmMusic::ReadIni()
{
    const std::string path = music::mediaIniName;
    const music::MediaIni ini = music::readMediaIni(path);
    // The list keeps what it holds, including entries from an earlier reading.
    if (ini.state == music::MediaIni::State::Missing)
        return;
    if (ini.state == music::MediaIni::State::Corrupt) {
        ui::messageBox(QStringLiteral("ERROR! INI File corrupt!"));
        // With the damaged file gone, the next collection opened finds it missing and no message
        // appears. The list keeps its entries.
        std::remove(path.c_str());
        return;
    }
    const std::vector<std::string> list = music::mediaTypeList(ini);
    const int kept = static_cast<int>(music::iniEntriesFrom);
    // Entries from an earlier reading go first, or they would pile up with each collection opened.
    // The index stays the same because the rest move up: with 3 entries beyond the kept ones,
    // three removals at that index clear them.
    while (cmbMediaType->count() > kept)
        cmbMediaType->removeItem(kept);
    // Records store the media type as a position in this list, so the entries must go in with
    // their order unchanged.
    for (std::size_t i = music::iniEntriesFrom; i < list.size(); ++i)
        cmbMediaType->addItem(ui::fromStored(list[i]));
}

// The index in the result equals the position that a record stores as its media type.
std::vector<std::string> frmMusic::mediaTypes() const
{
    std::vector<std::string> out;
    for (int i = 0; i < cmbMediaType->count(); ++i)
        out.push_back(ui::toStored(cmbMediaType->itemText(i)));
    return out;
}

// ---- Screen and buffer ---------------------------------------------------

bool frmMusic::GetScreen()
{
    namespace m = music;
    // Whatever can refuse comes before the first store, so on false the shared record is
    // unchanged.
    if (!watch_->storable())
        return false;
    // An amount that cannot be stored gives no value. If both are too large, the message names the
    // acquisition cost.
    const std::optional<std::int64_t> cost = leadingCurrency(ui::toStored(txtAquireCost->text()));
    const std::optional<std::int64_t> price = leadingCurrency(ui::toStored(txtCurrCost->text()));
    if (!cost || !price) {
        ui::messageBox(QStringLiteral("The amount \"%1\" is too large to be stored.")
                           .arg(!cost ? txtAquireCost->text() : txtCurrCost->text()));
        return false;
    }
    Bytes r = shared().music.span();
    screen::store(r, m::Artist, txtArtist->text());
    screen::store(r, m::AlbumTitle, txtAlbum->text());
    screen::store(r, m::RecordCompany, txtRecordCo->text());
    // A date the user left blank is stored blank: an invented date would be
    // taken for a real one.
    screen::store(r, m::AquisitionDate, txtAquireDate->text());
    setCurrency(r, m::AquisitionCost, *cost);
    setCurrency(r, m::CurrentPrice, *price);
    // Without a choice the index is -1 and is stored as such; UpdateScreen() takes -1 back as no
    // choice. The same holds for the genre.
    setInteger(r, m::MediaType, static_cast<std::int16_t>(cmbMediaType->currentIndex()));
    screen::store(r, m::Borrower, txtBorrower->text());
    screen::store(r, m::LoanedOn, txtDateLoaned->text());
    screen::store(r, m::DueBackOn, txtDueDate->text());
    setInteger(r, m::HasBooklet, chkHasBook->isChecked() ? 1 : 0);
    setInteger(r, m::CurrentlyLoaned, chkCurrLoaned->isChecked() ? 1 : 0);
    setInteger(r, m::BookLoaned, chkBookLoaned->isChecked() ? 1 : 0);
    screen::store(r, m::Notes, txtNotes->text());
    setInteger(r, m::Genre, static_cast<std::int16_t>(cmbGenre->currentIndex()));
    screen::store(r, m::BarCode, txtBarCode->text());
    // The song titles are typed on the two pages, not in this window, so they are collected here
    // to go out with the same record.
    GetSongs();
    txtArtist->setFocus();
    return true;
}

void frmMusic::UpdateScreen()
{
    namespace m = music;
    const SharedState& s = shared();
    ConstBytes r = s.music.span();
    txtArtist->setText(shownTrimmed(r, m::Artist));
    txtAlbum->setText(shownTrimmed(r, m::AlbumTitle));
    txtRecordCo->setText(shownTrimmed(r, m::RecordCompany));
    txtAquireDate->setText(shownTrimmed(r, m::AquisitionDate));
    txtAquireCost->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, m::AquisitionCost))));
    // Without the blank that number text puts before a price: the box takes a sign and digits only.
    txtCurrCost->setText(QString::fromStdString(trimmedCurrencyText(getCurrency(r, m::CurrentPrice))));
    // A position the list does not hold (an INI file supplied it once) keeps the entry shown.
    const int media = getInteger(r, m::MediaType);
    // With 8 entries in the list, -1 to 7 are accepted: -1 clears the choice, and 8 leaves the
    // list alone.
    if (media >= -1 && media < cmbMediaType->count())
        cmbMediaType->setCurrentIndex(media);
    chkHasBook->setChecked(getInteger(r, m::HasBooklet) != 0);
    chkCurrLoaned->setChecked(getInteger(r, m::CurrentlyLoaned) != 0);
    chkBookLoaned->setChecked(getInteger(r, m::BookLoaned) != 0);
    txtBorrower->setText(shownTrimmed(r, m::Borrower));
    txtDateLoaned->setText(shownTrimmed(r, m::LoanedOn));
    txtDueDate->setText(shownTrimmed(r, m::DueBackOn));
    loanenable();
    const QString label = screen::recordLabel(s.currentRecord, s.header.count, LabelForm::ColonOf);
    lblIndex->setText(label);
    MoveAnnouncer::moved(this, label);
    CreateSongList();
    // Filling the artist and album boxes has already updated the pages, but with their old label;
    // this gives them the label of the item now shown.
    for (frmSongEdit* page : {page1_.get(), page2_.get()})
        page->showAlbum(label, txtArtist->text(), txtAlbum->text());
    const int genre = getInteger(r, m::Genre);
    // A genre outside the list clears the choice, unlike the media type above, which then keeps
    // its entry.
    cmbGenre->setCurrentIndex(genre >= 0 && genre < cmbGenre->count() ? genre : -1);
    txtNotes->setText(shownTrimmed(r, m::Notes));
    txtBarCode->setText(shownTrimmed(r, m::BarCode));
    BTEnable(s.currentRecord);
    // Comes last, so that what was just filled in counts as the shown state and not as an edit by
    // the user.
    watch_->shown();
}

void frmMusic::ClearData()
{
    for (QLineEdit* e : {txtArtist, txtAlbum, txtRecordCo, txtBarCode, txtAquireCost, txtAquireDate, txtCurrCost,
                         txtNotes, txtBorrower, txtDateLoaned, txtDueDate})
        e->clear();
    // A new item starts with the first media type but without a genre.
    cmbMediaType->setCurrentIndex(0);
    cmbGenre->setCurrentIndex(-1);
    chkHasBook->setChecked(false);
    chkBookLoaned->setChecked(false);
    chkCurrLoaned->setChecked(false);
    lblIndex->setText(QStringLiteral("New Record"));
    // EditSongs_Click() fills the pages from the buffer, so titles left there would turn up in the
    // new item. The other fields may keep their old contents, because GetScreen() overwrites them
    // before a write.
    for (int i = 0; i < music::songCount; ++i)
        setText(shared().music.span(), music::song(i), "");
    ClearSongList();
    for (frmSongEdit* page : {page1_.get(), page2_.get()})
        page->showAlbum(QStringLiteral("New Record"), QString(), QString());
    // From here on writeData() adds an item instead of rewriting the one shown before.
    shared().currentRecord = -1;
    watch_->shown();
    if (isVisible())
        txtArtist->setFocus();
}

// Gives the watch writeData() as its way to save. On false the callers stop, so the item and its
// edits stay on screen.
bool frmMusic::settle()
{
    return watch_->settle([this] { return writeData(); });
}

void frmMusic::BTEnable(int item)
{
    // With 5 items, item 1 turns Previous off and item 5 turns Next off. With a single item both
    // are off.
    cmdPrevious->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

// Callers pass the item number plus one: for item 1 they pass 2, and 2 - 1 = 1 is the item read.
// PutItem() counts the same way.
bool frmMusic::GetItem(int fileRecord, MusicRecord& buffer)
{
    if (Status st = collection::readItem(shared().currentPath, L, fileRecord - 1, buffer.span()); !st)
        return screen::fail(st);
    return true;
}

bool frmMusic::PutItem(int fileRecord, const MusicRecord& buffer)
{
    const Header h = headerToWrite();
    if (Status st = collection::writeItem(shared().currentPath, L, fileRecord - 1, buffer.span(), &h); !st)
        return screen::fail(st);
    // The shared header changes only after the write succeeded, so it never runs ahead of the
    // file.
    shared().header = h;
    return true;
}

// ---- Song pages ----------------------------------------------------------

void frmMusic::CreateSongList()
{
    ClearSongList();
    // The first page holds songs 0 to 19 and the second 20 to 39: for i = 3 they show songs 3 and
    // 23.
    for (int i = 0; i < 20; ++i) {
        page1_->txtSongTitle[i]->setText(shownTrimmed(shared().music.span(), music::song(i)));
        page2_->txtSongTitle[i]->setText(shownTrimmed(shared().music.span(), music::song(i + 20)));
    }
}

void frmMusic::ClearSongList()
{
    page1_->clearTitles();
    page2_->clearTitles();
}

void frmMusic::GetSongs()
{
    // Must split the songs as CreateSongList() does, or titles would change places when an item is
    // written.
    for (int i = 0; i < 20; ++i) {
        screen::store(shared().music.span(), music::song(i), page1_->txtSongTitle[i]->text());
        screen::store(shared().music.span(), music::song(i + 20), page2_->txtSongTitle[i]->text());
    }
}

void frmMusic::EditSongs_Click()
{
    CreateSongList();
    for (frmSongEdit* page : {page1_.get(), page2_.get()})
        page->showAlbum(lblIndex->text(), txtArtist->text(), txtAlbum->text());
    ui::bringUp(page1_.get());
    hide();
    page1_->txtSongTitle[0]->setFocus();
}

// ---- Browsing ------------------------------------------------------------

void frmMusic::stepTo(int item)
{
    ClearSongList();
    // Set before UpdateScreen(), which takes the label and the state of the Previous and Next
    // buttons from it.
    shared().currentRecord = static_cast<std::int16_t>(item);
    if (GetItem(item + 1, shared().music))
        UpdateScreen();
}

void frmMusic::stepOverDeleted(int from, items::Walk walk)
{
    const SharedState& s = shared();
    int found = 0;
    MusicRecord candidate;
    if (Status st =
            items::walkToLive(s.currentPath, L, s.header.count, from, walk, music::isDeleted, found, candidate.span());
        !st) {
        screen::fail(st);
        return;
    }
    // With no live item in that direction found stays 0, and the item on screen remains.
    if (found > 0)
        stepTo(found);
}

void frmMusic::cmdPrevious_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    // Read after settle(), which may have added an item. A new item has no place in the file, so
    // its walk sets out from the count: with 5 items and currentRecord -1 it is given 5.
    const int count = s.header.count;
    if (!loaded_ || count <= 0)
        return;
    // One full turn at most: when every item is deleted, nothing moves.
    stepOverDeleted(s.currentRecord <= 0 ? count : s.currentRecord, {items::Direction::Backward, true});
}

void frmMusic::cmdNext_Click()
{
    if (!settle())
        return;
    const SharedState& s = shared();
    // Nothing follows a new item. settle() can also lead here, because writing a new item ends
    // with a cleared screen.
    if (s.currentRecord <= 0) {
        cmdNext->setEnabled(false);
        return;
    }
    // Never beyond the last item: when only deleted items follow, it stays.
    stepOverDeleted(s.currentRecord, {items::Direction::Forward, false});
}

void frmMusic::cmdGoTo_Click()
{
    if (!settle())
        return;
    SharedState& s = shared();
    // Without an open collection the count passed is 0. Unlike Previous and Next, this does not
    // skip deleted items.
    const std::optional<int> item = screen::askGoTo(loaded_ ? s.header.count : 0);
    if (!item)
        return;
    // Read into a local record first, so a failed read leaves the shared number and record as they
    // were.
    MusicRecord buffer;
    if (!GetItem(*item + 1, buffer))
        return;
    s.currentRecord = static_cast<std::int16_t>(*item);
    s.music = buffer;
    UpdateScreen();
}

// ---- Writing -------------------------------------------------------------

void frmMusic::cmdWriteData_Click()
{
    writeData();
}

// Adds a new item or rewrites the current one, and returns false when that did not succeed;
// settle() depends on this result. GetScreen() is tested last because it overwrites the shared
// record.
bool frmMusic::writeData()
{
    SharedState& s = shared();
    // After a refused file there is no collection to write to.
    if (!loaded_ || (s.currentRecord <= 0 && watch_->refuseBlank()) || !GetScreen())
        return false;
    if (s.currentRecord <= 0) {
        const bool wrote =
            undo_->recordNew(QStringLiteral("Write Data"), [&s](int& item, std::vector<std::uint8_t>& replaced) {
                // Works on a copy of the header, so a failed addition leaves the shared item count
                // as it was.
                Header h = headerToWrite();
                if (Status st = items::addItem(s.currentPath, L, s.music.span(), h, music::isReusableSlot, true, item,
                                               &replaced);
                    !st)
                    return screen::fail(st);
                s.header = h;
                return true;
            });
        if (!wrote)
            return false;
        // An added item makes room for the next one to be typed, while a rewritten item, below,
        // stays on screen.
        ClearData();
        return true;
    }
    if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord,
                       [this, &s] { return PutItem(s.currentRecord + 1, s.music); }))
        return false;
    // What was just written becomes the state that later edits are compared with.
    watch_->shown();
    return true;
}

void frmMusic::cmdDelete_Click()
{
    SharedState& s = shared();
    // In new-item mode there is no item to delete.
    if (!loaded_ || s.currentRecord <= 0)
        return;
    // The second button, No, is the default, so a stray Return deletes nothing.
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), managerTitle, ui::Buttons::YesNo,
                       ui::DefaultButton::Second) != ui::Answer::Yes) {
        ui::messageBox(QStringLiteral("Aborted."), managerTitle);
        return;
    }
    // The item is overwritten in place, so the count and the numbers of the other items do not
    // change. Going through the undo history lets the step be taken back.
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord,
                       [this, &s] { return PutItem(s.currentRecord + 1, music::deletedRecord()); }))
        return;
    // Read back from the file to confirm the deletion, into a local record so that the shared one
    // is not touched. A record that does not read as deleted ends the program.
    MusicRecord check;
    if (!GetItem(s.currentRecord + 1, check))
        return;
    if (!music::isDeleted(check.span())) {
        ui::messageBox(QStringLiteral("Deletion failure!"));
        endProgram();
        return;
    }
    ui::messageBox(QStringLiteral("Deleted."), managerTitle);
    // Switches to a new item, so a following Write Data does not rewrite the number just deleted.
    ClearData();
}

void frmMusic::cmdClearData_Click()
{
    if (!settle())
        return;
    ClearData();
}

// ---- Files and windows ---------------------------------------------------

void frmMusic::NewFile_Click()
{
    if (!settle())
        return;
    // An old file that was refused keeps its header as it is.
    if (loaded_) {
        // Renews the revision and stamp in the file before it is left. A failure is reported but
        // does not stop the user from going on to a new collection.
        if (Status st = collection::writeHeader(shared().currentPath, L, headerToWrite()); !st)
            screen::fail(st);
        else
            shared().header = headerToWrite();
    }
    hide();
    hooks::showNewCollection(this);
}

void frmMusic::ExitCollection_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showLauncher();
}

void frmMusic::closeEvent(QCloseEvent* event)
{
    // When the edits are not settled the close is refused, and the launcher stays away while the
    // window is open.
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

void frmMusic::PrintList_Click()
{
    // loaded_ is tested first, so without an open collection the user is not asked about edits.
    if (!loaded_ || !settle())
        return;
    if (printList(music::listKind(mediaTypes()), this))
        reshowCurrent();
}

void frmMusic::PrintSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmMusic::ExportData_Click()
{
    if (!loaded_ || !settle())
        return;
    // The count is taken after settle(), so an item it has just added is exported too.
    if (exportData(music::exportKind(), shared().header.count))
        reshowCurrent();
}

// Reads the current item from the file again and redraws it. In new-item mode there is nothing to
// read, and the boxes stay as they are.
void frmMusic::reshowCurrent()
{
    SharedState& s = shared();
    if (s.currentRecord > 0 && GetItem(s.currentRecord + 1, s.music))
        UpdateScreen();
}

void frmMusic::Loans_Click()
{
    loans_->open();
}

// Number and record change only after a successful read. It does not settle edits itself, and
// UpdateScreen() replaces whatever the boxes hold.
bool frmMusic::showStored(int item)
{
    MusicRecord buffer;
    if (!GetItem(item + 1, buffer))
        return false;
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.music = buffer;
    UpdateScreen();
    return true;
}

// Receives the row chosen in the loans window and passes it on through link_, which holds settle()
// as well as showStored().
void frmMusic::showListed(int item)
{
    link_.showChosen(item);
}

} // namespace zov
