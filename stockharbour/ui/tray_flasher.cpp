/*
 * Alternates a tray icon between its saved normal icon and a flash icon on a 500 ms timer. start()
 * records the icon the tray shows at that moment and swaps at once, each timeout calls toggle(),
 * and stop() puts the normal icon back if the flash one is showing. The tray is held through a
 * QPointer, so every step leaves the icon alone once the tray object is gone.
 */
#include "stockharbour/ui/tray_flasher.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace stockharbour {

namespace {
// Draws a 22-pixel yellow disc with a black vertical stroke and a dot below it, used until
// setFlashIcon() replaces it.
QIcon defaultFlashIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(QColor(160, 100, 0));
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(11, 6), QPointF(11, 13));
    p.drawPoint(QPointF(11, 16.5));
    return QIcon(pixmap);
}
} // namespace

TrayFlasher::TrayFlasher(QSystemTrayIcon *tray, QObject *parent) :
    QObject(parent), m_tray(tray), m_timer(new QTimer(this)), m_flashIcon(defaultFlashIcon())
{
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &TrayFlasher::toggle);
}

void TrayFlasher::stopOnActivation()
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            stop();
    });
}

void TrayFlasher::start()
{
    if (!m_tray || m_timer->isActive())
        return;
    m_normalIcon = m_tray->icon();
    m_showingFlash = false;
    // m_showingFlash starts from false, so this first toggle shows the flash icon without waiting
    // a full interval.
    toggle();
    m_timer->start();
    emit started();
    // Let pending window messages run so the first change shows at once.
    QCoreApplication::processEvents();
}

void TrayFlasher::stop()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    if (m_tray && m_showingFlash)
        m_tray->setIcon(m_normalIcon);
    m_showingFlash = false;
}

bool TrayFlasher::isFlashing() const
{
    return m_timer->isActive();
}

void TrayFlasher::toggle()
{
    if (!m_tray)
        return;
    m_showingFlash = !m_showingFlash;
    m_tray->setIcon(m_showingFlash ? m_flashIcon : m_normalIcon);
}

} // namespace stockharbour
