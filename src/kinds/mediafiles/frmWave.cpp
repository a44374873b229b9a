// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/frmWave.h"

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
#include "browse/UndoCause.h"
#include "browse/UndoEntries.h"
#include "browse/UndoHistory.h"
#include "browse/frmHelp.h"
#include "browse/frmItemList.h"
#include "collection/CollectionFile.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/mediafiles/FileDetails.h"
#include "kinds/mediafiles/FolderScan.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileLoad.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"
#include "print/DataExport.h"
#include "print/IO.h"
#include "print/ListPrintout.h"
#include "print/frmRecDisp.h"
#include "ui/CommandTable.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/TextBoxes.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <tuple>

namespace zov {
namespace {

// Runs the window of one wave, MIDI, graphic or MP3 collection: it browses, edits, deletes and
// loads records and shows details of the file a record names. A record travels from disk into the
// shared buffer and on to the boxes through showItem and UpdateScreen; GetScreen takes the boxes
// back before writeData stores them. loaded_ gates work on the collection, and newItem_ tells a
// blank form from a stored item. The shared header is replaced only after a write has succeeded.
// Moves, the Load and closing call settle first, and stop when it returns false.
constexpr std::size_t L = MediaFileRecord::length;
namespace mf = mediafiles;

// Meant for the plain ASCII texts of a SubKind. Stored text goes through display instead, since
// its bytes depend on the collection's encoding.
QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes over the caller's count and makes revision and stamp anew, the stamp at a width of 8.
// Writers of items keep the result aside until the write has succeeded, so that the shared count
// never runs ahead of the disk.
Header headerToWrite(std::int16_t count)
{
    return Header{count, revisionToWrite(mf::revision), fixedWidth(shared().versionStamp, 8)};
}

// A stored text as the window shows it, without its pad blanks. Older Loads
// stored a name's bytes as the file system gave them; what the codec cannot
// show is shown as "?".
QString display(std::string_view stored, bool* hidden = nullptr)
{
    QString text = screen::shownTrimmed(stored);
    bool any = false;
    // A line feed or another control character becomes "?". hidden reports it, because the text
    // shown then no longer tells which bytes are stored, and take() must know that.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
            any = true;
        }
    }
    if (hidden)
        *hidden = any;
    return text;
}

QString display(ConstBytes record, const Field& field, bool* hidden = nullptr)
{
    return display(textView(record, field), hidden);
}

// A box into its field. A box left as shown keeps bytes that the window
// showed as "?": writing a description back must not change the file name.
// The Load's word on names and descriptions it could not store exactly.
QString inexactNames(const mf::LoadOutcome& outcome)
{
    const QString lost = QStringLiteral("characters that a collection cannot hold were stored as \"?\".");
    // One text serves a count of exactly 1, the other takes the number in place of %1: 3 names
    // begin with "3 file names could not be stored exactly: their".
    auto said = [&lost](int n, const QString& one, const QString& many) {
        return n == 1 ? one + QStringLiteral(" could not be stored exactly: its ") + lost
                      : many.arg(n) + QStringLiteral(" could not be stored exactly: their ") + lost;
    };
    // Up to three sentences, one for each count above zero, joined by blanks. With all three at
    // zero the result is empty, which the Load takes as nothing to say.
    QStringList told;
    if (outcome.inexact > 0)
        told.append(said(outcome.inexact, QStringLiteral("1 file name"), QStringLiteral("%1 file names")));
    if (outcome.inexactFolders > 0)
        told.append(
            said(outcome.inexactFolders, QStringLiteral("The folder's name"), QStringLiteral("%1 folders' names")));
    if (outcome.inexactDescriptions > 0)
        told.append(
            said(outcome.inexactDescriptions, QStringLiteral("1 description"), QStringLiteral("%1 descriptions")));
    return told.join(QLatin1Char(' '));
}

// The Load's word on the files it could not look at or could not add.
QStringList leftOutFiles(const mf::LoadOutcome& outcome)
{
    QStringList told;
    if (outcome.longFolders == 1)
        told.append(QStringLiteral("1 file was not added: its folder's name is longer than the 128 characters a "
                                   "collection can store."));
    else if (outcome.longFolders > 1)
        told.append(QStringLiteral("%1 files were not added: their folders' names are longer than the 128 characters "
                                   "a collection can store.")
                        .arg(outcome.longFolders));
    const std::vector<std::string>& unread = outcome.unreadFolders;
    // Only the first unread folder is named, the others are just counted: five of them still give
    // a single message.
    if (unread.size() == 1)
        told.append(QStringLiteral("The folder %1 could not be read: its files were not looked at.")
                        .arg(ui::fromPath(unread.front())));
    else if (unread.size() > 1)
        told.append(QStringLiteral("%1 folders could not be read, %2 among them: their files were not looked at.")
                        .arg(unread.size())
                        .arg(ui::fromPath(unread.front())));
    return told;
}

// "12,345 bytes" in the user's own way of writing numbers.
QString bytesText(double bytes)
{
    // The cast drops a fraction, so 1.9 would read "1 byte".
    const auto n = static_cast<qlonglong>(bytes);
    return QLocale::system().toString(n) + (n == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

// Only 2 and 3 have captions of their own; wave and MP3 share the one for tags.
QString contentCaption(int subKind)
{
    return subKind == 2 ? QStringLiteral("MIDI:") : subKind == 3 ? QStringLiteral("Picture:") : QStringLiteral("Tags:");
}

// For a stored item the box is compared with what display makes of the field's present bytes. If
// both agree and a character was hidden, the bytes stay: a name with a line feed, shown as "?",
// keeps its line feed instead of getting a real question mark. A new item has no earlier bytes to
// protect, so its boxes are stored without comparing.
void take(Bytes record, const Field& field, const QLineEdit* box, bool newItem)
{
    bool hidden = false;
    // The order counts: display sets hidden during the comparison, so hidden has to be tested
    // after it. Without a hidden character an unchanged box is simply stored again.
    if (!newItem && box->text() == display(record, field, &hidden) && hidden)
        return;
    screen::store(record, field, box);
}

} // namespace

frmWave::frmWave()
{
    setObjectName(QStringLiteral("frmWave"));
    // The screen and the menus come first: the calls below are handed the finished menu actions
    // and cmdWrite, which would still be unset before.
    buildScreen();
    buildMenus();
    // What the attached features may ask of this window: whether a collection is loaded, to settle
    // pending edits, to show a stored item by its number, and to empty the form. The functions
    // hold this, so they see the members as they are when called, not as they are now.
    const ManagerLink link = {this, [this] { return loaded_; }, [this] { return settle(); },
                              [this](int item) { return showStored(item); }, [this] { ClearData(); }};
    undo_ = attachUndo(link, L, EditMenu, Undo, Redo);
    attachOpen(link, OpenFile);
    attachHandOver(link, SortCollection, [] { return &Managers::get().waveSort(); });
    attachRecent(link, FileMenu, ExitCollection);
    // The list has to be attached before the summary, which is given the object behind itemList_.
    itemList_ = attachItemList(link, ItemList, mediafiles::tableKind);
    attachSummary(link, Summary, *itemList_);
    attachImport(link, ImportData, &mediafiles::importKind);
    attachConvert(link, ConvertUnicode, mediafiles::tableKind, mediafiles::revision, mediafiles::importKind.name);
    attachPreview(
        link, PrintPreview, [this] { return mf::listKind(mf::subKind(subKind_)); }, ListCount::FromWindow);
    watch_ = new screen::EditWatch(this);
    new ui::WindowKeys(this, cmdWrite);
    setWindowTitle(latin(mf::subKind(subKind_).captionStart) + QLatin1Char(')'));
    screen::fixSize(this);
}

void frmWave::buildScreen()
{
    QWidget* body = screen::managerScreen(this, QStringLiteral("WaveScreen"));

    auto* outer = new QVBoxLayout(body);
    lblRec = ui::label(body, QStringLiteral("lblRec"), QString());
    QFont bold = lblRec->font();
    bold.setBold(true);
    lblRec->setFont(bold);
    outer->addWidget(lblRec);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    int row = 0;
    // Makes one labelled row and sets the member passed by reference. row moves on with each call,
    // so the order of the three calls below is the order on the screen.
    auto box = [&](QLineEdit*& edit, const char* name, const char* labelName, const char* caption) {
        edit = ui::lineEdit(body, QString::fromLatin1(name));
        edit->setMinimumWidth(560);
        grid->addWidget(ui::label(body, QString::fromLatin1(labelName), QString::fromLatin1(caption), edit), row, 0);
        grid->addWidget(edit, row++, 1);
    };
    box(txtFileName, "txtFileName", "lblFileName", "File&Name");
    box(txtDesc, "txtDesc", "lblDesc", "&Description:");
    box(txtPath, "txtPath", "lblPath", "&Path To File:");
    // The widths (64, 128 and 128) are taken from the record's field definitions, so a box follows
    // its field when that changes.
    ui::fieldBox(txtFileName, static_cast<int>(mf::FileName.width));
    ui::fieldBox(txtDesc, static_cast<int>(mf::Description.width));
    ui::fieldBox(txtPath, static_cast<int>(mf::Path.width));

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    using W = frmWave;
    ui::buildButtonRow<W>(this, body, buttons,
                          {
                              {&W::cmdPrev, "cmdPrev", "Pre&vious Item", &W::cmdPrev_Click, false},
                              {&W::cmdClear, "cmdClear", "&Clear Data", &W::cmdClear_Click},
                              {&W::cmdWrite, "cmdWrite", "&Write Data", &W::cmdWrite_Click},
                              {&W::cmdGoto, "cmdGoto", "&GoTo", &W::cmdGoto_Click},
                              {&W::cmdDelete, "cmdDelete", "Delete &Item", &W::cmdDelete_Click},
                              {&W::cmdNext, "cmdNext", "Ne&xt Item", &W::cmdNext_Click, false},
                          });
    outer->addSpacing(6);
    // Creates fraDetails, so it must run before the next line adds that group to the layout.
    buildDetails(body);
    outer->addWidget(fraDetails);
}

void frmWave::buildDetails(QWidget* body)
{
    fraDetails = new QGroupBox(QStringLiteral("File De&tails"), body);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    auto* grid = new QGridLayout(fraDetails);
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto value = [&](QLineEdit*& edit, const char* name, const char* labelName, const QString& caption) {
        edit = ui::lineEdit(fraDetails, QString::fromLatin1(name));
        // Read from the file, not typed: shown as text on the screen's grey,
        // still to be selected and copied, and reached with Tab.
        edit->setReadOnly(true);
        edit->setFrame(false);
        QPalette ground = edit->palette();
        ground.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(ground);
        QLabel* l = ui::label(fraDetails, QString::fromLatin1(labelName), caption, edit);
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row++, 1);
        return l;
    };
    // The widest caption first: the column keeps the room it was laid out with.
    value(txtStoredSize, "txtStoredSize", "lblStoredSize", QStringLiteral("Stored size:"));
    value(txtOnDisk, "txtOnDisk", "lblOnDisk", QStringLiteral("On disk:"));
    // The only label kept of the three: showCollection changes its caption with the sub-kind.
    lblContent = value(txtContent, "txtContent", "lblContent", contentCaption(subKind_));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    // member is the address of the window's own pointer, which the loop fills. Both buttons start
    // disabled, since no file is known yet; showDetails decides about them from then on.
    for (auto [member, name, caption, handler] :
         {std::tuple{&cmdOpenFile, "cmdOpenFile", "&Open File", &frmWave::cmdOpenFile_Click},
          std::tuple{&cmdRefreshSize, "cmdRefreshSize", "Refresh &Size", &frmWave::cmdRefreshSize_Click}}) {
        *member = ui::button(fraDetails, QString::fromLatin1(name), QString::fromLatin1(caption));
        ui::padCaption(*member);
        (*member)->setEnabled(false);
        connect(*member, &QPushButton::clicked, this, handler);
        buttons->addWidget(*member);
    }
    // row is 3 after the three values above, so the buttons get the fourth row, across both
    // columns.
    grid->addLayout(buttons, row, 0, 1, 2);
}

void frmWave::buildMenus()
{
    using W = frmWave;
    // An entry with nullptr for its handler gets its work from one of the attach calls, in the
    // constructor or at the end of this method. A new entry needs either a handler here or such a
    // call.
    ui::buildMenuBar<W>(
        this, menuBar(),
        {
            ui::title(&W::FileMenu, "FileMenu", "&File"),
            ui::entry(&W::NewFile, "NewFile", "&New", Qt::Key_F1, &W::NewFile_Click),
            ui::entry(&W::OpenFile, "OpenFile", "&Open", Qt::Key_F2, nullptr),
            ui::entry(&W::ImportData, "ImportData", "&Import...", Qt::CTRL | Qt::Key_I, nullptr),
            ui::entry(&W::ConvertUnicode, "ConvertUnicode", "Convert to &Unicode...", {}, nullptr),
            ui::entry(&W::ExitCollection, "ExitCollection", "E&xit", Qt::CTRL | Qt::Key_F4, &W::ExitCollection_Click),
            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
            ui::entry(&W::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z, nullptr),
            ui::entry(&W::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, nullptr),
            ui::entry(&W::SortCollection, "SortCollection", "S&ort Collection", Qt::CTRL | Qt::Key_O, nullptr),
            ui::entry(&W::SearchCollection, "SearchCollection", "S&earch Collection", Qt::CTRL | Qt::Key_E,
                      &W::SearchCollection_Click),
            ui::title(&W::PrintMenu, "PrintMenu", "&Print"),
            ui::entry(&W::PrintList, "PrintList", "Print &List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, nullptr),
            ui::entry(&W::PrintSetup, "PrintSetup", "Printer &Setup", Qt::CTRL | Qt::Key_S, &W::PrintSetup_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            // The Load is the menu itself: clicking its title runs it.
            ui::barEntry(&W::LoadMenu, "LoadMenu", "&Load", &W::LoadMenu_Click),
            ui::title(&W::ViewMenu, "ViewMenu", "View"),
            ui::entry(&W::ItemList, "ItemList", "&Item List", Qt::CTRL | Qt::Key_L, nullptr),
            ui::entry(&W::Summary, "Summary", "&Summary", {}, nullptr),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutCollection, "AboutCollection", "&About", {}, nullptr),
            ui::entry(&W::WaveContents, "WaveContents", "&Contents", {}, nullptr),
        });
    // Each of the four kinds has its part of the page.
    attachAbout(AboutCollection, QStringLiteral("About Wav/Midi/Graphic Collection Manager"));
    // Handed over as a function because the sub-kind can change while the window lives. Sub-kind 3
    // leads to mediafiles.html#graphic; a number outside 1 to 4 would lead to the wave part.
    frmHelp::attach(WaveContents, this, [this] {
        static const char* const parts[] = {"", "wave", "midi", "graphic", "mp3"};
        return QStringLiteral("mediafiles.html#") + QLatin1String(parts[subKind_ >= 1 && subKind_ <= 4 ? subKind_ : 1]);
    });
}

// ---- Load sequence -------------------------------------------------------

bool frmWave::showCollection()
{
    itemList_->follow();
    undo_->restart();
    SharedState& s = shared();
    // The lookup turns a number that names no sub-kind into wave, so subKind_ is 1 to 4 from here
    // on.
    subKind_ = mf::subKind(s.subKind).number;
    // Stays false until a header has been read or the file is known to be missing. Meanwhile
    // settle lets callers pass and writing, deleting and the Load do nothing, so a collection that
    // could not be read is not written to from here.
    loaded_ = false;
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);
    // A new collection is made on disk at once, as in every kind: it is in
    // Recent Collections from now on. No window opens when it cannot be made.
    if (s.newCollection) {
        // An empty collection is a header with a count of 0 and no records after it.
        if (Status st = collection::writeHeader(s.currentPath, L, headerToWrite(0)); !st) {
            hide();
            return screen::fail(st);
        }
    }
    setWindowTitle(screen::collectionCaption(latin(mf::subKind(subKind_).captionStart), s.currentPath));
    lblContent->setText(contentCaption(subKind_));
    txtContent->setAccessibleName(ui::plainCaption(lblContent->text()));
    hooks::hideLauncher();
    ui::bringUp(this);
    // No file yet: the first write creates it.
    if (!collection::exists(s.currentPath)) {
        // Header and loaded_ have to be set before ClearData, which looks at both to decide about
        // Previous: with a count of 0 it stays disabled.
        s.header = headerToWrite(0);
        loaded_ = true;
        ClearData();
        return true;
    }
    Header h;
    if (Status st = collection::readHeader(s.currentPath, L, h); !st) {
        // A file that cannot be read shows nothing of the collection shown before.
        ClearData();
        screen::fail(st);
        return true;
    }
    s.header = h;
    // Has to come before the first item is shown: the header tells the encoding of the stored
    // bytes that the boxes are filled from.
    useEncodingOf(h, mf::revision);
    loaded_ = true;
    showItemOne();
    return true;
}

// Shows item 1 even when it is deleted; unlike Previous and Next it does not look for a live one.
// An empty collection or a failed read leaves the blank form.
void frmWave::showItemOne()
{
    const SharedState& s = shared();
    if (s.header.count <= 0) {
        ClearData();
        return;
    }
    MediaFileRecord first;
    if (Status st = collection::readItem(s.currentPath, L, 1, first.span()); !st) {
        screen::fail(st);
        ClearData();
        return;
    }
    showItem(1, first);
}

// ---- Screen and buffer ---------------------------------------------------

bool frmWave::GetScreen()
{
    // Tested before the shared buffer is touched, so a refusal leaves the stored item in it as it
    // was.
    if (!watch_->storable())
        return false;
    MediaFileRecord& buffer = shared().mediaFile;
    // A new item starts from nothing: it takes no size from the item shown before.
    if (newItem_)
        buffer = MediaFileRecord{};
    // A stored item is changed in place: its three texts are replaced and its file size stays,
    // since no box holds it.
    Bytes r = buffer.span();
    take(r, mf::Description, txtDesc, newItem_);
    take(r, mf::FileName, txtFileName, newItem_);
    take(r, mf::Path, txtPath, newItem_);
    return true;
}

void frmWave::UpdateScreen()
{
    const SharedState& s = shared();
    ConstBytes r = s.mediaFile.span();
    // Each box shows its text from the start.
    for (auto [box, field] : {std::pair{txtFileName, mf::FileName}, {txtDesc, mf::Description}, {txtPath, mf::Path}}) {
        box->setText(display(r, field));
        box->setCursorPosition(0);
    }
    lblRec->setText(screen::recordLabel(s.currentRecord, s.header.count, LabelForm::Colon));
    BTEnable(s.currentRecord);
    showDetails();
    // Comes after the boxes are filled: what they hold now is the state that later edits are
    // measured against. Called earlier, the filling itself would look like an edit.
    watch_->shown();
}

// Works from the shared buffer, not from the boxes, so an edit counts only once it is written. The
// result is empty when folder or name is blank or the item is deleted. A folder that ends in "/"
// gets no second one: "/" and "a.wav" give "/a.wav", "/music" and "a.wav" give "/music/a.wav".
QString frmWave::shownFile() const
{
    const ConstBytes r = shared().mediaFile.span();
    // Not display here: a "?" put in for a control character would name a different file.
    const QString folder = screen::shownTrimmed(r, mf::Path);
    const QString name = screen::shownTrimmed(r, mf::FileName);
    if (folder.isEmpty() || name.isEmpty() || mf::isDeleted(r))
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void frmWave::showDetails()
{
    // On a blank form the shared buffer may still hold the item shown before, so its file must not
    // be looked up.
    const QString file = newItem_ ? QString() : shownFile();
    const QFileInfo info(file);
    // A folder of the same name does not count as the file.
    const bool there = !file.isEmpty() && info.isFile();
    if (newItem_) {
        txtStoredSize->clear();
        txtOnDisk->clear();
    } else {
        const double stored = getDouble(shared().mediaFile.span(), mf::FileSize);
        // Anything below 1 is shown as unknown, because a record that was given no size holds 0.
        txtStoredSize->setText(stored >= 1 ? bytesText(stored) : QStringLiteral("unknown"));
        if (file.isEmpty())
            txtOnDisk->setText(QStringLiteral("The item names no file."));
        else if (!there)
            txtOnDisk->setText(QStringLiteral("The file no longer exists."));
        else
            txtOnDisk->setText(QStringLiteral("%1, changed %2")
                                   .arg(bytesText(static_cast<double>(info.size())),
                                        QLocale::system().toString(info.lastModified(), QLocale::ShortFormat)));
    }
    // The description is read from the file each time the details are shown and is not taken from
    // the record; the Description field is left alone.
    txtContent->setText(there ? QString::fromStdString(mf::describeFile(subKind_, file.toStdString())) : QString());
    for (QLineEdit* e : {txtStoredSize, txtOnDisk, txtContent})
        e->setCursorPosition(0);
    cmdOpenFile->setEnabled(there);
    // Refreshing writes to the collection and therefore needs loaded_ too; opening the file does
    // not.
    cmdRefreshSize->setEnabled(there && loaded_);
}

void frmWave::ClearData()
{
    for (QLineEdit* e : {txtFileName, txtDesc, txtPath})
        e->clear();
    lblRec->setText(QStringLiteral("Record #:None"));
    shared().currentRecord = -1;
    // Has to be set before showDetails, which would otherwise show the size and file of the item
    // left in the shared buffer. That buffer is not emptied here; GetScreen does it when the new
    // item is written.
    newItem_ = true;
    showDetails();
    // Next does nothing on a new item; Previous goes to the item before the last.
    cmdNext->setEnabled(false);
    // The count is read from the shared header, so a caller that has just added an item must store
    // the new header before it comes here.
    cmdPrev->setEnabled(loaded_ && shared().header.count > 0);
    watch_->shown();
    if (isVisible())
        txtFileName->setFocus();
}

bool frmWave::settle()
{
    // Without a collection there is nowhere to write to.
    if (!loaded_)
        return true;
    // True lets the caller go on; false means that the edits are still pending and the caller has
    // to stay on the item. writeData is handed over as the way to save them.
    return watch_->settle([this] { return writeData(); });
}

// Looks at the number only: of 10 items, item 1 disables Previous and item 10 disables Next, and a
// single item disables both. Deleted neighbours are not considered, so an enabled button may still
// find nothing to move to.
void frmWave::BTEnable(int item)
{
    cmdPrev->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

// Number, buffer and newItem_ are set before UpdateScreen, which reads all three, directly or
// through showDetails. The record is copied, so callers can pass a local one. The number is kept
// in 16 bits, so item must not exceed 32767.
void frmWave::showItem(int item, const MediaFileRecord& record)
{
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.mediaFile = record;
    newItem_ = false;
    UpdateScreen();
    // After UpdateScreen, because the label would otherwise still tell the item before.
    MoveAnnouncer::moved(this, lblRec->text());
}

// Reads the item from disk again, so whatever the boxes or the buffer held beyond that is dropped.
// Callers settle first for this reason. A blank form stays as it is.
void frmWave::reshowCurrent()
{
    const SharedState& s = shared();
    if (newItem_)
        return;
    MediaFileRecord record;
    if (Status st = collection::readItem(s.currentPath, L, s.currentRecord, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(s.currentRecord, record);
}

// ---- Browsing ------------------------------------------------------------

void frmWave::walk(int from, items::Walk how)
{
    const SharedState& s = shared();
    // found stays 0 when the walk meets no live item. The record is read into a local one, so in
    // that case, and after an error, the item shown and the shared buffer remain.
    int found = 0;
    MediaFileRecord record;
    if (Status st = items::walkToLive(s.currentPath, L, s.header.count, from, how, mf::isDeleted, found, record.span());
        !st) {
        screen::fail(st);
        return;
    }
    if (found > 0)
        showItem(found, record);
}

void frmWave::cmdPrev_Click()
{
    // A reference and not a copy: settle may write a new item and raise the count, and the walk
    // from a blank form has to start from the raised one.
    const SharedState& s = shared();
    if (!loaded_ || s.header.count <= 0 || !settle())
        return;
    // One whole turn at most: when every item is deleted, nothing moves.
    walk(newItem_ ? s.header.count : s.currentRecord, {items::Direction::Backward, true});
}

void frmWave::cmdNext_Click()
{
    // A blank form has no place in the order, its current number being -1, so there is nothing to
    // step on from.
    if (!loaded_ || newItem_) {
        cmdNext->setEnabled(false);
        return;
    }
    if (!settle())
        return;
    // Never beyond the last item: when only deleted items follow, it stays.
    walk(shared().currentRecord, {items::Direction::Forward, false});
}

void frmWave::cmdGoto_Click()
{
    // Settled before the number is asked for, so that an item added by it is already within the
    // range offered. Without a collection the range is 0.
    if (!settle())
        return;
    const SharedState& s = shared();
    const std::optional<int> item = screen::askGoTo(loaded_ ? s.header.count : 0);
    if (!item)
        return;
    MediaFileRecord record;
    if (Status st = collection::readItem(s.currentPath, L, *item, record.span()); !st) {
        screen::fail(st);
        return;
    }
    showItem(*item, record); // a deleted item is shown as such
}

// ---- Writing -------------------------------------------------------------

void frmWave::cmdWrite_Click()
{
    writeData();
}

bool frmWave::writeData()
{
    SharedState& s = shared();
    // The order matters: GetScreen overwrites the shared buffer, so it comes last, once a
    // collection is loaded and a new item has not been refused as blank.
    if (!loaded_ || (newItem_ && watch_->refuseBlank()) || !GetScreen())
        return false;
    // A local header, copied to the shared state only after success. When the write fails, the
    // shared one still matches the file.
    Header h = headerToWrite(s.header.count);
    if (!newItem_) {
        // The write runs inside the undo step, which is given its name and item number. When this
        // returns false, header and watch stay as they were, so the edits still count as pending.
        if (!undo_->record(QStringLiteral("Write Data"), s.currentRecord, [&s, &h] {
                if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.mediaFile.span(), &h); !st)
                    return screen::fail(st);
                return true;
            }))
            return false;
        s.header = h;
        showDetails(); // the item may name another file now
        watch_->shown();
        return true;
    }
    // The place of a new item is not known beforehand: addItem may take a deleted slot instead of
    // the end. It therefore hands back the item's number and the bytes it replaced, so that the
    // undo step can deal with a reused slot.
    const bool wrote =
        undo_->recordNew(QStringLiteral("Write Data"), [&s, &h](int& item, std::vector<std::uint8_t>& replaced) {
            if (Status st =
                    items::addItem(s.currentPath, L, s.mediaFile.span(), h, mf::isReusableSlot, true, item, &replaced);
                !st)
                return screen::fail(st);
            return true;
        });
    if (!wrote)
        return false;
    // Before ClearData, which needs the new count for Previous. The form is then blank for the
    // next item; the one just written is not shown.
    s.header = h;
    ClearData();
    return true;
}

void frmWave::cmdDelete_Click()
{
    SharedState& s = shared();
    // There is no settle here: edits not yet written to an item that is about to go are dropped
    // with it.
    if (!loaded_ || newItem_)
        return;
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - waves Manager"),
                       ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes) {
        ui::messageBox(QStringLiteral("Aborted."), QStringLiteral("ZOV - Wave/Mid/Graphic Manager"));
        return;
    }
    // The count stays the same. Deleting writes the marker record over the item, so the items
    // after it keep their numbers and the slot can be used again.
    const Header h = headerToWrite(s.header.count);
    if (!undo_->record(QStringLiteral("Delete"), s.currentRecord, [&s, &h] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, mf::deletedRecord().span(), &h);
                !st)
                return screen::fail(st);
            return true;
        }))
        return;
    s.header = h;
    // The item is read back from disk, and only the marker found there counts as success. If the
    // slot holds anything else, the program ends instead of working on with it.
    MediaFileRecord check;
    if (Status st = collection::readItem(s.currentPath, L, s.currentRecord, check.span()); !st) {
        screen::fail(st);
        return;
    }
    if (!mf::isDeleted(check.span())) {
        ui::messageBox(QStringLiteral("Deletion failure!"));
        endProgram();
        return;
    }
    ui::messageBox(QStringLiteral("Deleted."), QStringLiteral("ZOV - Wave/Midi/Graphic Manager"));
    ClearData();
}

void frmWave::cmdClear_Click()
{
    if (!settle())
        return;
    ClearData();
}

// ---- Load ----------------------------------------------------------------

void frmWave::LoadMenu_Click()
{
    SharedState& s = shared();
    // The Load shows item 1 when it ends.
    if (!loaded_ || !settle())
        return;
    const mf::SubKind& kind = mf::subKind(subKind_);
    cdlWaves.DialogTitle = latin(kind.loadTitle);
    // MIDI has a single pair while the other sub-kinds have two, so an index of 2 left from a wave
    // Load goes back to 1 below.
    cdlWaves.Filter = latin(mf::loadDialogFilter(kind));
    // The pair chosen for another sub-kind may be one this filter lacks.
    if (cdlWaves.FilterIndex < 1 || cdlWaves.FilterIndex > ui::CommonDialog::filterPairs(cdlWaves.Filter).size())
        cdlWaves.FilterIndex = 1;
    // Makes a cancel arrive as the CancelError caught below, which is how it is told from a folder
    // chosen.
    cdlWaves.CancelError = true;
    // The file picked only names the folder, which the dialog makes the
    // working one; after a cancel the working folder is scanned all the same,
    // with the sub-kind's own patterns and without the sub-folders the
    // cancelled dialog may have been ticked for.
    bool cancelled = false;
    try {
        cdlWaves.ShowOpenFolder();
    } catch (const ui::CancelError&) {
        cancelled = true;
    }
    mf::LoadScan scan;
    if (Status st = folderscan::workingFolder(scan.folder); !st) {
        screen::fail(st);
        return;
    }
    // After a cancel the defaults of LoadScan stand: filter 1, no sub-folders.
    if (!cancelled) {
        scan.filterIndex = cdlWaves.FilterIndex;
        scan.subFolders = cdlWaves.SubFolders;
    }
    scan.encoding = s.encoding;

    frmRecDisp& progress = progressWindow();
    mf::LoadHooks hooks;
    // Runs only once a file has been found, so a Load that finds none does not hide this window.
    hooks.firstFile = [this, &progress] {
        hide();
        progress.setCaption(QStringLiteral("Loading Data"));
        progress.clear();
        progress.show();
    };
    hooks.file = [&progress](std::string_view name) { progress.writeLine(display(name)); };
    hooks.describe = [number = kind.number](const std::string& file) { return mf::describeFile(number, file); };
    // However the Load ends, the window comes back with a control that has
    // the focus: the one that had it may have been disabled meanwhile, and the
    // hidden window lost it with the progress window shown over it.
    struct FocusBack
    {
        frmWave* window;
        // As a destructor this covers each return below, and it runs after the messages and after
        // showItemOne have had their turn with the focus. A control that has the focus and can use
        // it keeps it.
        ~FocusBack()
        {
            const QWidget* f = window->focusWidget();
            if (window->isVisible() && (!f || !f->isVisible() || !f->isEnabled()))
                window->txtFileName->setFocus(Qt::OtherFocusReason);
        }
    } focusBack{this};
    mf::LoadOutcome outcome;
    Status st;
    {
        // The braces end the cause together with the Load, so nothing done afterwards falls under
        // it.
        const undo::Cause cause("after a Load");
        st = mf::loadFolder(s.currentPath, scan, kind, s.versionStamp, hooks, outcome);
    }
    // Done before the status is looked at, so that the window is back on the screen for an error
    // message too.
    progress.hide();
    ui::bringUp(this);
    if (!st) {
        screen::fail(st);
        return;
    }
    // Carries the raised count; showItemOne below would otherwise take a collection filled just
    // now for an empty one.
    s.header = outcome.header;
    if (outcome.noFile) {
        // Nothing to load: the collection and the screen stay as they were.
        ui::messageBox(QStringLiteral("Error!"));
        return;
    }
    if (outcome.leftOut > 0) {
        ui::messageBox(ui::fromMessage("The collection \"" + s.currentPath + "\" is full: it holds " +
                                       std::to_string(maxItems) + " items, the most a collection can hold. " +
                                       std::to_string(outcome.leftOut) +
                                       (outcome.leftOut == 1 ? " file was" : " files were") + " not added."));
    }
    for (const QString& told : leftOutFiles(outcome))
        ui::messageBox(told);
    if (const QString told = inexactNames(outcome); !told.isEmpty())
        ui::messageBox(told);
    // Files left out because the collection is full or their folder is too long were new as well,
    // and have been told above. This message is for a Load that met nothing new at all.
    if (outcome.added == 0 && outcome.leftOut == 0 && outcome.longFolders == 0) {
        // The filter is named: a file the user picked may match none of its patterns.
        const QList<ui::CommonDialog::FilterPair> pairs = ui::CommonDialog::filterPairs(cdlWaves.Filter);
        // The filter's pairs count from 1 and the list from 0: filter 2 is described by pairs[1].
        const QString filter = scan.filterIndex >= 1 && scan.filterIndex <= pairs.size()
                                   ? pairs[scan.filterIndex - 1].description
                                   : QString();
        ui::messageBox(
            QStringLiteral("No new files found in %1 for the filter \"%2\".").arg(ui::fromPath(scan.folder), filter));
    }
    showItemOne();
}

// ---- Files and windows ---------------------------------------------------

void frmWave::NewFile_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showNewCollection(this);
}

void frmWave::ExitCollection_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showLauncher();
}

void frmWave::closeEvent(QCloseEvent* event)
{
    // With the event ignored the window stays open and the edits remain in the boxes; the launcher
    // appears only when the window really closes.
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

void frmWave::SearchCollection_Click()
{
    if (!loaded_ || !settle())
        return;
    hide();
    // The item is shown as stored: the search starts from it.
    reshowCurrent();
    Managers::get().waveSearch().showFor(subKind_);
}

void frmWave::PrintList_Click()
{
    if (!loaded_ || !settle())
        return;
    // The list is read in a buffer of its own; afterwards the window stands on
    // item 1, as after every printout of this kind.
    if (printList(mf::listKind(mf::subKind(subKind_)), this, shared().header.count))
        showItemOne();
}

void frmWave::PrintSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmWave::ExportData_Click()
{
    if (!loaded_ || !settle())
        return;
    // The item shown is read again and stays the current one, whereas a printout goes to item 1.
    if (exportData(mf::exportKind(), shared().header.count))
        reshowCurrent();
}

void frmWave::cmdOpenFile_Click()
{
    // Opens the file of the item as stored, even when the boxes already name another.
    const QString file = newItem_ ? QString() : shownFile();
    if (file.isEmpty())
        return;
    if (!ui::openWithDesktop(file))
        ui::messageBox(QStringLiteral("No program could be started to open %1.").arg(file));
}

void frmWave::cmdRefreshSize_Click()
{
    SharedState& s = shared();
    // An empty path is no file, so a blank form, an item that names no file and a file gone since
    // the last look all end in the same branch, which brings texts and buttons up to date.
    const QFileInfo info(newItem_ ? QString() : shownFile());
    if (!loaded_ || newItem_ || !info.isFile()) {
        showDetails();
        return;
    }
    // The item as stored with its size now; what the boxes hold is not
    // written with it, and still counts as a change.
    MediaFileRecord record = s.mediaFile;
    // Set in a copy first, so that a failed write leaves the shared buffer with the size that is
    // on disk.
    setDouble(record.span(), mf::FileSize, static_cast<double>(info.size()));
    const Header h = headerToWrite(s.header.count);
    if (!undo_->record(QStringLiteral("Refresh Size"), s.currentRecord, [&s, &h, &record] {
            if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, record.span(), &h); !st)
                return screen::fail(st);
            return true;
        }))
        return;
    s.header = h;
    // Only the size goes into the shared buffer, and showDetails is called instead of
    // UpdateScreen, which would replace what has been typed in the boxes.
    setDouble(s.mediaFile.span(), mf::FileSize, static_cast<double>(info.size()));
    showDetails();
}

// The way for the attached features to bring up an item by number. It does not settle, so edits in
// the boxes are replaced; after a failed read nothing changes.
bool frmWave::showStored(int item)
{
    MediaFileRecord record;
    if (!screen::readStored(item, record.span()))
        return false;
    showItem(item, record);
    return true;
}

} // namespace zov
