// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinds/books/BookSearch.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zov {

// The book search: the first book that agrees with every field filled in is
// shown in the book window.
class frmBookSearch : public QWidget
{
    Q_OBJECT
public:
    frmBookSearch();

    // What the boxes and the lists hold now.
    search::BookCriteria criteria() const;

    void cmdBeginSearch_Click();
    void cmdExitWindow_Click();

    // Author, title, publisher, notes.
    std::array<QLineEdit*, 4> txtBooks{};
    QComboBox* cmbGenre = nullptr;
    QComboBox* cmbMedia = nullptr;
    QPushButton* cmdBeginSearch = nullptr;
    QPushButton* cmdExitWindow = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace zov
