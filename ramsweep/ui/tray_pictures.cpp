/*
 * Paints the tray icon's 16×16 pictures in code. The state names draw a memory module, left white
 * for the "_O" names. The idle and work names draw an upper symbol over a white framed lower box.
 * drawNumber paints a picture and writes text into its lower part. It uses a font that numberFont
 * sizes once per text length and caches in m_fonts, so keeping one TrayPictures object lets later
 * calls reuse the measured sizes.
 */
#include "ramsweep/ui/tray_pictures.h"

#include "ramsweep/monitor/tray_icon_rules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace ramsweep {

namespace {
// Picks the colour by prefix only. Any name that starts with neither checked prefix gets the last
// colour.
QColor stateColour(const QString &name)
{
    if (name.startsWith("ICON_GREEN"))
        return QColor(0x18, 0xb0, 0x30);
    if (name.startsWith("ICON_YELLOW"))
        return QColor(0xf0, 0xd0, 0x10);
    return QColor(0xe0, 0x20, 0x20);
}

// A memory module: a body with a row of contacts along its lower edge.
void drawModule(QPainter &p, const QColor &colour, bool filled)
{
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::white));
    p.drawRect(0, 0, 15, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xa0, 0x30));
    // Five contacts at x 2, 5, 8, 11 and 14, each 2 pixels wide, starting at row 13 just under the
    // body.
    for (int x = 2; x < 15; x += 3)
        p.drawRect(x, 13, 2, 3);
}

// The upper half of the idle and work pictures; the number goes below it.
void drawUpperSymbol(QPainter &p, const QString &name)
{
    p.setPen(Qt::NoPen);
    if (name == "ICON_IDLE") {
        p.setBrush(QColor(0x30, 0x60, 0xd0));
        QPolygon glass;
        // Two triangles that meet at (8,3), filling rows 0 to 6.
        glass << QPoint(3, 0) << QPoint(13, 0) << QPoint(8, 3) << QPoint(13, 6) << QPoint(3, 6) << QPoint(8, 3);
        p.drawPolygon(glass);
        return;
    }
    // Two frames of a sweeping broom stroke so the icon blinks while working.
    const bool second = name == "ICON_WORK2";
    p.setBrush(QColor(0x30, 0x60, 0xd0));
    p.drawRect(0, 0, 16, 7);
    p.setBrush(Qt::white);
    // Four white gaps at x 0, 4, 8 and 12. In the second frame they move 2 pixels right to 2, 6,
    // 10 and 14, so alternating the two pictures makes the stroke appear to move.
    for (int i = 0; i < 4; ++i)
        p.drawRect((second ? 2 : 0) + i * 4, 2, 2, 3);
}
} // namespace

QImage TrayPictures::picture(const QString &name)
{
    static const QStringList known {"ICON_GREEN", "ICON_YELLOW", "ICON_RED",  "ICON_GREEN_O", "ICON_YELLOW_O",
                                    "ICON_RED_O", "ICON_IDLE",   "ICON_WORK", "ICON_WORK2"};
    // An unknown name returns before any painting, and drawNumber relies on this null image to
    // skip writing text.
    if (!known.contains(name))
        return {};
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The prefix test covers both "ICON_WORK" and "ICON_WORK2". The box is filled over rows 7 to
    // 15, then outlined with a 15×8 rectangle so the 1-pixel pen stays inside the 16-pixel image.
    if (name.startsWith("ICON_IDLE") || name.startsWith("ICON_WORK")) {
        drawUpperSymbol(p, name);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(0, 7, 16, 9);
        p.setPen(QColor(0x30, 0x60, 0xd0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 7, 15, 8);
    } else {
        drawModule(p, stateColour(name), !name.endsWith("_O"));
    }
    return image;
}

const QFont &TrayPictures::numberFont(int length)
{
    auto it = m_fonts.find(length);
    if (it != m_fonts.end())
        return *it;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setWeight(QFont::Thin);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString sample(length, QChar('8'));
    // trayNumberFontHeight gets a measuring callback. For a pixel height h, the callback returns
    // the width of `length` eights and the line height at that size.
    const int height = trayNumberFontHeight([&](int h) {
        QFont f = font;
        f.setPixelSize(h);
        const QFontMetrics m(f);
        return QSize(m.horizontalAdvance(sample), m.height());
    });
    font.setPixelSize(height);
    return *m_fonts.insert(length, font);
}

QImage TrayPictures::drawNumber(const QString &pictureName, int centreY, const QString &text)
{
    QImage image = picture(pictureName);
    if (image.isNull())
        return image;
    // The font is chosen by character count, so "5" and "12" may be drawn at different sizes.
    const QFont &font = numberFont(int(text.size()));
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // Centres the text horizontally and around centreY. A text 10 pixels wide and 10 high at
    // centreY 11 starts at x 3, y 6.
    const int x = (16 - width) / 2;
    const int y = centreY - metrics.height() / 2;
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

} // namespace ramsweep
