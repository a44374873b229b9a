// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicLoans.h"

#include "browse/DateText.h"
#include "kinds/music/MusicRecord.h"

#include <algorithm>
#include <cmath>

namespace zov::music {
namespace {

// Turns an item table into the list of albums on loan and words the summary line. loans() looks
// its columns up by caption through column(), which gives -1 when no caption matches, then gathers
// the rows and sorts them. Both summaries share one wording, whether the counts come from that
// list or ready made.
int column(const ItemTable& table, std::string_view caption)
{
    for (int c = 0; c < table.columnCount(); ++c) {
        if (table.caption(c) == caption)
            return c;
    }
    return -1;
}

} // namespace

std::vector<Loan> loans(const ItemTable& table, const LoanDates& dates)
{
    const int loaned = column(table, CurrentlyLoaned.name);
    const int artist = column(table, Artist.name);
    const int album = column(table, AlbumTitle.name);
    const int borrower = column(table, Borrower.name);
    const int loanedOn = column(table, LoanedOn.name);
    const int dueBack = column(table, DueBackOn.name);
    std::vector<Loan> out;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.deleted(row) || table.text(row, loaned) != "Yes")
            continue;
        Loan l;
        l.item = table.item(row);
        l.artist = table.text(row, artist);
        l.album = table.text(row, album);
        l.borrower = table.text(row, borrower);
        l.loanedOn = table.text(row, loanedOn);
        l.dueBack = table.text(row, dueBack);
        l.due = dates::readDate(l.dueBack, dates.datePattern, dates.currentYear);
        // Due 97.5 with today 100.2 gives 100 - 97 = 3; due today gives 0, a later date a negative
        // number. Without a readable date it stays 0, so the album never counts as overdue.
        if (l.due)
            l.daysOverdue = static_cast<int>(std::floor(dates.today) - std::floor(*l.due));
        out.push_back(std::move(l));
    }
    // Two undated loans compare as equal, which the ordering needs and which leaves them in row
    // order.
    std::ranges::stable_sort(out, [](const Loan& a, const Loan& b) {
        if (a.due && b.due)
            return *a.due < *b.due;
        return a.due.has_value() && !b.due.has_value();
    });
    return out;
}

std::string loanSummary(LoanCount count)
{
    if (count.onLoan <= 0)
        return {};
    std::string text = std::to_string(count.onLoan) + (count.onLoan == 1 ? " album on loan" : " albums on loan");
    if (count.overdue > 0)
        text += ", " + std::to_string(count.overdue) + " overdue";
    return text;
}

std::string loanSummary(const std::vector<Loan>& loans)
{
    const auto overdue = std::ranges::count_if(loans, [](const Loan& l) { return l.daysOverdue > 0; });
    return loanSummary({static_cast<int>(loans.size()), static_cast<int>(overdue)});
}

} // namespace zov::music
