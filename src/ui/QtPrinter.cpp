#include "ui/QtPrinter.h"

#include <QFontMetricsF>

namespace ui {

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution)
{
    font_.setFamily(QStringLiteral("Courier New"));
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPointSizeF(12);
}

QtPrinter::~QtPrinter()
{
    if (painter_.isActive())
        painter_.end();
}

void QtPrinter::setFontName(const QString& name)
{
    font_.setFamily(name);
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
    return true;
}

bool QtPrinter::print(const QString& text)
{
    if (!begin())
        return false;
    if (pageBroken_) {
        if (!printer_.newPage()) {
            error_ = QStringLiteral("The printer refused a new page.");
            return false;
        }
        y_ = 0;
        pageBroken_ = false;
    }
    const QFontMetricsF metrics(font_, &printer_);
    const double pageHeight = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : normalised.split(QLatin1Char('\n'))) {
        // Lines beyond the foot of the paper go on to a new sheet.
        if (y_ > 0 && y_ + metrics.height() > pageHeight) {
            printer_.newPage();
            y_ = 0;
        }
        painter_.drawText(QPointF(0, y_ + metrics.ascent()), line);
        y_ += metrics.lineSpacing();
    }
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

} // namespace ui
