/*
 * Paints the three StateGlyphs icons at run time, each into a fresh 18-by-18 transparent
 * antialiased pixmap: a filled, outlined block arrow pointing down for below target and up for
 * above target, and a filled circle with a white cross for an update error.
 */
#include "stockharbour/ui/state_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace stockharbour {

namespace {

// The down shape is the up shape mirrored across the pixmap's middle, with every y becoming 18 −
// y: the tip at (9, 2) becomes (9, 16) and the shoulders at y 10 move to y 8.
QIcon arrow(bool up, const QColor &colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (up) {
        path.moveTo(9, 2);
        path.lineTo(16, 10);
        path.lineTo(12, 10);
        path.lineTo(12, 16);
        path.lineTo(6, 16);
        path.lineTo(6, 10);
        path.lineTo(2, 10);
    } else {
        path.moveTo(9, 16);
        path.lineTo(16, 8);
        path.lineTo(12, 8);
        path.lineTo(12, 2);
        path.lineTo(6, 2);
        path.lineTo(6, 8);
        path.lineTo(2, 8);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
    p.setPen(colour.darker(150));
    p.drawPath(path);
    return QIcon(pixmap);
}

QIcon errorMark()
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(6, 6), QPointF(12, 12));
    p.drawLine(QPointF(12, 6), QPointF(6, 12));
    return QIcon(pixmap);
}

} // namespace

StateGlyphs StateGlyphs::drawn()
{
    return {arrow(false, QColor(210, 40, 40)), arrow(true, QColor(30, 150, 40)), errorMark()};
}

} // namespace stockharbour
