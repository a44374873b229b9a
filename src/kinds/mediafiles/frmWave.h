// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFile.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "ui/CommonDialog.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zov {

class UndoHistory;

class frmItemList;
namespace screen {
class EditWatch;
}

// The manager of the four file collections (wave, MIDI, graphic, MP3): one
// file at a time, and a Load that adds the files of a folder.
class frmWave : public QMainWindow
{
    Q_OBJECT
public:
    frmWave();

    // The load sequence for the current collection and sub-kind, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // false, with a message, when a box holds what a collection cannot store.
    bool GetScreen();
    void UpdateScreen();
    void ClearData();
    void BTEnable(int item);

    // Makes an item current and shows it: after a search, for instance.
    void showItem(int item, const MediaFileRecord& record);
    // Item 1, deleted or not, becomes current and is shown; with no item, the
    // window is in new-item mode. After a Load, a sort and a printout.
    void showItemOne();

    bool newItemMode() const { return newItem_; }
    bool loaded() const { return loaded_; }
    // The sub-kind the window was last shown for: 1 wave, 2 MIDI, 3 graphic, 4 MP3.
    int subKind() const { return subKind_; }

    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdGoto_Click();
    void cmdWrite_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClear_Click();
    void NewFile_Click();
    void ExitCollection_Click();
    void SearchCollection_Click();
    void PrintList_Click();
    void PrintSetup_Click();
    void ExportData_Click();
    void LoadMenu_Click();
    void cmdOpenFile_Click();
    void cmdRefreshSize_Click();

    QLabel* lblRec = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNext = nullptr;

    // The file of the item shown, as it is on disk now.
    QGroupBox* fraDetails = nullptr;
    QLineEdit* txtStoredSize = nullptr; // the size stored in the item
    QLineEdit* txtOnDisk = nullptr;     // whether the file is there, its size and date
    QLabel* lblContent = nullptr;       // "Tags:", "MIDI:" or "Picture:"
    QLineEdit* txtContent = nullptr;    // what the file tells of itself
    QPushButton* cmdOpenFile = nullptr;
    QPushButton* cmdRefreshSize = nullptr;

    QMenu* FileMenu = nullptr;
    QAction* NewFile = nullptr;
    QAction* OpenFile = nullptr;
    QAction* ImportData = nullptr;
    QAction* ConvertUnicode = nullptr;
    QAction* ExitCollection = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* SortCollection = nullptr;
    QAction* SearchCollection = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* PrintSetup = nullptr;
    QAction* ExportData = nullptr;
    QAction* LoadMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutCollection = nullptr;
    QAction* WaveContents = nullptr;

    // The Load's own file dialog: it only picks the folder to scan.
    ui::CommonDialog cdlWaves;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildDetails(QWidget* body);
    void buildMenus();
    // The details of the item shown, read from its file now; empty in new-item mode.
    void showDetails();
    // The file the item shown names, or "" when it names none.
    QString shownFile() const;
    void walk(int from, items::Walk walk);
    // Reads the current item again and shows it, unless in new-item mode.
    void reshowCurrent();
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    screen::EditWatch* watch_ = nullptr;
    bool newItem_ = true;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
    int subKind_ = 1;
};

} // namespace zov
