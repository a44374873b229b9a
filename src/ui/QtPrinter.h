// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Printer.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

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
    bool newPage() override;
    bool endDoc() override;
    bool abort() override;
    QString error() const override { return error_; }
    QString outputFile() const override;

private:
    bool begin();

    QPrinter printer_;
    QPainter painter_;
    QFont font_;
    double y_ = 0;
    bool pageBroken_ = false; // NewPage asked for; the page starts when text follows
    QString error_;
};

} // namespace ui
