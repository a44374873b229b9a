// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/software/SoftwareRecord.h"

#include <QMainWindow>
#include <array>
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

class frmSoftwareTitles;
namespace screen {
class EditWatch;
}

// The software collection manager: one package at a time, its ten program
// titles on the titles window. Previous and Next step onto deleted items
// too, which show as "DELETED" and blanks.
class frmSoftware : public QMainWindow
{
    Q_OBJECT
public:
    frmSoftware();
    ~frmSoftware() override;

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // Screen and record buffer. GetScreen refuses characters a collection
    // cannot hold and a price that does not fit a whole 16-bit number, with
    // a message: false, nothing taken.
    bool GetScreen();
    void UpdateScreen();
    void ClearData();
    void BTEnable(int item);

    // Makes an item current and shows it: after a search, a sort, a printout.
    void showItem(int item, const SoftwareRecord& record);
    // Writes the header as every software header write does (the count held,
    // revision 1, the version stamp); false after telling a failure.
    bool writeHeader();

    frmSoftwareTitles& titles() { return *titles_; }
    bool newItemMode() const;
    bool loaded() const { return loaded_; }

    // Commands; the titles window's Previous and Next are these too.
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdGoTo_Click();
    void cmdUpdate_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClear_Click();
    void NewFile_Click();
    void ExitCollection_Click();
    void EditTitles_Click();
    void PrintList_Click();
    void PrintSetup_Click();
    void ExportData_Click();

    QLabel* lblIndex = nullptr;
    // Disk label, publisher, purchase price, current price, notes.
    std::array<QLineEdit*, 5> txtSftWare{};
    std::array<QLabel*, 5> lblSftWare{};
    QLabel* lblMedia = nullptr;
    QComboBox* cmbMediaType = nullptr;
    QCheckBox* chkCommercial = nullptr;
    QCheckBox* chkCDRequired = nullptr;
    QCheckBox* chkShareWare = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdGoTo = nullptr;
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
    QAction* Search = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* PrintSetup = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutSoftware = nullptr;
    QAction* SoftwareContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // Previous and Next: one item in that direction, wrapping at either end.
    void step(int direction);
    // The whole number in a price box, or a message naming the box.
    std::optional<std::int16_t> price(const QLineEdit* box, const char* name) const;
    // Closing the window and Exit Collection: the header, then the launcher.
    void leave();
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    std::unique_ptr<frmSoftwareTitles> titles_;
    screen::EditWatch* watch_ = nullptr;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
};

} // namespace zov
