/*
 * Draws the program's pictures with QPainter at run time, on a 32 by 32 grid scaled to each
 * pixmap's size. sheaf paints the clipboard picture, and sheafIcon bundles it in five sizes into
 * one icon. drawn turns a one-off painting function into a single-size icon. Most pictures are
 * built once and kept in function-local statics; category, and every optionPage except page 0,
 * build theirs on each call.
 */
#include "clipsheaf/ui/clip_pictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace clipsheaf::ClipPictures {

namespace {
// A clipboard with a sheaf of sheets: the board, the clip and three lines.
QPixmap sheaf(int size, QColor board, QColor paper)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling lets every coordinate below be given on the 32-unit grid. At size 16 the factor is
    // 0.5, so the board at (5, 4), 22 by 26 units, covers (2.5, 2) to (13.5, 15) in pixels.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(board.darker(150), 1.2));
    p.setBrush(board);
    p.drawRoundedRect(QRectF(5, 4, 22, 26), 3, 3);
    p.setBrush(paper);
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.drawRect(QRectF(9, 8, 15, 19));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(11, 2, 10, 5), 1.5, 1.5);
    p.setPen(QPen(QColor(40, 80, 170), 1.6));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(11.5, 13 + i * 4.5), QPointF(21.5, 13 + i * 4.5));
    return pm;
}

QIcon sheafIcon(QColor board, QColor paper)
{
    QIcon icon;
    // With five sizes, QIcon picks the nearest pixmap for each place it is shown instead of
    // scaling a single one.
    for (int size : {16, 22, 32, 48, 64})
        icon.addPixmap(sheaf(size, board, paper));
    return icon;
}

QIcon drawn(int size, const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The callback draws in grid units, with antialiasing and the scale already set.
    draw(p);
    return QIcon(pm);
}
} // namespace

QIcon appIcon()
{
    // Built on the first call; later calls return the same icon.
    static const QIcon icon = sheafIcon(QColor(196, 140, 70), Qt::white);
    return icon;
}

QIcon trayIcon(bool active)
{
    static const QIcon on = sheafIcon(QColor(196, 140, 70), Qt::white);
    // A grey board and paper mark the inactive state. Both icons are built on the first call.
    static const QIcon off = sheafIcon(QColor(150, 150, 150), QColor(225, 225, 225));
    return active ? on : off;
}

QIcon category(bool open)
{
    // The style's own folder icons, fetched anew on every call.
    return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

QIcon textItem()
{
    static const QIcon icon = drawn(16, [](QPainter &p) {
        p.setPen(QPen(QColor(80, 80, 80), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 20, 26));
        p.setPen(QPen(QColor(40, 80, 170), 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(10, 9 + i * 5), QPointF(22, 9 + i * 5));
    });
    return icon;
}

QIcon imageItem()
{
    static const QIcon icon = drawn(16, [](QPainter &p) {
        p.setPen(QPen(QColor(80, 80, 80), 1.5));
        p.setBrush(QColor(190, 225, 250));
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 150, 60));
        QPainterPath hill;
        // The outline is left open. drawPath fills it as if it were closed from (28, 25) back to
        // (4, 25), which gives a green ridge along the bottom.
        hill.moveTo(4, 25);
        hill.lineTo(13, 13);
        hill.lineTo(20, 21);
        hill.lineTo(24, 17);
        hill.lineTo(28, 25);
        p.drawPath(hill);
        p.setBrush(QColor(240, 200, 40));
        p.drawEllipse(QPointF(23, 11), 3, 3);
    });
    return icon;
}

QIcon optionPage(int page)
{
    // Any page number outside 0 to 2, negative ones included, gets the default picture.
    switch (page) {
    case 0:
        return appIcon();
    case 1:
        return drawn(32, [](QPainter &p) {
            p.setPen(QPen(QColor(60, 60, 60), 1.2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 5, 22, 22));
            p.setBrush(QColor(50, 100, 200));
            p.drawRect(QRectF(6, 11, 20, 5));
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            for (int y : {8, 19, 23})
                p.drawLine(QPointF(8, y), QPointF(24, y));
        });
    case 2:
        return sheafIcon(QColor(120, 150, 200), Qt::white);
    default:
        return drawn(32, [](QPainter &p) {
            p.setPen(QPen(QColor(70, 70, 70), 1.2));
            p.setBrush(QColor(170, 170, 180));
            p.drawEllipse(QPointF(16, 16), 11, 11);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
            p.setPen(QPen(QColor(70, 70, 70), 4));
            // Eight teeth, one every 45 degrees. Each is drawn straight up from the centre and
            // rotated into place, and save and restore undo the transform before the next tooth.
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(16, 16);
                p.rotate(i * 45);
                p.drawLine(QPointF(0, -11), QPointF(0, -14));
                p.restore();
            }
        });
    }
}

} // namespace clipsheaf::ClipPictures
