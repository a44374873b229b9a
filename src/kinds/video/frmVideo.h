// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemFile.h"
#include "kinds/video/VideoRecord.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zov {

class UndoHistory;

class frmItemList;

class frmVideoTitles;
namespace screen {
class EditWatch;
}

// The video collection manager: one tape, disc or film at a time, its ten
// movie titles on the titles window.
class frmVideo : public QMainWindow
{
    Q_OBJECT
public:
    frmVideo();
    ~frmVideo() override;

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // Screen and record buffer. GetScreen refuses a price beyond Currency and
    // a date box that holds no date, with a message: false, nothing taken.
    bool GetScreen();
    void UpdateScreen();
    void ClearData();
    void BTEnable(int item);

    // Makes an item current and shows it: after a search, a sort, a printout.
    void showItem(int item, const VideoRecord& record);
    // The first item that is not deleted becomes current and is shown; with
    // none, the window is in new-item mode on "New File".
    void showFirstItem();

    frmVideoTitles& titles() { return *titles_; }
    bool newItemMode() const { return newItem_; }
    bool loaded() const { return loaded_; }
    // How the acquisition date is read and shown.
    static video::DateStyle dateStyle();

    // Commands; the titles window's Previous and Next are these too.
    void cmdPrev_Click();
    void cmdNext_Click();
    void Command1_Click();
    void cmdUpdate_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClear_Click();
    void NewFile_Click();
    void ExitCollection_Click();
    void EditTitles_Click();
    void PrintList_Click();
    void SetupPrinter_Click();
    void ExportData_Click();

    QLabel* lblIndex = nullptr;
    QLineEdit* txtVidTitle = nullptr;
    QLineEdit* txtPurPrice = nullptr;
    QLineEdit* txtCurrPrice = nullptr;
    QComboBox* cmbMediaType = nullptr;
    QLineEdit* txtPublisher = nullptr;
    QLineEdit* txtAquireDate = nullptr;
    QLineEdit* txtNotes = nullptr;
    QCheckBox* chkCommercial = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdDelete = nullptr;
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
    QAction* EditTitles = nullptr;
    QAction* SortRecords = nullptr;
    QAction* SearchRecords = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* SetupPrinter = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutVideos = nullptr;
    QAction* VideoContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // Previous and Next: the first item in that direction that is not deleted.
    void walk(items::Direction direction);
    // The amount in a price box, or a message naming the box.
    std::optional<std::int64_t> price(const QLineEdit* box, const char* name) const;

    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    std::unique_ptr<frmVideoTitles> titles_;
    screen::EditWatch* watch_ = nullptr;
    bool newItem_ = true;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
};

} // namespace zov
