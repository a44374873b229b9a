// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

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

    QLabel* lblStatus = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintNow();
    void showText();

    QString text_;
    QElapsedTimer sincePaint_;
    QTimer later_;
};

// The one progress window, created on first use and kept while the program runs.
frmRecDisp& progressWindow();
// Destroys it (tests start each case afresh).
void resetProgressWindow();

} // namespace zov
