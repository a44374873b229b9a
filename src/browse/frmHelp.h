// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/Manual.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QApplication;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace zov {

// The user manual: its pages in a browser beside their contents and a search
// over them. There is one for the whole program; asking again brings it to
// the front at the page asked for.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    // Shows the manual at `page` ("music.html", "mediafiles.html#midi"). When
    // no pages are found it says where it looked and shows nothing.
    static bool showPage(const QString& page);
    // The same with the pages of `folder`, when the window is made.
    static bool showPageFrom(const QString& folder, const QString& page);
    // The help window, null until it is first asked for.
    static frmHelp* window();
    // Closes and destroys it (the end of the program, and between tests).
    static void discard();

    // A window's Help contents entry opens the manual at the window's page,
    // and so does F1 there where F1 has no other use.
    static void attach(QAction* contents, QWidget* window, std::function<QString()> page);
    static void setPage(QWidget* window, const QString& page);
    // F1 in any window of the program that has no F1 of its own.
    static void installKey(QApplication* app);

    // The page shown, with its anchor: "music.html#loans".
    QString currentPage() const;
    // The titles listed as hits of the search, top to bottom.
    QStringList hitTitles() const;
    const Manual& manual() const { return *manual_; }

    QLineEdit* txtSearch = nullptr;
    QListWidget* lstHits = nullptr;
    QLabel* lblHits = nullptr;
    QTreeWidget* tvwContents = nullptr;
    QTextBrowser* txtPage = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdContents = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit frmHelp(std::unique_ptr<Manual> manual);
    void build();
    void go(const QString& page);
    void search();
    void openHit();
    void followSource();

    std::unique_ptr<Manual> manual_;
    bool following_ = false;
};

} // namespace zov
