// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/music/LoanMarks.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QLabel;

namespace zov {

class WriteWatch;

// The loan dates as this machine reads them: its short date form, today.
music::LoanDates systemLoanDates();

// The music window's status bar: "3 albums on loan, 1 overdue", from the
// loan fields of the collection alone. A large file is read on a thread of
// its own, so that the window opens without waiting for it; afterwards it
// follows every write to the collection.
class LoansStatus : public QObject
{
    Q_OBJECT
public:
    LoansStatus(QLabel* label, std::function<std::string()> path);
    ~LoansStatus() override;

    // The window leaves its collection: nothing is told until follow().
    void forget();
    // The window has its collection open and ready: it is read.
    void follow();

private:
    void readAll();
    void finished(const std::shared_ptr<music::LoanMarks>& marks, unsigned generation);
    void caughtUp(int first, int count);
    void show();

    QLabel* label_;
    std::function<std::string()> path_;
    std::string loaded_; // the collection counted; empty after forget()
    music::LoanMarks marks_;
    WriteWatch* watch_ = nullptr;
    std::thread worker_;
    unsigned generation_ = 0; // counts the collections followed
    bool reading_ = false;
    bool again_ = false; // the file was written while the worker read it
};

} // namespace zov
