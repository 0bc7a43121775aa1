/*
 * An underlined label that acts as a link. A left-button release inside it, or Return, Enter or
 * Space while it has focus, calls activate. activate opens m_href through WebPages, marks the link
 * visited, recolours it and emits opened. The colour comes from currentColor and is written into
 * the WindowText palette role by applyColor. setColors stores a chosen pair and switches the
 * automatic blue/purple mode off.
 */
#include "stockharbour/ui/link_label.h"

#include "stockharbour/ui/web_pages.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace stockharbour {

TLinkLabel::TLinkLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    applyColor();
}

void TLinkLabel::setAutoColors(bool on)
{
    m_autoColors = on;
    applyColor();
}

void TLinkLabel::setColors(const QColor &link, const QColor &visited)
{
    m_link = link;
    m_visitedColor = visited;
    m_autoColors = false;
    applyColor();
}

QColor TLinkLabel::currentColor() const
{
    if (m_autoColors)
        return m_visited ? QColor(128, 0, 128) : QColor(Qt::blue);
    return m_visited ? m_visitedColor : m_link;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the label, so dragging off before releasing cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        activate();
    else
        QLabel::keyPressEvent(event);
}

void TLinkLabel::activate()
{
    WebPages::open(m_href);
    m_visited = true;
    applyColor();
    emit opened(m_href);
}

void TLinkLabel::applyColor()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, currentColor());
    setPalette(colours);
}

} // namespace stockharbour
