// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"

#include <QAbstractTableModel>
#include <vector>

namespace zov {

// The rows of an item table that a filter lets through, in the order the
// list shows them.
class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ItemListModel(const ItemTable& table, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The table's rows to show; the table has been read again, or the
    // filter or the order changed.
    void show(std::vector<int> rows);
    int tableRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The list row of a table row; -1 when it is not shown.
    int rowOf(int tableRow) const;

private:
    const ItemTable& table_;
    std::vector<int> rows_;
};

} // namespace zov
