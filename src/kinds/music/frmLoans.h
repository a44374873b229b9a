// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "kinds/music/MusicLoans.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace zov {

class WriteWatch;

// Every album of the music window's collection that is on loan, by due date,
// the overdue ones marked; Return shows the album in the music window. Its
// table is read when it opens and follows the writes while it is shown.
class frmLoans : public QWidget
{
    Q_OBJECT
public:
    frmLoans(QWidget* music, std::function<std::string()> path, std::function<void(int item)> showItem);
    ~frmLoans() override;

    void open();
    // The window has another collection open: read once it is ready, when shown.
    void follow();
    // Reads again what writes changed, now rather than once the program is idle.
    void refresh();

    const std::vector<music::Loan>& loans() const { return loans_; }
    // "3 albums on loan, 1 overdue", empty when none is.
    QString summary() const;

    QTableWidget* grdLoans = nullptr;
    QLabel* lblSummary = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showLoans();
    void chooseRow();

    std::function<std::string()> path_;
    std::function<void(int)> showItem_;
    ItemTable table_;
    std::string loaded_;
    bool stale_ = true;
    std::vector<music::Loan> loans_;
    WriteWatch* watch_ = nullptr;
};

} // namespace zov
