// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/books/BookRecord.h"

#include <QMainWindow>
#include <array>

class QAction;
class QComboBox;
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

// The book collection manager: one book at a time. Books are never deleted,
// so every new book is appended and every item number names a book.
class frmBooks : public QMainWindow
{
    Q_OBJECT
public:
    frmBooks();

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // Screen and record buffer.
    // Refuses characters a collection cannot hold with a message: false, nothing taken.
    bool GetScreen();
    void UpdateScreen();
    void clearscreen();
    void BTEnable(int item);

    // Makes an item current and shows it: after Go To, a search, a sort.
    void showItem(int item, const BookRecord& record);
    // Reads an item and shows it; false (after a message) when it cannot be read.
    bool readItem(int item);
    // New-item mode on a collection that holds no item.
    void showNoItem();

    bool newItemMode() const;
    bool loaded() const { return loaded_; }

    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdGoTo_Click();
    void cmdWriteData_Click();
    // Write Data: true when the item was written.
    bool writeData();
    void cmdClearData_Click();
    void DeleteItem_Click();
    void NewFile_Click();
    void ExitBooks_Click();
    void PrinterSetup_Click();
    void PrintList_Click();

    QLabel* lblBookCap = nullptr;
    // Author, title, publisher, notes.
    std::array<QLineEdit*, 4> txtBooks{};
    QComboBox* cmbGenre = nullptr;
    QComboBox* cmbMedia = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdClearData = nullptr;
    QPushButton* cmdWriteData = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QPushButton* cmdNext = nullptr;

    QMenu* FileMenu = nullptr;
    QAction* NewFile = nullptr;
    QAction* OpenFile = nullptr;
    QAction* ImportData = nullptr;
    QAction* ConvertUnicode = nullptr;
    QAction* ExitBooks = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* DeleteItem = nullptr;
    QAction* SortBooks = nullptr;
    QAction* SearchBooks = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrinterSetup = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutBooks = nullptr;
    QAction* BookContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);

    screen::EditWatch* watch_ = nullptr;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
};

} // namespace zov
