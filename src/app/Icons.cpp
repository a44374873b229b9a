// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zov::icons {
namespace {

// The drawings use fixed coordinates for this size; a smaller value would crop them, not scale
// them.
constexpr int side = 32;

// A new QPixmap has undefined contents, so it is cleared before anything is drawn.
QPixmap canvas()
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet of paper with a folded corner.
void drawSheet(QPainter& p)
{
    // The slanted edge from (19, 3) to (26, 10) is the cut corner; the two lines drawn last meet
    // at (19, 10) to form the fold.
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(19, 3);
    sheet.lineTo(26, 10);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(19, 3), QPointF(19, 10));
    p.drawLine(QPointF(19, 10), QPointF(26, 10));
}

QPixmap drawnNew()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);
    // A plus centred on (16, 20), with arms 5 long each way.
    p.setPen(QPen(QColor(30, 140, 40), 3));
    p.drawLine(QPointF(16, 15), QPointF(16, 25));
    p.drawLine(QPointF(11, 20), QPointF(21, 20));
    return pixmap;
}

QPixmap drawnOpen()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 20), 1.5));
    p.setBrush(QColor(235, 190, 80));
    p.drawRect(QRectF(3, 9, 24, 18));
    p.drawRect(QRectF(3, 6, 10, 4));
    // The lighter front is drawn last so that it covers the lower part of the back.
    p.setBrush(QColor(250, 215, 120));
    QPolygonF flap;
    flap << QPointF(7, 14) << QPointF(30, 14) << QPointF(26, 27) << QPointF(3, 27);
    p.drawPolygon(flap);
    return pixmap;
}

QPixmap drawnExit()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5, 3, 14, 26));
    // An arrow leaving the door: all three strokes end at its tip, (28, 16).
    p.setPen(QPen(QColor(190, 30, 30), 3));
    p.drawLine(QPointF(13, 16), QPointF(28, 16));
    p.drawLine(QPointF(23, 11), QPointF(28, 16));
    p.drawLine(QPointF(23, 21), QPointF(28, 16));
    return pixmap;
}

// The fallback is drawn before the call, even when the theme has the icon and it goes unused.
QIcon themed(const char* name, const QPixmap& fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(name), QIcon(fallback));
}

} // namespace

QIcon newCollection()
{
    return themed("document-new", drawnNew());
}

QIcon openCollection()
{
    return themed("document-open", drawnOpen());
}

QIcon exitProgram()
{
    return themed("application-exit", drawnExit());
}

QIcon application()
{
    // The sizes the desktop installs, drawn from the same picture at build time.
    QIcon icon;
    // Each size needs a picture under its own resource folder, 16 under :/icons/16/ for instance.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/org.zovaria.Zovaria.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace zov::icons
