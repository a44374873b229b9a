// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Printer.h"

#include <QImage>
#include <QStringList>

namespace ui {

// A printer that keeps what it was given: the pages of every document.
class ScriptedPrinter : public Printer
{
public:
    double height = 756; // a Letter page with quarter-inch margins, in points
    double width = 576;
    bool failPrinting = false;

    // A picture as it was drawn, at a pixel a point, and where it stands.
    struct Picture
    {
        int page = 0;
        int line = 0; // the lines of its page before it
        double width = 0;
        double height = 0;
        QString text;
        QImage image;
    };
    struct Document
    {
        QList<QStringList> pages; // lines of each page
        QList<Picture> pictures;  // in the order drawn
    };
    QList<Document> documents; // ended documents
    int aborted = 0;           // documents dropped
    Document open;             // the one being printed

    void setScaleModePoints() override { pointsUnit = true; }
    void setFontName(const QString& name) override { fontName = name; }
    void setFontSize(double points) override { size = points; }
    double fontSize() const override { return size; }
    double printableHeight() const override { return height; }
    double printableWidth() const override { return width; }
    // Courier's characters are 0.6 of the font size across.
    double textWidth(const QString& text) const override { return 0.6 * size * static_cast<double>(text.size()); }
    bool print(const QString& text) override;
    // Laid out as on paper: a line takes the font size, a picture its height.
    bool picture(const Drawing& draw, double pictureWidth, double pictureHeight, const QString& text) override;
    bool newPage() override;
    bool endDoc() override;
    bool abort() override;
    QString error() const override { return failPrinting ? QStringLiteral("The printer is out of paper.") : QString(); }
    QString outputFile() const override { return printsTo; }
    QString printsTo; // a file printer's file; empty for a device

    bool pointsUnit = false;
    QString fontName;
    double size = 12;

private:
    void startPage();

    bool pageBroken_ = false;
    double used_ = 0; // points of the page taken
};

} // namespace ui
