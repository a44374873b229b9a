// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/CollectionName.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zov {

// Creates a collection: a name, one of the ten kinds, and the kind's manager
// window opened on it as a new, empty collection.
class frmNewCollection : public QWidget
{
    Q_OBJECT
public:
    frmNewCollection();

    // Prepares the dialog afresh and shows it (from the launcher).
    void drawoptions();
    void optZOV_Click(int index);
    void cmdNew_Click();
    // The window that Cancel, Esc and the close box go back to.
    void returnTo(QWidget* window) { returnTo_ = window; }
    // Handles an existing file of the new path; true when the file is kept.
    bool DelFile(const std::string& path);

    int chosenKind() const { return chosen_; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtColName = nullptr;
    QLabel* lblFolder = nullptr; // where the new collection goes
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QRadioButton*, 10> optZOV{};
    QCheckBox* chkUnicode = nullptr; // the new collection stores UTF-8; remembered
    QLabel* lblUnicode = nullptr;    // what that means to older programs

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolder();

    QPointer<QWidget> returnTo_;
    int chosen_ = 0;
    bool clickByMouse_ = false; // while a mouse release is delivered to an option
};

} // namespace zov
