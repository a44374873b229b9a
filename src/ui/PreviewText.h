// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPrintPreviewDialog;
class QPrintPreviewWidget;

namespace ui {

// The text of the page a print preview shows, beside the page: its lines as
// they were drawn, for whoever reads the page rather than sees it. It follows
// the page shown; Tab and its label's access key reach it, and its caret
// moves through it line by line.
class PreviewText : public QWidget
{
public:
    // `pages` gives the lines of each page as last drawn.
    PreviewText(QPrintPreviewDialog& dialog, std::function<QList<QStringList>()> pages);

    QLabel* lblPageText = nullptr;
    QPlainTextEdit* txtPageText = nullptr;

private:
    void follow();

    std::function<QList<QStringList>()> pages_;
    QPrintPreviewWidget* preview_ = nullptr;
};

} // namespace ui
