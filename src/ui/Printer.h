// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace ui {

// The printer as the print pipeline drives it: points as the unit, a font,
// the printable height, lines of text, new pages and the end of a document.
class Printer
{
public:
    virtual ~Printer() = default;

    virtual void setScaleModePoints() = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    // Height of the printable area of a page, in points.
    virtual double printableHeight() const = 0;
    // Width of the printable area and of a text in the current font, in
    // points, so that lines can be made no wider than the paper.
    virtual double printableWidth() const = 0;
    virtual double textWidth(const QString& text) const = 0;

    // Prints the text (lines separated by CR LF) and moves to the next line.
    // These return false on failure, with the reason in error().
    virtual bool print(const QString& text) = 0;
    // Draws a picture `width` by `height` points at the current line and
    // moves below it; where it does not fit under what the page holds, it
    // goes at the top of a new page, and where it is larger than a page, it
    // is made smaller to fit. `draw` paints it into the rectangle given, on
    // the printer's own painter, so that lines and text stay sharp. `text`
    // stands for the picture where the page is read rather than seen.
    using Drawing = std::function<void(QPainter& painter, const QRectF& area)>;
    virtual bool picture(const Drawing& draw, double width, double height, const QString& text) = 0;
    // Ends the current page; a page is only started when something follows.
    virtual bool newPage() = 0;
    // Hands the document to the printer.
    virtual bool endDoc() = 0;
    // Drops the document being printed instead: nothing of it is printed, and
    // a file it was going to leaves nothing behind. False when the printer has
    // taken part of it already and cannot take it back.
    virtual bool abort() = 0;
    virtual QString error() const = 0;
    // The file the printer writes (a PDF printer's), so that the user can be
    // told where the document went; empty for a device.
    virtual QString outputFile() const = 0;
};

} // namespace ui
