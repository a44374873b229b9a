// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScriptedPrinter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

// Records print jobs in memory as pages of text lines and rendered pictures. Pages open lazily,
// when text or a picture needs one, and used_ tracks the points taken. Ending a document adds it
// to the finished ones; aborting drops it and counts it.
void ScriptedPrinter::startPage()
{
    open.pages.append(QStringList());
    pageBroken_ = false;
    used_ = 0;
}

bool ScriptedPrinter::print(const QString& text)
{
    if (failPrinting)
        return false;
    // A break set by newPage takes effect here, so one with nothing after it leaves no blank page.
    if (open.pages.isEmpty() || pageBroken_)
        startPage();
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    open.pages.last() << lines;
    // "a\nb" at size 12 adds 24 points; text that overruns the height stays on its page.
    used_ += size * static_cast<double>(lines.size());
    return true;
}

bool ScriptedPrinter::picture(const Drawing& draw, double pictureWidth, double pictureHeight, const QString& text)
{
    if (failPrinting)
        return false;
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return true;
    // Shrinks in proportion, never enlarges: on the default page 1152 by 400 gets 0.5, so 576 by
    // 200.
    const double shrink = std::min({1.0, width / pictureWidth, height / pictureHeight});
    const double w = pictureWidth * shrink;
    const double h = pictureHeight * shrink;
    if (open.pages.isEmpty() || pageBroken_ || (used_ > 0 && used_ + h > height))
        startPage();
    QImage image(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, QRectF(0, 0, w, h));
    painter.end();
    open.pictures.append(
        {static_cast<int>(open.pages.size()) - 1, static_cast<int>(open.pages.last().size()), w, h, text, image});
    used_ += h;
    return true;
}

bool ScriptedPrinter::newPage()
{
    if (!open.pages.isEmpty())
        pageBroken_ = true;
    return true;
}

bool ScriptedPrinter::endDoc()
{
    documents.append(open);
    open = {};
    pageBroken_ = false;
    used_ = 0;
    return true;
}

bool ScriptedPrinter::abort()
{
    open = {};
    pageBroken_ = false;
    used_ = 0;
    ++aborted;
    return true;
}

} // namespace ui
