/*
 * Draws the outline's small row pictures and the program picture with QPainter onto transparent
 * pixmaps, with sizes taken from the header's constants. icon() reduces an image index to one of
 * three drawings: a lined sheet, a checkbox, or a progress circle. Indices from 21 up draw the
 * same pictures with an extra sheet behind. Icon and priority pictures are drawn once per key and
 * kept in function-local static hashes, the note icon is drawn once, and programPicture draws anew
 * on every call at the size asked for.
 */
#include "quillmere/view/item_images.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace quillmere::ItemImages {

namespace {

// QPixmap leaves its pixels uninitialised, so the fill makes every pixel that is not painted
// see-through.
QPixmap blank(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// A branch shows a second sheet behind its own picture.
void drawBranchBack(QPainter &p)
{
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(225, 225, 215));
    // The .5 coordinates put 1-pixel pen lines on pixel centres, so antialiased edges stay sharp;
    // this sheet sits 3 pixels right of and above the front sheet, so only its top and right edges
    // show.
    p.drawRect(QRectF(6.5, 0.5, 12, 11));
}

void drawRegular(QPainter &p, bool branch)
{
    // The back sheet must be painted first so the front sheet covers most of it.
    if (branch)
        drawBranchBack(p);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(3.5, 3.5, 12, 11));
    p.setPen(QColor(150, 150, 150));
    // Three ruled lines at y 6.5, 9.5 and 12.5 inside the sheet.
    for (int y : {7, 10, 13})
        p.drawLine(QPointF(6, y - 0.5), QPointF(13, y - 0.5));
}

void drawCheck(QPainter &p, bool done, bool branch)
{
    if (branch)
        drawBranchBack(p);
    p.setPen(QColor(60, 60, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 3.5, 11, 11));
    // Only a done action gets the tick, drawn with a 2-pixel round pen; an open one is an empty
    // box.
    if (done) {
        p.setPen(QPen(QColor(20, 130, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(5.5, 9);
        tick.lineTo(8.5, 12);
        tick.lineTo(13.5, 5.5);
        p.drawPath(tick);
    }
}

void drawProgress(QPainter &p, int tenths, bool branch)
{
    if (branch)
        drawBranchBack(p);
    const QRectF r(3.5, 3.5, 11, 11);
    p.setPen(QColor(50, 70, 110));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    // Zero tenths leaves an empty circle, 10 or more fills a green inner disc, and 1 to 9 draw a
    // blue wedge.
    if (tenths > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(tenths >= 10 ? QColor(20, 140, 50) : QColor(70, 120, 200));
        if (tenths >= 10)
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        else
            p.drawPie(r.adjusted(1, 1, -1, -1), 90 * 16, -tenths * 36 * 16);
    }
}

QPixmap draw(int index)
{
    QPixmap pix = blank(IconWidth, IconHeight);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A branch index is its leaf index plus 14. For example, 23 gives base 9 (a done checkbox with
    // a back sheet), and 30 gives base 16 (6 tenths of progress). Any base outside 8..20 falls
    // through to the regular sheet.
    const bool branch = index >= 21;
    const int base = branch ? index - 14 : index;
    if (base == 8 || base == 9)
        drawCheck(p, base == 9, branch);
    else if (base >= 10 && base <= 20)
        drawProgress(p, base - 10, branch);
    else
        drawRegular(p, branch);
    return pix;
}

} // namespace

QPixmap icon(int imageIndex)
{
    // Each index is drawn only on its first request; the hash is never emptied, and later calls
    // return the stored pixmap.
    static QHash<int, QPixmap> cache;
    auto it = cache.find(imageIndex);
    if (it == cache.end())
        it = cache.insert(imageIndex, draw(imageIndex));
    return *it;
}

QPixmap noteIcon()
{
    // The lambda runs once, on the first call, when the static is initialised.
    static const QPixmap pix = [] {
        QPixmap pm = blank(IconWidth, IconHeight);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath sheet;
        // The top edge stops 3 pixels short and cuts diagonally down, giving the sheet a folded
        // corner.
        sheet.moveTo(4.5, 1.5);
        sheet.lineTo(12.5, 1.5);
        sheet.lineTo(15.5, 4.5);
        sheet.lineTo(15.5, 14.5);
        sheet.lineTo(4.5, 14.5);
        sheet.closeSubpath();
        p.setPen(QColor(150, 120, 30));
        p.setBrush(QColor(255, 236, 140));
        p.drawPath(sheet);
        p.setPen(QColor(160, 130, 60));
        for (int y : {6, 9, 12})
            p.drawLine(QPointF(6.5, y + 0.5), QPointF(13.5, y + 0.5));
        return pm;
    }();
    return pix;
}

QPixmap priority(int priority)
{
    // The cache is keyed by the raw value, so out-of-range priorities get entries of their own.
    static QHash<int, QPixmap> cache;
    auto it = cache.find(priority);
    if (it != cache.end())
        return *it;
    static const QColor colours[] = {QColor(210, 40, 40), QColor(230, 120, 20), QColor(200, 170, 0),
                                     QColor(60, 150, 60), QColor(70, 110, 190)};
    QPixmap pm = blank(PriorityWidth, IconHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // qBound only limits the colour choice: 0 takes the red of priority 1 and 9 takes the blue of
    // 5, while the number drawn below stays the raw value.
    p.setBrush(colours[qBound(1, priority, 5) - 1]);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString::number(priority));
    // Painting is ended before the pixmap is copied into the cache and returned.
    p.end();
    return *cache.insert(priority, pm);
}

QPixmap programPicture(int size)
{
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in a 48-by-48 design space; a size of 24 scales it by 0.5.
    p.scale(size / 48.0, size / 48.0);
    // A quill over an outline sheet.
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.setBrush(QColor(252, 250, 240));
    p.drawRoundedRect(QRectF(6, 4, 30, 40), 3, 3);
    p.setPen(Qt::NoPen);
    const QColor bullets[] = {QColor(70, 110, 190), QColor(60, 150, 60), QColor(210, 40, 40)};
    // Each row is {y, x}: the bullet sits at x, and the bar starts at x + 4 with width 28 - x, so
    // every bar ends at 32. Rows at x 15 appear indented as children.
    const double rows[][2] = {{11, 10}, {18, 15}, {25, 15}, {32, 10}, {39, 15}};
    for (int i = 0; i < 5; ++i) {
        // The bullet colours cycle blue, green, red by i % 3.
        p.setBrush(bullets[i % 3]);
        p.drawEllipse(QPointF(rows[i][1], rows[i][0]), 1.8, 1.8);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(rows[i][1] + 4, rows[i][0] - 1, 28 - rows[i][1], 2));
    }
    QPainterPath quill;
    // The feather is two cubic curves between the tip at (44, 3) and the base near (24, 32) to
    // (27, 30); the line after it is the nib.
    quill.moveTo(44, 3);
    quill.cubicTo(36, 6, 28, 16, 24, 32);
    quill.lineTo(27, 30);
    quill.cubicTo(33, 22, 41, 12, 44, 3);
    p.setBrush(QColor(120, 60, 150));
    p.setPen(QPen(QColor(70, 30, 90), 1));
    p.drawPath(quill);
    p.setPen(QPen(QColor(40, 20, 50), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 31), QPointF(22, 38));
    return pm;
}

} // namespace quillmere::ItemImages
