/*
 * Implements the hint window declared in the header. The constructor builds a frameless,
 * pale-yellow tooltip window that holds a single label. showText flattens the text to one line and
 * measures it against the width that ListPlacement allows at the mouse. It wraps only when the
 * text is wider than that room, then sizes, places and shows the window. A mouse press anywhere on
 * it hides it.
 */
#include "clipsheaf/ui/frm_hint_window.h"

#include "clipsheaf/quicklist/list_placement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmHintWindow::TfrmHintWindow(QWidget *parent) :
    QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmHintWindow"));
    // The window is shown without activating, so the pop-up list keeps the keyboard focus while
    // the hint is visible.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("lblHint"));
    m_label->setMargin(4);
    // Plain text format, so any markup characters in an item's text are shown as typed.
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);
    QPalette tip = palette();
    tip.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    tip.setColor(QPalette::WindowText, Qt::black);
    setPalette(tip);
    setAutoFillBackground(true);
}

void TfrmHintWindow::showText(const QString &text, QPoint mouse)
{
    QString oneLine = text;
    // CR LF is replaced first, so each pair becomes a single space rather than two.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    m_label->setText(oneLine);
    const QScreen *s = QGuiApplication::screenAt(mouse);
    if (!s)
        s = QGuiApplication::primaryScreen();
    const QRect screen = s->geometry();
    const int room = ListPlacement::tooltipWrapWidth(mouse, screen);
    // Width limits and wrapping left over from an earlier call are cleared first, so sizeHint
    // gives the true unwrapped width of the new text.
    m_label->setWordWrap(false);
    m_label->setMinimumWidth(0);
    m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    if (m_label->sizeHint().width() > room) {
        m_label->setWordWrap(true);
        m_label->setFixedWidth(room);
    }
    adjustSize();
    move(ListPlacement::tooltipPosition(mouse, size(), screen));
    show();
    raise();
}

QString TfrmHintWindow::text() const
{
    return m_label->text();
}

void TfrmHintWindow::mousePressEvent(QMouseEvent *)
{
    hide();
}

} // namespace clipsheaf
