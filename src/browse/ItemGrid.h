// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace zov {

// The item list's table. Its current cell is told to a screen reader as
// focused only while the table has its window's focus: the filter box moves the
// current row as one types, and the typing is what should be read then.
class ItemGrid : public QTableView
{
public:
    explicit ItemGrid(QWidget* parent) : QTableView(parent) {}

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace zov
