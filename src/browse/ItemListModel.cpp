// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemListModel.h"

#include "ui/Text.h"

#include <QFont>
#include <algorithm>

namespace zov {

// Presents a filtered and ordered part of an ItemTable to Qt's views. rows_ holds table row
// numbers; data turns a list row into a table row through tableRow, and rowOf goes the other way.
// The table is held by reference and must outlive the model. After the table is read again, show
// has to bring fresh rows, since the old numbers may lie past its end.
ItemListModel::ItemListModel(const ItemTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    // tableRow does not check its index, so a row past the end is stopped here.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = tableRow(index.row());
    const bool deleted = table_.deleted(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QString text = ui::fromStored(table_.text(row, index.column()), table_.encoding());
        // Deleted items are told by a word, not by a look alone.
        if (deleted && index.column() == 0)
            text += QStringLiteral(" (deleted)");
        return text;
    }
    case Qt::FontRole:
        if (deleted) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole: {
        const ItemField* field = table_.field(index.column());
        // A null field is the Item column, whose numbers align right too.
        return !field || alignsRight(*field) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return ui::fromStored(table_.caption(section));
}

void ItemListModel::show(std::vector<int> rows)
{
    // A reset makes views drop their current index and selection.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ItemListModel::rowOf(int tableRow) const
{
    const auto it = std::ranges::find(rows_, tableRow);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

} // namespace zov
