// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/frmBookSearch.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/books/frmBooks.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

frmBookSearch::frmBookSearch()
{
    setObjectName(QStringLiteral("frmBookSearch"));
    setWindowTitle(QStringLiteral("Book Search Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui::useSystemFont(this);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    int row = 0;
    // Puts the label and its box on the same grid row; the row moves on only when the box is
    // added, so the label has to go first.
    auto place = [&](QWidget* box, const QString& labelName, const char* caption) {
        grid->addWidget(ui::label(this, labelName, QString::fromLatin1(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    };
    // The number names the control and its label and is also the slot in txtBooks that criteria()
    // reads. Notes is 3 although it stands below the two lists, so the numbers follow the texts
    // and not the rows.
    auto box = [&](int i, const char* caption) {
        QLineEdit* edit = ui::lineEdit(this, QStringLiteral("txtBooks(%1)").arg(i));
        edit->setMinimumWidth(380);
        txtBooks[static_cast<std::size_t>(i)] = edit;
        place(edit, QStringLiteral("lblBooks(%1)").arg(i), caption);
    };
    // Takes the member pointer by reference, so the combo box made here is the one criteria() asks
    // later. Entries go in unsorted, as their position is what bookPredicate looks up in the same
    // search list.
    auto list = [&](QComboBox*& combo, const char* name, const auto& entries, const char* labelName,
                    const char* caption) {
        combo = ui::comboBox(this, QString::fromLatin1(name));
        for (std::string_view e : entries)
            combo->addItem(ui::fromStored(e));
        // Qt selects the first entry added to an empty combo box. Without this reset a fresh
        // window would search for "Reference" and "Paperback" unasked.
        combo->setCurrentIndex(-1);
        place(combo, QString::fromLatin1(labelName), caption);
    };
    box(0, "&Author:");
    box(1, "&Title:");
    box(2, "&Publisher:");
    list(cmbGenre, "cmbGenre", books::searchGenres, "lblGenre", "&Genre:");
    list(cmbMedia, "cmbMedia", books::searchMediaTypes, "lblMedia", "&Media Type:");
    box(3, "&Notes:");

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdBeginSearch = ui::button(this, QStringLiteral("cmdBeginSearch"), QStringLiteral("&Begin Search"));
    cmdExitWindow = ui::button(this, QStringLiteral("cmdExitWindow"), QStringLiteral("E&xit Search"));
    buttons->addStretch(1);
    buttons->addWidget(cmdBeginSearch, 2);
    buttons->addWidget(cmdExitWindow, 2);
    buttons->addStretch(1);
    connect(cmdBeginSearch, &QPushButton::clicked, this, &frmBookSearch::cmdBeginSearch_Click);
    connect(cmdExitWindow, &QPushButton::clicked, this, &frmBookSearch::cmdExitWindow_Click);
    new ui::WindowKeys(this, cmdBeginSearch, cmdExitWindow);
    screen::fixSize(this);
}

search::BookCriteria frmBookSearch::criteria() const
{
    search::BookCriteria c;
    // The encoding is taken at the moment of the search, because this window outlives the
    // collection it was first opened for.
    c.encoding = session().encoding;
    c.author = ui::toStored(txtBooks[0]->text());
    c.title = ui::toStored(txtBooks[1]->text());
    c.publisher = ui::toStored(txtBooks[2]->text());
    // With nothing chosen currentIndex() is -1, which is the criteria's own value for a list that
    // does not matter.
    c.genre = cmbGenre->currentIndex();
    c.mediaType = cmbMedia->currentIndex();
    c.notes = ui::toStored(txtBooks[3]->text());
    return c;
}

void frmBookSearch::cmdBeginSearch_Click()
{
    const SharedState& s = shared();
    // Item numbers start at 1, so a hit still at 0 after the scan means that no book agreed. In
    // that case, and after a failed read, this window stays up with its criteria.
    int hit = 0;
    BookRecord found;
    // No progress is shown: a book collection is small enough to pass in a moment.
    if (Status st = search::findFirst(s.currentPath, BookRecord::length, s.header.count,
                                      search::bookPredicate(criteria()), {}, hit, found.span());
        !st) {
        screen::fail(st);
        return;
    }
    if (hit == 0) {
        ui::messageBox(QStringLiteral("Not Found"));
        return;
    }
    // The record the scan found is handed over as it is, so the book window shows it without a
    // second read. showItem also makes the hit the current item, from which Previous and Next go
    // on.
    frmBooks& books = Managers::get().books();
    ui::bringUp(&books);
    hide();
    books.showItem(hit, found);
}

void frmBookSearch::cmdExitWindow_Click()
{
    // Only hidden: the boxes and lists keep their contents for the next search.
    hide();
    ui::bringUp(&Managers::get().books());
}

void frmBookSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search gives control back as Exit Search does.
    event->accept();
    ui::bringUp(&Managers::get().books());
}

} // namespace zov
