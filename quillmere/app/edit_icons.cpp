#include "quillmere/app/edit_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace quillmere::EditIcons {

namespace {

// One picture drawn on a 16 x 16 grid at the sizes tool bars ask for.
QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 140, 180), 1));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

} // namespace

QIcon cut()
{
    static const QIcon fallback = drawn([](QPainter &p) {
        // Two blades crossing above two round handles.
        p.setPen(QPen(QColor(110, 110, 120), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 10), QPointF(11, 1.5));
        p.drawLine(QPointF(10.5, 10), QPointF(5, 1.5));
        p.setPen(QPen(QColor(170, 30, 30), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.3), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 12.3), 2.3, 2.3);
    });
    return QIcon::fromTheme(QStringLiteral("edit-cut"), fallback);
}

QIcon copy()
{
    static const QIcon fallback = drawn([](QPainter &p) {
        sheet(p, QRectF(1.5, 1.5, 8, 10));
        sheet(p, QRectF(6.5, 4.5, 8, 10));
    });
    return QIcon::fromTheme(QStringLiteral("edit-copy"), fallback);
}

QIcon paste()
{
    static const QIcon fallback = drawn([](QPainter &p) {
        // A clipboard with a sheet on it.
        p.setPen(QPen(QColor(110, 70, 20), 1));
        p.setBrush(QColor(190, 130, 60));
        p.drawRoundedRect(QRectF(1.5, 2.5, 11, 12.5), 1.5, 1.5);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(200, 200, 205));
        p.drawRoundedRect(QRectF(4.5, 1, 5, 3), 1, 1);
        sheet(p, QRectF(6.5, 6.5, 8, 9));
    });
    return QIcon::fromTheme(QStringLiteral("edit-paste"), fallback);
}

} // namespace quillmere::EditIcons
