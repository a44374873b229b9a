// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/frmSongEdit.h"

#include "kinds/music/MusicRecord.h"
#include "kinds/music/frmMusic.h"
#include "ui/Controls.h"
#include "ui/TextBoxes.h"
#include "ui/WindowRoles.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zov {

// Edits twenty of an album's forty song titles in one fixed-size window: page 1 holds songs 1 to
// 20, page 2 songs 21 to 40. The constructor builds the boxes, showAlbum() fills the heading, and
// Next Page hides this page and raises the other one, which it gets from the music window. Exit
// Songs and the close box both call GetSongs() on the music window before raising it again.
frmSongEdit::frmSongEdit(frmMusic& music, int page) : music_(music), page_(page)
{
    setObjectName(QStringLiteral("frmSongEdit%1").arg(page));
    setWindowTitle(QStringLiteral("Song List Editor"));
    ui::nameWindowApart(this, page == 1 ? QStringLiteral("Songs 1 to 20") : QStringLiteral("Songs 21 to 40"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblIndex = ui::label(this, QStringLiteral("lblIndex"), QStringLiteral("New Record"));
    QFont bold = lblIndex->font();
    bold.setBold(true);
    lblIndex->setFont(bold);
    top->addWidget(lblIndex, 0, Qt::AlignTop);
    txtSongEdit = new QTextEdit(this);
    txtSongEdit->setObjectName(QStringLiteral("txtSongEdit"));
    txtSongEdit->setAccessibleName(QStringLiteral("Album"));
    txtSongEdit->setReadOnly(true);
    txtSongEdit->setFocusPolicy(Qt::NoFocus);
    txtSongEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSongEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the artist line and the album line plus 12 pixels. Both scroll bars are off, so
    // text beyond that is out of sight.
    txtSongEdit->setFixedHeight(txtSongEdit->fontMetrics().lineSpacing() * 2 + 12);
    top->addWidget(txtSongEdit, 1);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(2, 16);
    outer->addLayout(grid);
    const int first = page == 1 ? 1 : 21;
    for (int i = 0; i < 20; ++i) {
        txtSongTitle[static_cast<std::size_t>(i)] = ui::lineEdit(this, QStringLiteral("txtSongTitle(%1)").arg(i));
        QLineEdit* box = txtSongTitle[static_cast<std::size_t>(i)];
        box->setMinimumWidth(260);
        // song() counts from 0 while the captions count from 1: box 0 of page 2 takes the width of
        // song(20) and is captioned Song 21.
        ui::fieldBox(box, static_cast<int>(music::song(first - 1 + i).width));
        const int row = i / 2;
        // Two songs share a row and grid column 2 is the gap between them: i = 5 puts its label in
        // row 2, column 3, and its box in column 4.
        const int column = (i % 2) * 3;
        grid->addWidget(
            ui::label(this, QStringLiteral("lblSong(%1)").arg(i), QStringLiteral("Song %1:").arg(first + i), box), row,
            column);
        grid->addWidget(box, row, column + 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdNextPage = ui::button(this, QStringLiteral("cmdNextPage"),
                             page == 1 ? QStringLiteral("&Next Page") : QStringLiteral("&Previous Page"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Songs"));
    cmdClearList = ui::button(this, QStringLiteral("cmdClearList"), QStringLiteral("&Clear Songs "));
    for (QPushButton* b : {cmdNextPage, cmdExit, cmdClearList}) {
        b->setAutoDefault(true);
        buttons->addWidget(b, 1);
    }
    connect(cmdNextPage, &QPushButton::clicked, this, &frmSongEdit::cmdNextPage_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSongEdit::cmdExit_Click);
    connect(cmdClearList, &QPushButton::clicked, this, &frmSongEdit::cmdClearList_Click);

    adjustSize();
    setFixedSize(sizeHint());
}

void frmSongEdit::showAlbum(const QString& recordLabel, const QString& artist, const QString& album)
{
    lblIndex->setText(recordLabel);
    auto trimmedRight = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    // With neither name there would be only a bare line break to show, so the box is emptied
    // instead.
    if (artist.isEmpty() && album.isEmpty()) {
        txtSongEdit->clear();
        return;
    }
    txtSongEdit->setPlainText(trimmedRight(artist) + QLatin1Char('\n') + trimmedRight(album));
    // setAlignment() acts on the selected paragraphs, so without selectAll() only the one holding
    // the cursor would be centred. Moving the cursor afterwards drops the selection again.
    txtSongEdit->selectAll();
    txtSongEdit->setAlignment(Qt::AlignCenter);
    txtSongEdit->moveCursor(QTextCursor::Start);
}

void frmSongEdit::clearTitles()
{
    for (QLineEdit* box : txtSongTitle)
        box->clear();
}

void frmSongEdit::cmdNextPage_Click()
{
    // The titles are not collected here: a hidden page keeps its boxes and their text until
    // GetSongs() is called.
    hide();
    frmSongEdit& other = music_.songPage(page_ == 1 ? 2 : 1);
    ui::bringUp(&other);
    other.txtSongTitle[0]->setFocus();
}

void frmSongEdit::cmdExit_Click()
{
    // GetSongs() comes before the music window is raised, so that window is back in front only
    // after the titles were taken.
    music_.GetSongs();
    hide();
    ui::bringUp(&music_);
    music_.txtArtist->setFocus();
}

void frmSongEdit::cmdClearList_Click()
{
    music_.ClearSongList();
}

void frmSongEdit::closeEvent(QCloseEvent* event)
{
    // The close box takes the titles as Exit Songs does, so none are lost.
    event->accept();
    cmdExit_Click();
}

} // namespace zov
