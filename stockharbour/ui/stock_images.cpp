/*
 * Draws the namespace's pictures with QPainter: action icons chosen by name, 18-pixel misc
 * pictures and 14-pixel arrow pictures chosen by index, and the harbour mark at any size. action,
 * misc and arrow keep each result in one shared hash under a prefixed key, so a picture is drawn
 * on its first request and the stored pixmap is returned afterwards. application and trayOffline
 * keep their multi-size icons in function statics, while logo draws the mark anew on each call.
 * The small helpers paint in the 18-unit space of the default canvas.
 */
#include "stockharbour/ui/stock_images.h"

#include "stockharbour/ui/state_glyphs.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace stockharbour::StockImages {

namespace {

// Shared palette of the drawings; kPaper fills page backgrounds.
const QColor kNavy(20, 40, 120);
const QColor kGreen(30, 150, 40);
const QColor kRed(200, 35, 35);
const QColor kGold(215, 160, 20);
const QColor kPaper(250, 250, 244);

// Fully transparent, so only painted shapes show; 18 pixels square unless a size is given.
QPixmap canvas(int size = 18)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet with its top-right corner cut off by 4 units, filled with kPaper and outlined in grey.
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(kPaper);
    p.drawPath(path);
}

// A folder with a tab at fixed coordinates inside the 18-unit canvas, outlined in the fill colour
// darkened.
void folder(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    QPainterPath path;
    // Half-unit coordinates put 1-pixel antialiased outlines on pixel centres, keeping them sharp.
    path.moveTo(1.5, 4.5);
    path.lineTo(6.5, 4.5);
    path.lineTo(8.5, 6.5);
    path.lineTo(16.5, 6.5);
    path.lineTo(16.5, 15.5);
    path.lineTo(1.5, 15.5);
    path.closeSubpath();
    p.drawPath(path);
}

// White bold text centred on a filled circle; the font's pixel size is 72 percent of the circle's
// height, so the default 17-unit circle gets 12-pixel text.
void badge(QPainter &p, const QString &text, const QColor &colour, const QRectF &r = QRectF(0.5, 0.5, 17, 17))
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(r);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(int(r.height() * 0.72));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

// Each arm reaches 4 units from the centre, giving an 8-unit plus with flat ends.
void plusMark(QPainter &p, const QPointF &c, const QColor &colour)
{
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

// half is the distance from the centre to each end along both axes; the default 3.5 makes a 7-unit
// X.
void crossMark(QPainter &p, const QPointF &c, const QColor &colour, double half = 3.5)
{
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c - QPointF(half, half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// A block arrow pointing right, its tip at x 16 and its shaft 4 units thick around y.
void rightArrow(QPainter &p, double y, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(2, y - 2);
    path.lineTo(10, y - 2);
    path.lineTo(10, y - 6);
    path.lineTo(16, y);
    path.lineTo(10, y + 6);
    path.lineTo(10, y + 2);
    path.lineTo(2, y + 2);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPath(path);
}

// The drawing is chosen by exact name; an unrecognised name yields a null pixmap, which action
// turns into an empty QIcon.
QPixmap drawAction(const QString &name)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == u"FileNew") {
        page(p, QRectF(3.5, 1.5, 11, 15));
    } else if (name == u"FileOpen") {
        folder(p, QColor(240, 200, 90));
    } else if (name == u"FileSaveAs") {
        p.setPen(QPen(kNavy.darker(130), 1));
        p.setBrush(kNavy);
        p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 9, 6));
        p.setBrush(QColor(180, 180, 190));
        p.drawRect(QRectF(5.5, 11.5, 7, 5));
    } else if (name == u"FileSaveSnapshot") {
        p.setPen(QPen(QColor(50, 50, 60), 1));
        p.setBrush(QColor(90, 95, 110));
        p.drawRoundedRect(QRectF(1.5, 5.5, 15, 10), 2, 2);
        p.drawRect(QRectF(6.5, 3.5, 5, 2));
        p.setBrush(QColor(170, 210, 250));
        p.drawEllipse(QRectF(5.5, 7.5, 7, 7));
    } else if (name == u"FileExport") {
        page(p, QRectF(1.5, 1.5, 10, 15));
        rightArrow(p, 10, kGreen);
    } else if (name == u"FileOffline") {
        p.setPen(QPen(QColor(80, 80, 80), 2));
        p.drawLine(QPointF(2, 9), QPointF(7, 9));
        p.drawLine(QPointF(11, 9), QPointF(16, 9));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(5, 6, 3, 6));
        p.drawRect(QRectF(10, 6, 3, 6));
        crossMark(p, QPointF(9, 9), kRed, 3);
    } else if (name == u"FileExit") {
        p.setPen(QPen(QColor(110, 70, 30), 1));
        p.setBrush(QColor(170, 110, 50));
        p.drawRect(QRectF(3.5, 1.5, 9, 15));
        p.setBrush(kGold);
        p.drawEllipse(QRectF(9.5, 8.5, 2, 2));
    } else if (name == u"EditPreferences") {
        p.setPen(QPen(QColor(70, 70, 80), 3.2, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(9, 9);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(-8, 0), QPointF(8, 0));
            p.restore();
        }
        p.setPen(QPen(QColor(70, 70, 80), 1));
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 6.5, 5, 5));
    } else if (name == u"EditStockGroups") {
        const QColor colours[3] = {kNavy, kGreen, kGold};
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            p.drawRoundedRect(QRectF(2, 2 + i * 5.5, 14, 4), 1, 1);
        }
    } else if (name == u"EditTradeSitesList" || name == u"FreeRT") {
        // The trade sites and FreeRT entries share this globe; FreeRT adds two hands over it.
        p.setPen(QPen(kNavy, 1.2));
        p.setBrush(QColor(170, 210, 250));
        p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        p.drawEllipse(QRectF(5.5, 1.5, 7, 15));
        p.drawLine(QPointF(1.5, 9), QPointF(16.5, 9));
        if (name == u"FreeRT") {
            p.setPen(QPen(kRed, 2));
            p.drawLine(QPointF(9, 9), QPointF(9, 4));
            p.drawLine(QPointF(9, 9), QPointF(13, 11));
        }
    } else if (name == u"ViewSnapshot") {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 15, 15));
        p.setPen(QPen(kGreen, 1.8));
        p.drawPolyline(QPolygonF({QPointF(3, 13), QPointF(7, 8), QPointF(10, 11), QPointF(15, 4)}));
    } else if (name == u"ViewSummary") {
        badge(p, QStringLiteral("\u03a3"), kNavy);
    } else if (name == u"ViewAlerts") {
        p.setPen(QPen(kGold.darker(150), 1));
        p.setBrush(kGold);
        QPainterPath bell;
        bell.moveTo(3, 14);
        bell.cubicTo(5, 12, 4, 3, 9, 3);
        bell.cubicTo(14, 3, 13, 12, 15, 14);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QRectF(7.5, 13.5, 3, 3));
    } else if (name == u"ViewUpdatesLog") {
        page(p, QRectF(3.5, 1.5, 11, 15));
        p.setPen(QPen(kNavy, 1));
        for (int y = 5; y <= 14; y += 3)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(12.5, y + 0.5));
    } else if (name == u"PortNew") {
        folder(p, QColor(240, 200, 90));
        plusMark(p, QPointF(12, 11), kGreen);
    } else if (name == u"PortDelete") {
        folder(p, QColor(240, 200, 90));
        crossMark(p, QPointF(12, 11), kRed);
    } else if (name == u"PortClone") {
        folder(p, QColor(220, 180, 80));
        // The second folder is drawn over the first, shifted 2 units right and down.
        p.translate(2, 2);
        folder(p, QColor(245, 215, 120));
    } else if (name == u"PortManualUpdate") {
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
        // drawArc takes angles in sixteenths of a degree: the arc starts at 30 degrees and runs
        // 280, leaving a gap where the arrow head is drawn next.
        p.drawArc(QRectF(3, 3, 12, 12), 30 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(15.5, 2);
        head.lineTo(15.5, 8);
        head.lineTo(10, 6);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPath(head);
    } else if (name == u"PortEditReserve") {
        badge(p, QStringLiteral("$"), kGold.darker(110));
    } else if (name == u"PortEdit") {
        folder(p, QColor(240, 200, 90));
        p.setPen(QPen(kNavy, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 15), QPointF(16, 7));
    } else if (name == u"StockWizard") {
        p.setPen(QPen(QColor(60, 40, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 16), QPointF(12, 7));
        p.setPen(QPen(kGold, 1.6));
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(13, 5);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(-4, 0), QPointF(4, 0));
            p.restore();
        }
    } else if (name == u"StockNew") {
        plusMark(p, QPointF(9, 9), kGreen);
        p.setPen(QPen(kGreen, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 3), QPointF(9, 15));
        p.drawLine(QPointF(3, 9), QPointF(15, 9));
    } else if (name == u"StockDelete") {
        p.setPen(QPen(kRed, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(14, 14));
        p.drawLine(QPointF(14, 4), QPointF(4, 14));
    } else if (name == u"StockMove") {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(200, 210, 240));
        p.drawRect(QRectF(1.5, 1.5, 7, 7));
        rightArrow(p, 12, kNavy);
    } else if (name == u"StockCopy") {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(200, 210, 240));
        p.drawRect(QRectF(1.5, 1.5, 9, 9));
        p.drawRect(QRectF(7.5, 7.5, 9, 9));
    } else if (name == u"StockBuy") {
        badge(p, QStringLiteral("B"), kGreen);
    } else if (name == u"StockSell") {
        badge(p, QStringLiteral("S"), kRed);
    } else if (name == u"StockAddShares") {
        badge(p, QStringLiteral("+"), kGreen.darker(120));
    } else if (name == u"StockDividends") {
        badge(p, QStringLiteral("D"), kGold.darker(120));
    } else if (name == u"StockSplit") {
        badge(p, QStringLiteral("\u00bd"), QColor(120, 60, 160));
    } else if (name == u"StockEdit") {
        page(p, QRectF(1.5, 1.5, 11, 15));
        p.setPen(QPen(kNavy, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 15), QPointF(16, 5));
    } else if (name == u"StockOperations") {
        badge(p, QStringLiteral("$"), kGreen.darker(130));
    } else if (name == u"HelpHelp") {
        badge(p, QStringLiteral("?"), QColor(40, 90, 200));
    } else if (name == u"HelpAbout") {
        badge(p, QStringLiteral("i"), QColor(40, 90, 200));
    } else if (name == u"HelpEnableWizard") {
        badge(p, QStringLiteral("W"), QColor(120, 60, 160));
    } else {
        return {};
    }
    return pixmap;
}

// misc pictures 1 to 3 come from StateGlyphs, so the grid and the alert window show the same
// drawings; 0 and 4 to 6 are drawn here, and any other index gives a null pixmap.
QPixmap drawMisc(int index)
{
    // Building all three state glyphs for one index costs only once per index, since misc caches
    // the result.
    const StateGlyphs states = StateGlyphs::drawn();
    switch (index) {
    case 1:
        return states.below.pixmap(18, 18);
    case 2:
        return states.above.pixmap(18, 18);
    case 3:
        return states.error.pixmap(18, 18);
    default:
        break;
    }
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0:
        // Picture 0 is a sigma badge on a slightly smaller circle than the default badge.
        badge(p, QStringLiteral("\u03a3"), kNavy, QRectF(1, 1, 16, 16));
        break;
    case 4:
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}));
        break;
    case 5:
        p.setPen(QPen(kNavy, 1.2));
        p.setBrush(QColor(250, 230, 150));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 2), QPointF(4, 16), QPointF(14, 16)}));
        break;
    case 6:
        crossMark(p, QPointF(9, 9), kRed, 5);
        break;
    default:
        return {};
    }
    return pixmap;
}

// Drawn on a 14-pixel canvas, the arrow width the grid reserves; the index is the ArrowGlyph
// value, and anything outside 0 to 6 gives a null pixmap.
QPixmap drawArrow(int index)
{
    QPixmap pixmap = canvas(14);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Fills a triangle spanning x 1.5 to 12.5, its point at x 7 on the top edge when up and on the
    // bottom edge when down.
    auto triangle = [&p](bool up, const QColor &colour, double top, double bottom) {
        QPainterPath path;
        if (up) {
            path.moveTo(7, top);
            path.lineTo(12.5, bottom);
            path.lineTo(1.5, bottom);
        } else {
            path.moveTo(1.5, top);
            path.lineTo(12.5, top);
            path.lineTo(7, bottom);
        }
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    };
    switch (index) {
    case 0:
        triangle(false, kRed, 3, 11);
        break;
    case 1:
        triangle(false, QColor(60, 60, 60), 4.5, 9.5);
        break;
    case 2:
        p.setPen(QPen(QColor(40, 90, 200), 2));
        p.drawLine(QPointF(2, 5), QPointF(12, 5));
        p.drawLine(QPointF(2, 9), QPointF(12, 9));
        break;
    case 3:
        triangle(true, QColor(60, 60, 60), 4.5, 9.5);
        break;
    case 4:
        triangle(true, kGreen, 3, 11);
        break;
    case 5:
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(11, 11));
        p.drawLine(QPointF(11, 6), QPointF(11, 11));
        p.drawLine(QPointF(6, 11), QPointF(11, 11));
        break;
    case 6:
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 11), QPointF(11, 3));
        p.drawLine(QPointF(6, 3), QPointF(11, 3));
        p.drawLine(QPointF(11, 3), QPointF(11, 8));
        break;
    default:
        return {};
    }
    return pixmap;
}

// The harbour mark: a navy square with a rising chart line over water.
QPixmap drawMark(int size, bool offline)
{
    // The mark is drawn in a 32-unit space scaled to size: 16 pixels gives a scale of 0.5, 128 a
    // scale of 4.
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    // Offline swaps each colour for a grey.
    p.setBrush(offline ? QColor(110, 110, 120) : kNavy);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setBrush(offline ? QColor(170, 170, 180) : QColor(60, 140, 220));
    QPainterPath water;
    water.moveTo(1, 24);
    water.cubicTo(8, 21, 12, 27, 18, 24);
    water.cubicTo(23, 21, 27, 26, 31, 23);
    water.lineTo(31, 26);
    // The water's bottom corners follow arcs of radius 5, the same as the rounded square's, so the
    // water fills the square's lower corners exactly.
    water.arcTo(QRectF(21, 21, 10, 10), 0, -90);
    water.lineTo(6, 31);
    water.arcTo(QRectF(1, 21, 10, 10), -90, -90);
    water.closeSubpath();
    p.drawPath(water);
    p.setPen(
        QPen(offline ? QColor(220, 220, 220) : QColor(120, 230, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 19), QPointF(12, 12), QPointF(17, 15), QPointF(26, 6)}));
    return pixmap;
}

// Returns the stored pixmap for key, calling draw only on a miss; null results are stored too, so
// an unknown name is not drawn again. The reference points into the hash and must be copied before
// the next insertion, which may reallocate it; each caller here copies at once.
template <typename Draw> const QPixmap &cached(QHash<QString, QPixmap> &cache, const QString &key, Draw draw)
{
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, draw());
    return *it;
}

QHash<QString, QPixmap> &cache()
{
    // One hash for all three kinds; the "a:", "m:" and "r:" key prefixes keep action names and the
    // two index ranges apart.
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

QIcon markIcon(bool offline)
{
    QIcon icon;
    // Several drawn sizes let QIcon pick the closest one instead of scaling a single pixmap.
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(drawMark(size, offline));
    return icon;
}

} // namespace

QIcon action(const QString &name)
{
    // The lambda captures name by reference, which holds because cached runs it before this call
    // returns.
    const QPixmap &pixmap = cached(cache(), QStringLiteral("a:") + name, [&] { return drawAction(name); });
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap misc(int index)
{
    return cached(cache(), QStringLiteral("m:") + QString::number(index), [&] { return drawMisc(index); });
}

QPixmap arrow(ArrowGlyph glyph)
{
    const int index = static_cast<int>(glyph);
    return cached(cache(), QStringLiteral("r:") + QString::number(index), [&] { return drawArrow(index); });
}

QIcon application()
{
    // Drawn once on the first call and returned by copy thereafter.
    static const QIcon icon = markIcon(false);
    return icon;
}

QIcon trayOnline()
{
    // The online tray icon is the application icon itself.
    return application();
}

QIcon trayOffline()
{
    static const QIcon icon = markIcon(true);
    return icon;
}

// Not cached: each call draws a new square mark height pixels on a side.
QPixmap logo(int height)
{
    return drawMark(height, false);
}

} // namespace stockharbour::StockImages
