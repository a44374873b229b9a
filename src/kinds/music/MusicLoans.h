// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::music {

// An album on loan as the loans window lists it.
struct Loan
{
    int item = 0;
    std::string artist, album, borrower, loanedOn, dueBack; // Windows-1252, as shown
    std::optional<double> due;                              // the due date read; none when it reads as no date
    int daysOverdue = 0;                                    // above 0 when the album is overdue
};

// How the loan dates are read: as the video kind reads its dates.
struct LoanDates
{
    std::string datePattern = "M/d/yy";
    int currentYear = 2000;
    double today = 0; // a date serial
};

// The albums of the table that are on loan and not deleted, by due date; a
// due date that reads as no date goes last; ties keep item order.
std::vector<Loan> loans(const ItemTable& table, const LoanDates& dates);

// How many albums are on loan, and how many of them are overdue.
struct LoanCount
{
    int onLoan = 0;
    int overdue = 0;
};

// "3 albums on loan, 1 overdue"; empty when none is.
std::string loanSummary(LoanCount count);
std::string loanSummary(const std::vector<Loan>& loans);

} // namespace zov::music
