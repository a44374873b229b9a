#pragma once

#include "search/MusicSearch.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zov {

// The music search: the user fills in some of the album's fields and the
// first item that agrees with all of them is shown in the music window.
class frmMusSearch : public QWidget
{
    Q_OBJECT
public:
    frmMusSearch();

    // What the boxes, lists and check boxes hold now.
    search::MusicCriteria criteria() const;

    void cmdSearch_Click();
    void cmdExit_Click();
    void chkCurrLoaned_Click();
    void chkHasBook_Click();

    QLabel* lblHeading = nullptr;
    QLineEdit* txtArtist = nullptr;
    QLineEdit* txtAlbum = nullptr;
    QLineEdit* txtRecordCo = nullptr;
    QLineEdit* txtBarCode = nullptr;
    QLineEdit* txtAquireCost = nullptr;
    QLineEdit* txtAquireDate = nullptr;
    QLineEdit* txtCurrCost = nullptr;
    QLineEdit* txtNotes = nullptr;
    QComboBox* cmbMediaType = nullptr;
    QComboBox* cmbGenre = nullptr;
    QCheckBox* chkHasBook = nullptr;
    QCheckBox* chkBookLoaned = nullptr;
    QCheckBox* chkCurrLoaned = nullptr;
    QLabel* lblBorrower = nullptr;
    QLineEdit* txtBorrower = nullptr;
    QLabel* lblDateLoaned = nullptr;
    QLineEdit* txtDateLoaned = nullptr;
    QLabel* lblDueDate = nullptr;
    QLineEdit* txtDueDate = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loanenable();
};

} // namespace zov
