/*
 * Checks stored window rectangles against the desktop and keeps a window's bounds in the settings
 * record through an event filter. The keeper writes back through references it was given, so the
 * record must outlive the window. It restores once, on the first activation, and only from then on
 * records moves, resizes and state changes.
 */
#include "stockharbour/ui/window_bounds.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace stockharbour {

bool checkWindowBounds(StoredRect &rect, const QRect &desktop)
{
    // Sides are worked out in 64 bits so stored coordinates far apart cannot overflow. For
    // example, a rect from -50,100 to 750,700 on a 1920x1080 desktop at 0,0 has width 800 and ends
    // as 0,100 to 800,700.
    const qint64 width = qint64(rect.right) - rect.left;
    const qint64 height = qint64(rect.bottom) - rect.top;
    if (width <= 9 || height <= 9 || width > desktop.width() || height > desktop.height())
        return false;
    const qint64 deskLeft = desktop.x();
    const qint64 deskTop = desktop.y();
    const qint64 deskRight = deskLeft + desktop.width();
    const qint64 deskBottom = deskTop + desktop.height();
    // Move the rectangle in edge by edge; its size fits, so it stays whole.
    qint64 left = rect.left;
    qint64 top = rect.top;
    if (left < deskLeft)
        left = deskLeft;
    if (left + width > deskRight)
        left = deskRight - width;
    if (top < deskTop)
        top = deskTop;
    if (top + height > deskBottom)
        top = deskBottom - height;
    rect = {qint32(left), qint32(top), qint32(left + width), qint32(top + height)};
    return true;
}

WindowBoundsKeeper::WindowBoundsKeeper(QWidget *window, StoredRect &rect, bool &maximized) :
    QObject(window), m_window(window), m_rect(rect), m_maximized(maximized)
{
    window->installEventFilter(this);
}

bool WindowBoundsKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!m_activated) {
            m_activated = true;
            restore();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // Before the first activation the stored values are left alone, so events from the initial
        // showing cannot overwrite them before restore() reads them.
        if (m_activated)
            store();
        break;
    default:
        break;
    }
    return false;
}

void WindowBoundsKeeper::restore()
{
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    StoredRect rect = m_rect;
    // Read before setGeometry(), whose Move and Resize events call store() and can change the
    // maximized flag.
    const bool maximize = m_maximized;
    if (checkWindowBounds(rect, screen->availableVirtualGeometry()))
        m_window->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (maximize)
        m_window->showMaximized();
}

void WindowBoundsKeeper::store()
{
    m_maximized = m_window->isMaximized();
    // The rectangle is kept only in the normal state, so after maximizing or minimizing the last
    // normal bounds stay stored.
    if (m_maximized || m_window->isMinimized())
        return;
    const QRect g = m_window->geometry();
    m_rect = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

} // namespace stockharbour
