// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zov {

// The progress window: a caption and one line of status text. A caller may
// write thousands of lines in a row on the one thread, so the text is put on
// the screen at most a few dozen times a second; text() always has the latest.
class frmRecDisp : public QWidget
{
    Q_OBJECT
public:
    frmRecDisp();

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // Clears the surface and writes one line.
    void writeLine(const QString& line);
    void clear() { writeLine(QString()); }
    // Writes one line below what the window already holds.
    void printLine(const QString& line);
    // Shows the window and puts its text on the screen at once, whatever the
    // rate: for what must be seen before a long step that writes no line.
    void showNow();
    const QString& text() const { return text_; }

    // A printout that may be stopped: the window shows its Cancel button and,
    // while it is up, takes the user's clicks and keys in the middle of the
    // printout; being modal meanwhile, it is the only window that does. Set
    // while the window is hidden; withdrawCancel() ends it and hides it.
    void offerCancel();
    void withdrawCancel();
    // Whether Cancel was pressed since offerCancel(). Lets the window take
    // what the user did, a few dozen times a second at most.
    bool cancelRequested();

    QLabel* lblStatus = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    // Each line as it is written.
    void lineWritten(const QString& line);

protected:
    void showEvent(QShowEvent* event) override;
    // Closed by the window manager while a printout offers Cancel: it cancels.
    void closeEvent(QCloseEvent* event) override;

private:
    void paintNow();
    void showText();
    void fitSize();

    QString text_;
    QElapsedTimer sincePaint_;
    QTimer later_;
    QElapsedTimer sinceInput_;
    bool cancelOffered_ = false;
    bool cancelled_ = false;
};

// The one progress window, created on first use and kept while the program runs.
frmRecDisp& progressWindow();
// Destroys it (tests start each case afresh).
void resetProgressWindow();

} // namespace zov
