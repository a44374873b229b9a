#pragma once

#include "ui/Printer.h"

#include <QStringList>

namespace ui {

// A printer that keeps what it was given: the pages of every document.
class ScriptedPrinter : public Printer
{
public:
    double height = 756; // a Letter page with half-inch margins, in points
    bool failPrinting = false;

    struct Document
    {
        QList<QStringList> pages; // lines of each page
    };
    QList<Document> documents; // ended documents
    Document open;             // the one being printed

    void setScaleModePoints() override { pointsUnit = true; }
    void setFontName(const QString& name) override { fontName = name; }
    void setFontSize(double points) override { size = points; }
    double fontSize() const override { return size; }
    double printableHeight() const override { return height; }
    bool print(const QString& text) override;
    bool newPage() override;
    bool endDoc() override;
    QString error() const override { return failPrinting ? QStringLiteral("The printer is out of paper.") : QString(); }

    bool pointsUnit = false;
    QString fontName;
    double size = 12;

private:
    bool pageBroken_ = false;
};

} // namespace ui
