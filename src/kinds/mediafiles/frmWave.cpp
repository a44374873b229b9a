// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/frmWave.h"

#include "browse/AboutText.h"
#include "browse/EditWatch.h"
#include "browse/Hooks.h"
#include "browse/Numbers.h"
#include "browse/Screen.h"
#include "collection/CollectionFile.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace zov {
namespace {

constexpr std::size_t L = MediaFileRecord::length;
namespace mf = mediafiles;

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Header headerToWrite(std::int16_t count)
{
    return Header{count, mf::revision, fixedWidth(shared().versionStamp, 8)};
}

// A stored text as the window shows it, without its pad blanks. Older Loads
// stored a name's bytes as the file system gave them; what the codec cannot
// show is shown as "?".
QString display(std::string_view stored, bool* hidden = nullptr)
{
    QString text = screen::shownTrimmed(stored);
    bool any = false;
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
// The Load's word on names it could not store exactly.
QString inexactNames(const mf::LoadOutcome& outcome)
{
    QStringList said;
    if (outcome.inexact == 1)
        said.append(QStringLiteral("1 file name could not be stored exactly: its characters that a collection cannot "
                                   "hold were stored as \"?\"."));
    else if (outcome.inexact > 1)
        said.append(QStringLiteral("%1 file names could not be stored exactly: their characters that a collection "
                                   "cannot hold were stored as \"?\".")
                        .arg(outcome.inexact));
    if (outcome.inexactFolder)
        said.append(QStringLiteral("The folder's name could not be stored exactly: its characters that a collection "
                                   "cannot hold were stored as \"?\"."));
    return said.join(QLatin1Char(' '));
}

void take(Bytes record, const Field& field, const QLineEdit* box, bool newItem)
{
    bool hidden = false;
    if (!newItem && box->text() == display(record, field, &hidden) && hidden)
        return;
    screen::store(record, field, box);
}

} // namespace

frmWave::frmWave()
{
    setObjectName(QStringLiteral("frmWave"));
    buildScreen();
    buildMenus();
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
    auto box = [&](QLineEdit*& edit, const char* name, const char* labelName, const char* caption) {
        edit = ui::lineEdit(body, QString::fromLatin1(name));
        edit->setMinimumWidth(560);
        grid->addWidget(ui::label(body, QString::fromLatin1(labelName), QString::fromLatin1(caption), edit), row, 0);
        grid->addWidget(edit, row++, 1);
    };
    box(txtFileName, "txtFileName", "lblFileName", "File&Name");
    box(txtDesc, "txtDesc", "lblDesc", "&Description:");
    box(txtPath, "txtPath", "lblPath", "&Path To File:");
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
}

void frmWave::buildMenus()
{
    using W = frmWave;
    ui::buildMenuBar<W>(
        this, menuBar(),
        {
            ui::title(&W::FileMenu, "FileMenu", "&File"),
            ui::entry(&W::NewFile, "NewFile", "&New", Qt::Key_F1, &W::NewFile_Click),
            ui::entry(&W::OpenFile, "OpenFile", "&Open", Qt::Key_F2, &W::OpenFile_Click),
            ui::entry(&W::ExitCollection, "ExitCollection", "E&xit", Qt::CTRL | Qt::Key_F4, &W::ExitCollection_Click),
            ui::title(&W::EditMenu, "EditMenu", "&Edit"),
            ui::entry(&W::SortCollection, "SortCollection", "S&ort Collection", Qt::CTRL | Qt::Key_O,
                      &W::SortCollection_Click),
            ui::entry(&W::SearchCollection, "SearchCollection", "S&earch Collection", Qt::CTRL | Qt::Key_E,
                      &W::SearchCollection_Click),
            ui::title(&W::PrintMenu, "PrintMenu", "&Print"),
            ui::entry(&W::PrintList, "PrintList", "Print &List", Qt::CTRL | Qt::Key_P, &W::PrintList_Click),
            ui::entry(&W::PrintPreview, "PrintPreview", "Print Pre&view", {}, &W::PrintPreview_Click),
            ui::entry(&W::PrintSetup, "PrintSetup", "Printer &Setup", Qt::CTRL | Qt::Key_S, &W::PrintSetup_Click),
            ui::entry(&W::ExportData, "ExportData", "&Export Data", Qt::Key_F4, &W::ExportData_Click),
            // The Load is the menu itself: clicking its title runs it.
            ui::barEntry(&W::LoadMenu, "LoadMenu", "&Load", &W::LoadMenu_Click),
            ui::title(&W::HelpMenu, "HelpMenu", "&Help"),
            ui::entry(&W::AboutCollection, "AboutCollection", "&About", {}, &W::AboutCollection_Click),
        });
}

// ---- Load sequence -------------------------------------------------------

bool frmWave::showCollection()
{
    SharedState& s = shared();
    subKind_ = mf::subKind(s.subKind).number;
    loaded_ = false;
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);
    setWindowTitle(screen::collectionCaption(latin(mf::subKind(subKind_).captionStart), s.currentPath));
    hooks::hideLauncher();
    ui::bringUp(this);
    // No file yet: the first write creates it.
    if (!collection::exists(s.currentPath)) {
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
    loaded_ = true;
    showItemOne();
    return true;
}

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
    if (!watch_->storable())
        return false;
    MediaFileRecord& buffer = shared().mediaFile;
    // A new item starts from nothing: it takes no size from the item shown before.
    if (newItem_)
        buffer = MediaFileRecord{};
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
    watch_->shown();
}

void frmWave::ClearData()
{
    for (QLineEdit* e : {txtFileName, txtDesc, txtPath})
        e->clear();
    lblRec->setText(QStringLiteral("Record #:None"));
    shared().currentRecord = -1;
    newItem_ = true;
    // Next does nothing on a new item; Previous goes to the item before the last.
    cmdNext->setEnabled(false);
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
    return watch_->settle([this] { return writeData(); });
}

void frmWave::BTEnable(int item)
{
    cmdPrev->setEnabled(item != 1);
    cmdNext->setEnabled(item != shared().header.count);
}

void frmWave::showItem(int item, const MediaFileRecord& record)
{
    SharedState& s = shared();
    s.currentRecord = static_cast<std::int16_t>(item);
    s.mediaFile = record;
    newItem_ = false;
    UpdateScreen();
}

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
    const SharedState& s = shared();
    if (!loaded_ || s.header.count <= 0 || !settle())
        return;
    // One whole turn at most: when every item is deleted, nothing moves.
    walk(newItem_ ? s.header.count : s.currentRecord, {items::Direction::Backward, true});
}

void frmWave::cmdNext_Click()
{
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
    if (!loaded_ || !GetScreen())
        return false;
    Header h = headerToWrite(s.header.count);
    if (!newItem_) {
        if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, s.mediaFile.span(), &h); !st)
            return screen::fail(st);
        s.header = h;
        watch_->shown();
        return true;
    }
    int item = 0;
    if (Status st = items::addItem(s.currentPath, L, s.mediaFile.span(), h, mf::isReusableSlot, true, item); !st)
        return screen::fail(st);
    s.header = h;
    ClearData();
    return true;
}

void frmWave::cmdDelete_Click()
{
    SharedState& s = shared();
    if (!loaded_ || newItem_)
        return;
    if (ui::messageBox(QStringLiteral("Do you really want to delete this?!"), QStringLiteral("ZOV - waves Manager"),
                       ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes) {
        ui::messageBox(QStringLiteral("Aborted."), QStringLiteral("ZOV - Wave/Mid/Graphic Manager"));
        return;
    }
    const Header h = headerToWrite(s.header.count);
    if (Status st = collection::writeItem(s.currentPath, L, s.currentRecord, mf::deletedRecord().span(), &h); !st) {
        screen::fail(st);
        return;
    }
    s.header = h;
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
    cdlWaves.Filter = latin(kind.loadFilter);
    // The file picked only names the folder, which the dialog makes the
    // working one; after a cancel the working folder is scanned all the same.
    try {
        cdlWaves.ShowOpen();
    } catch (const ui::CancelError&) {
    }
    std::string folder;
    if (Status st = folderscan::workingFolder(folder); !st) {
        screen::fail(st);
        return;
    }

    frmRecDisp& progress = progressWindow();
    mf::LoadHooks hooks;
    hooks.firstFile = [this, &progress] {
        hide();
        progress.setCaption(QStringLiteral("Loading Data"));
        progress.clear();
        progress.show();
    };
    hooks.file = [&progress](std::string_view name) { progress.writeLine(display(name)); };
    mf::LoadOutcome outcome;
    const Status st = mf::loadFolder(s.currentPath, folder, kind, s.versionStamp, hooks, outcome);
    progress.hide();
    ui::bringUp(this);
    if (!st) {
        screen::fail(st);
        return;
    }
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
    if (outcome.inexact > 0 || outcome.inexactFolder)
        ui::messageBox(inexactNames(outcome));
    if (outcome.added == 0 && outcome.leftOut == 0)
        ui::messageBox(QStringLiteral("No new files found in %1.").arg(ui::fromPath(folder)));
    showItemOne();
}

// ---- Files and windows ---------------------------------------------------

void frmWave::NewFile_Click()
{
    if (!settle())
        return;
    hide();
    hooks::showNewCollection();
}

void frmWave::OpenFile_Click()
{
    if (!settle())
        return;
    hide();
    hooks::openCollection(this);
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
    if (!settle()) {
        event->ignore();
        return;
    }
    event->accept();
    hooks::showLauncher();
}

void frmWave::SortCollection_Click()
{
    if (!loaded_ || !settle())
        return;
    hide();
    ui::bringUp(&Managers::get().waveSort());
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

void frmWave::PrintPreview_Click()
{
    if (!loaded_ || !settle())
        return;
    previewList(mf::listKind(mf::subKind(subKind_)), this, shared().header.count);
}

void frmWave::PrintSetup_Click()
{
    IO::get().PrinterSetup();
}

void frmWave::ExportData_Click()
{
    if (!loaded_ || !settle())
        return;
    if (exportData(mf::exportKind(), shared().header.count))
        reshowCurrent();
}

void frmWave::AboutCollection_Click()
{
    ui::messageBox(ui::fromStored(aboutText(shared().versionStamp)),
                   QStringLiteral("About Wav/Midi/Graphic Collection Manager"));
}

} // namespace zov
