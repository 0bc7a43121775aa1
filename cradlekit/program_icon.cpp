/*
 * Draws the program icon with a painter rather than loading an image. drawIcon paints on a 32-unit
 * grid scaled to the pixel size. programIcon gathers copies at 16, 32 and 48 pixels, so Qt can
 * pick the closest size.
 */
#include "cradlekit/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace cradlekit {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A size of 16 halves every coordinate; a size of 48 multiplies each by 1.5.
    p.scale(size / 32.0, size / 32.0);

    // Cradle.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(4, 24, 24, 6), 2, 2);
    // Handheld body, screen and buttons.
    p.setBrush(QColor(70, 110, 160));
    p.drawRoundedRect(QRectF(8, 2, 16, 25), 3, 3);
    p.setBrush(QColor(200, 220, 190));
    p.drawRect(QRectF(10.5, 5, 11, 12));
    // The buttons are filled without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(12 + i * 4, 21.5), 1.4, 1.4);
    // Arrow into the device: the install.
    p.setPen(QPen(QColor(20, 120, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 7), QPointF(16, 14));
    p.drawLine(QPointF(13, 11), QPointF(16, 14));
    p.drawLine(QPointF(19, 11), QPointF(16, 14));
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace cradlekit
