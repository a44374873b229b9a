// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsRecord.h"

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zov {

class UndoHistory;

class frmItemList;

namespace screen {
class EditWatch;
}

// The computer parts manager: one part at a time with its long description.
// Unlike the other managers it keeps its own current item number, shown in
// a box, and steps without wrapping; nothing in it deletes.
class frmCompParts : public QMainWindow
{
    Q_OBJECT
public:
    frmCompParts();

    // The load sequence for the current collection, then the window shows.
    // false when the collection could not be created: the window stays hidden.
    bool showCollection();

    UndoHistory& undoHistory() { return *undo_; }
    frmItemList& itemList() { return *itemList_; }

    // The item the window stands on, 1 to the item count; 0 while a new item
    // is entered.
    int currentItem() const { return current_; }
    bool loaded() const { return loaded_; }

    // Item n into the record buffer, which makes it current; false after a
    // failure, told in a message box.
    bool ReadRecord(int n);
    // The header as held, then the record buffer as item n (item 1 for 0), in
    // one opening of the file.
    bool WriteRecord(int n);
    // Refuses characters a collection cannot hold and a value beyond Currency
    // with a message, and asks before a description is cut to its field:
    // false, nothing taken.
    bool GetScreen();
    void UpdateScreen();

    // Item `item` current with `record` in the buffer and on screen, the step
    // buttons set for it: a hit of the search, item 1 after a sort.
    void showItem(int item, const CompPartsRecord& record);
    // No item current, on a collection without items: "New File".
    void showEmpty();

    // The system's short date pattern, by which the sort and the search read
    // the dates.
    static std::string datePattern();

    // The locale's number text as the printout writes it.
    static compparts::NumberStyle numberStyle();
    // How many characters the description box takes while typing; a line
    // break counts two, as it is stored. Write asks before it keeps only what
    // the field holds.
    static constexpr int descriptionTypingLimit = 32767;

    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdWrite_Click();
    // Write: true when the item was written.
    bool writeData();
    void cmdDelete_Click();
    void cmdClear_Click();
    void NewFile_Click();
    void ExitCollect_Click();
    void SetupPrinter_Click();
    void PrintList_Click();
    void ExportData_Click();

    QLineEdit* txtName = nullptr;
    QLineEdit* txtRecord = nullptr;
    QComboBox* cmbManu = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtPurVal = nullptr;
    QLineEdit* txtCurVal = nullptr;
    QLineEdit* txtPurDate = nullptr;
    QLineEdit* txtManDate = nullptr;
    QLabel* lblDesc = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;

    QMenu* FileMenu = nullptr;
    QAction* NewFile = nullptr;
    QAction* OpenFile = nullptr;
    QAction* ImportData = nullptr;
    QAction* ConvertUnicode = nullptr;
    QAction* ExitCollect = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* SortColl = nullptr;
    QAction* SearchColl = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* SetupPrinter = nullptr;
    QAction* PrintList = nullptr;
    QAction* PrintPreview = nullptr;
    QAction* ExportData = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* ItemList = nullptr;
    QAction* Summary = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutPrgrm = nullptr;
    QAction* CompContents = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    void blankScreen();
    // Exit and the close box: the header as held, when the file is there.
    void writeHeaderOnLeaving();
    // A description longer than its field is cut only when the user says so.
    bool descriptionFits();
    // Asks before a command replaces an item that was changed on screen.
    bool settle();
    // Reads an item and shows it, as after a search: false when it could not be read.
    bool showStored(int item);
    // The screen blank for a new item, as after an undone new item.
    void waitForNew();
    // The amount in a value box, or a message naming the box.
    std::optional<std::int64_t> value(const QLineEdit* box, const char* name) const;

    screen::EditWatch* watch_ = nullptr;
    int current_ = 0;
    bool loaded_ = false;
    frmItemList* itemList_ = nullptr;
    UndoHistory* undo_ = nullptr;
};

} // namespace zov
