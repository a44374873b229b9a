// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFile.h"
#include "browse/ManagerLink.h"
#include "kinds/music/MusicFields.h"
#include "kinds/music/MusicRecord.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace zov {

class frmItemList;
class frmLoans;
class LoansStatus;
class UndoHistory;

class frmSongEdit;
namespace screen {
class EditWatch;
}

// The music collection manager: one album at a time, with its loans, its
// booklet and its forty songs on two song pages.
class frmMusic : public QMainWindow, public MusicFields
{
    Q_OBJECT
public:
    frmMusic();
    ~frmMusic() override;

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    frmItemList& itemList() { return *itemList_; }
    // View, Loans: the albums on loan, by due date.
    void Loans_Click();
    frmLoans& loans() { return *loans_; }

    // Screen and record buffer.
    bool GetScreen();
    void UpdateScreen();
    void ClearData();
    void BTEnable(int item);
    void ReadIni();
    // File record r (item r - 1) of the current collection into / from a buffer.
    bool GetItem(int fileRecord, MusicRecord& buffer);
    bool PutItem(int fileRecord, const MusicRecord& buffer);

    // The song pages.
    void CreateSongList();
    void ClearSongList();
    void GetSongs();
    frmSongEdit& songPage(int page); // 1 or 2

    // The media types the list offers now (an INI file may have added some).
    std::vector<std::string> mediaTypes() const;
    // A collection is loaded: not before the first load nor after a refused file.
    bool loaded() const { return loaded_; }

    // Commands.
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdGoTo_Click();
    void cmdWriteData_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClearData_Click();
    void NewFile_Click();
    void ExitCollection_Click();
    void EditSongs_Click();
    void PrintList_Click();
    void PrintSetup_Click();
    void ExportData_Click();
    UndoHistory& undoHistory() { return *undo_; }

    QLabel* lblIndex = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdWriteData = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QPushButton* cmdClearData = nullptr;
    QPushButton* cmdNext = nullptr;

    QMenu* FileMenu = nullptr;
    QAction* NewFile = nullptr;
    QAction* OpenFile = nullptr;
    QAction* ImportData = nullptr;
    QAction* ConvertUnicode = nullptr;
    QAction* ExitCollection = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* EditSongs = nullptr;
    QAction* SortRecords = nullptr;
    QAction* SearchRecords = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* PrintSetup = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QAction* Loans = nullptr;
    QLabel* lblLoans = nullptr; // the status bar: "3 albums on loan, 1 overdue"
    QMenu* HelpMenu = nullptr;
    QAction* AboutMusic = nullptr;
    QAction* MusicContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // The item on screen is re-read and shown (after printing, exporting).
    void reshowCurrent();
    // Previous and Next land on an item: the song pages are cleared and it is read again.
    void stepTo(int item);
    // Lands on the first item from `from` that is not deleted; stays when none is.
    void stepOverDeleted(int from, items::Walk walk);
    // Reads the header of the current collection; false after a failure or
    // a refused old file.
    bool loadHeader();
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // An item chosen in the loans window.
    void showListed(int item);
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    std::unique_ptr<frmSongEdit> page1_;
    std::unique_ptr<frmSongEdit> page2_;
    screen::EditWatch* watch_ = nullptr;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    frmLoans* loans_ = nullptr;
    LoansStatus* loansStatus_ = nullptr;
    UndoHistory* undo_ = nullptr;
    ManagerLink link_;
};

} // namespace zov
