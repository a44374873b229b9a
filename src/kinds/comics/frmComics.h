// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/comics/ComicRecord.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zov {

class UndoHistory;

class frmItemList;

class frmComicTitles;
namespace screen {
class EditWatch;
}

// The comic collection manager: one issue at a time, its five notes on the
// notes window. Previous and Next stop on deleted items too, which show as
// such; new-item mode is current record number -1.
class frmComics : public QMainWindow
{
    Q_OBJECT
public:
    frmComics();
    ~frmComics() override;

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // Screen and record buffer. GetScreen refuses characters a collection
    // cannot hold and a price beyond Currency with a message: false, nothing
    // taken.
    bool GetScreen();
    void UpdateScreen();
    void ClearData();
    void BTEnable(int item);

    // Makes an item current and shows it: after a search, a sort, a printout.
    void showItem(int item, const ComicRecord& record);
    // No item to show: new-item mode with Previous and Next disabled.
    void showNoItem(const QString& label);

    frmComicTitles& titles() { return *titles_; }
    bool newItemMode() const;
    bool loaded() const { return loaded_; }
    // The header as the close box and New Collection write it: the count
    // held, format revision 1 and the program's version stamp. False after
    // a failure, which was told.
    bool writeHeader();

    // Commands. The notes window's Previous is cmdPrevious_Click; its Next
    // is NextWrapping.
    void cmdPrevious_Click();
    void cmdNext_Click();
    void NextWrapping();
    void cmdGoTo_Click();
    void cmdUpdate_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClearData_Click();
    void NewFile_Click();
    void ExitCollection_Click();
    void EditTitles_Click();
    void PrintList_Click();
    void PrinterSetup_Click();
    void ExportData_Click();

    QLabel* lblIndex = nullptr;
    // Book title, comic title, artists, hero(es), villain(s), first
    // appearance, publisher, purchase price, current price, acquisition date.
    std::array<QLineEdit*, 10> txtCmic{};
    std::array<QLabel*, 10> lblCmic{};
    QCheckBox* chkBagged = nullptr;
    QCheckBox* chkBoarded = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdClearData = nullptr;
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
    QAction* PrinterSetup = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutComic = nullptr;
    QAction* ComicContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // Reads an item and makes it current, deleted or not.
    void goToItem(int item);
    // The item on screen read again, unless the window is in new-item mode.
    void reshowCurrent();
    // The amount in a price box, or a message naming the box.
    std::optional<std::int64_t> price(int box) const;
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    std::unique_ptr<frmComicTitles> titles_;
    screen::EditWatch* watch_ = nullptr;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
};

} // namespace zov
