// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"

#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace zov {

class ItemListModel;
class WriteWatch;

// Every item of the manager window's collection in a table, filtered as the
// user types and ordered by any column; Return takes an item back to the
// manager window. It follows every write to the collection and never writes.
class frmItemList : public QWidget
{
    Q_OBJECT
public:
    // What the list takes from its manager window.
    struct Link
    {
        TableKind kind;
        std::function<ShowStyle()> style;
        std::function<std::string()> path; // the collection the window has open
        std::function<void(int item)> showItem;
    };

    frmItemList(QWidget* manager, Link link);
    ~frmItemList() override;

    // Shows the list of the window's collection, or brings it to the front.
    void open();
    // The window has another collection open (New, Open).
    void follow();
    // Reads again what writes changed, now rather than once the program is idle.
    void refresh();

    const ItemTable& table() const { return table_; }
    const Link& link() const { return link_; }
    // The item of each row shown, top to bottom.
    std::vector<int> shownItems() const;
    // The row shown at the top of the selection, its item; 0 when none.
    int selectedItem() const;

    QLineEdit* txtFilter = nullptr;
    QCheckBox* chkShowDeleted = nullptr;
    QComboBox* cmbOrder = nullptr;
    QCheckBox* chkDescending = nullptr;
    QTableView* grdItems = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    // Filter, order and selection applied to the table as it is now.
    void showRows();
    void orderBy(int column, bool descending);
    void chooseRow();
    void caughtUp(int first, int count);

    Link link_;
    ItemTable table_;
    ItemListModel* model_ = nullptr;
    std::string path_; // the collection the table holds
    bool stale_ = true;
    WriteWatch* watch_ = nullptr;
    int orderColumn_ = 0;
    bool descending_ = false;
};

} // namespace zov
