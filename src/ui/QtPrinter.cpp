// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPrinter.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

namespace ui {

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution)
{
    // The print dialog names a PDF file after the document.
    printer_.setDocName(QStringLiteral("Zovaria list"));
    font_.setPointSizeF(12);
    setFontName(QStringLiteral("Courier New"));
}

QtPrinter::~QtPrinter()
{
    if (painter_.isActive())
        painter_.end();
}

void QtPrinter::setFontName(const QString& name)
{
    // The system's own stand-in for the named font comes first (a Courier
    // clone for Courier New); a style hint would pass it over for some other
    // fixed-pitch font. Only where no stand-in has a fixed pitch, which the
    // columns of a list need, does any fixed-pitch font do.
    font_.setFamily(name);
    font_.setStyleHint(QFont::AnyStyle);
    if (!QFontInfo(font_).fixedPitch())
        font_.setStyleHint(QFont::TypeWriter);
    if (painter_.isActive())
        painter_.setFont(font_);
}

void QtPrinter::setFontSize(double points)
{
    font_.setPointSizeF(points);
    if (painter_.isActive())
        painter_.setFont(font_);
}

double QtPrinter::printableHeight() const
{
    return printer_.pageLayout().paintRect(QPageLayout::Point).height();
}

double QtPrinter::printableWidth() const
{
    // From the same pixels as the wrapping in print(), so that a line made to
    // fit is never wrapped there.
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).width() * 72.0 / printer_.resolution();
}

double QtPrinter::textWidth(const QString& text) const
{
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text) * 72.0 / printer_.resolution();
}

bool QtPrinter::begin()
{
    if (painter_.isActive())
        return true;
    if (!painter_.begin(&printer_)) {
        error_ = printer_.outputFormat() == QPrinter::PdfFormat
                     ? QStringLiteral("The PDF file \"%1\" cannot be written.").arg(printer_.outputFileName())
                     : QStringLiteral("The printer \"%1\" cannot be used.").arg(printer_.printerName());
        return false;
    }
    painter_.setFont(font_);
    y_ = 0;
    pageBroken_ = false;
    pageTexts_ = {QStringList()};
    return true;
}

bool QtPrinter::turnPage()
{
    if (!printer_.newPage()) {
        error_ = QStringLiteral("The printer refused a new page.");
        return false;
    }
    y_ = 0;
    pageTexts_.append(QStringList());
    return true;
}

bool QtPrinter::startBrokenPage()
{
    if (!pageBroken_)
        return true;
    pageBroken_ = false;
    return turnPage();
}

bool QtPrinter::print(const QString& text)
{
    if (!begin() || !startBrokenPage())
        return false;
    const QFontMetricsF metrics(font_, &printer_);
    const double pageHeight = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    // Pages are laid out counting a line as the font size in points; a font's
    // own line spacing is larger and would push a full page over the foot of
    // the paper.
    const double pitch = font_.pointSizeF() * printer_.resolution() / 72.0;
    // A line wider than the paper goes on over the next lines rather than off
    // its edge (a long description of a computer part); the pitch is fixed.
    const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    const double pageWidth = printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
    const qsizetype perLine =
        advance > 0 ? std::max<qsizetype>(1, static_cast<qsizetype>(pageWidth / advance + 1e-6)) : 0;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : normalised.split(QLatin1Char('\n'))) {
        // Lines beyond the foot of the paper go on to a new sheet; an empty
        // one (the end of the last line) starts none.
        if (line.isEmpty()) {
            y_ += pitch;
            pageTexts_.last() << QString();
            continue;
        }
        for (qsizetype from = 0; from<line.size(); from += perLine> 0 ? perLine : line.size()) {
            if (y_ > 0 && y_ + pitch > pageHeight && !turnPage())
                return false;
            const QString shown = perLine > 0 ? line.mid(from, perLine) : line;
            painter_.drawText(QPointF(0, y_ + metrics.ascent()), shown);
            pageTexts_.last() << shown;
            y_ += pitch;
        }
    }
    return true;
}

bool QtPrinter::picture(const Drawing& draw, double width, double height, const QString& text)
{
    if (width <= 0 || height <= 0)
        return true;
    if (!begin() || !startBrokenPage())
        return false;
    const double dpi = printer_.resolution();
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    double w = width * dpi / 72.0;
    double h = height * dpi / 72.0;
    const double shrink = std::min({1.0, page.width() / w, page.height() / h});
    w *= shrink;
    h *= shrink;
    if (y_ > 0 && y_ + h > page.height() && !turnPage())
        return false;
    painter_.save();
    draw(painter_, QRectF(0, y_, w, h));
    painter_.restore();
    y_ += h;
    pageTexts_.last() << text;
    return true;
}

bool QtPrinter::newPage()
{
    if (painter_.isActive())
        pageBroken_ = true;
    return true;
}

bool QtPrinter::endDoc()
{
    pageBroken_ = false;
    if (!painter_.isActive())
        return true;
    if (!painter_.end()) {
        error_ = QStringLiteral("The printout could not be finished.");
        return false;
    }
    return true;
}

bool QtPrinter::abort()
{
    pageBroken_ = false;
    if (!painter_.isActive())
        return true;
    const bool toFile = printer_.outputFormat() == QPrinter::PdfFormat;
    const bool dropped = printer_.abort();
    painter_.end();
    // A PDF file is written as the pages come; what there is of it goes.
    if (toFile && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
    return dropped || toFile;
}

QString QtPrinter::outputFile() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
}

} // namespace ui
