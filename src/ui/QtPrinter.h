// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Printer.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

namespace ui {

// The printer over QPrinter: a real printer where one is installed, else the
// PDF file named in the print dialog.
class QtPrinter : public Printer
{
public:
    QtPrinter();
    ~QtPrinter() override;

    QPrinter& device() { return printer_; }

    void setScaleModePoints() override {}
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    double fontSize() const override { return font_.pointSizeF(); }
    double printableHeight() const override;
    double printableWidth() const override;
    double textWidth(const QString& text) const override;
    bool print(const QString& text) override;
    bool picture(const Drawing& draw, double width, double height, const QString& text) override;
    bool newPage() override;
    bool endDoc() override;
    bool abort() override;
    QString error() const override { return error_; }
    QString outputFile() const override;

    // The lines of each page of the document drawn last, as they stand on
    // it (a picture by its text), so that a page can be read as well as seen.
    const QList<QStringList>& pageTexts() const { return pageTexts_; }

private:
    bool begin();
    // Starts the page asked for by newPage(), if one was.
    bool startBrokenPage();
    bool turnPage();

    QPrinter printer_;
    QPainter painter_;
    QFont font_;
    double y_ = 0;
    bool pageBroken_ = false; // NewPage asked for; the page starts when text follows
    QString error_;
    QList<QStringList> pageTexts_;
};

} // namespace ui
