// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zov {

class frmMusic;

// One of the two song pages: songs 1 to 20 (page 1) or 21 to 40 (page 2) of
// the album on the music window. They edit the music record buffer only.
class frmSongEdit : public QWidget
{
    Q_OBJECT
public:
    frmSongEdit(frmMusic& music, int page);

    // The record label and the album box, from the music window.
    void showAlbum(const QString& recordLabel, const QString& artist, const QString& album);
    void clearTitles();

    void cmdNextPage_Click();
    void cmdExit_Click();
    void cmdClearList_Click();

    QLabel* lblIndex = nullptr;
    QTextEdit* txtSongEdit = nullptr;
    std::array<QLineEdit*, 20> txtSongTitle{};
    QPushButton* cmdNextPage = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdClearList = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMusic& music_;
    int page_;
};

} // namespace zov
