/*
 * Draws the start-up window. The constructor makes a frameless, stay-on-top splash window of fixed
 * size and centres it on the primary screen. paintEvent then paints all of it directly: a vertical
 * gradient, the logo at 96 pixels, the name, a tagline and a thin outline.
 */
#include "stockharbour/ui/frm_splash.h"

#include "stockharbour/ui/stock_images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace stockharbour {

TfrmSplash::TfrmSplash(QWidget *parent) :
    QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Showing the splash does not take the keyboard focus from whatever window is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(360, 180);
    // Shifts the widget so its centre meets the screen's centre; with no primary screen it keeps
    // its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(60, 140, 220));
    p.fillRect(rect(), sky);
    // The logo is centred vertically: (180 - 96) / 2 = 42 at the default height.
    p.drawPixmap(24, (height() - 96) / 2, StockImages::logo(96));
    QFont title = font();
    title.setBold(true);
    title.setPixelSize(30);
    p.setFont(title);
    p.setPen(Qt::white);
    // The text starts right of the logo (24 + 96 plus a 16-pixel gap), and width - 146 leaves a
    // 10-pixel right margin.
    p.drawText(QRect(136, 40, width() - 146, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stockharbour"));
    QFont small = font();
    small.setPixelSize(13);
    p.setFont(small);
    p.drawText(QRect(136, 92, width() - 146, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Your portfolios, valued from delayed quotes"));
    p.setPen(QColor(255, 255, 255, 120));
    // The rectangle is shrunk by one pixel so its right and bottom edges are drawn inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace stockharbour
