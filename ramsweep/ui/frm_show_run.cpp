/*
 * Builds a borderless, always-on-top notice with a "Free and Run" heading in double size over the
 * entry's text, sized to its contents and centred on the primary screen. The widget deletes itself
 * when closed.
 */
#include "ramsweep/ui/frm_show_run.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace ramsweep {

TfrmShowRun::TfrmShowRun(const QString &menuText, QWidget *parent) :
    QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmShowRun");
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    auto *heading = new QLabel(QStringLiteral("Free and Run"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    heading->setFont(big);
    auto *text = new QLabel(menuText);
    text->setObjectName("lblMenuText");
    // Plain text makes characters in the entry's text that look like markup show literally.
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    // The size must be final before centring, because rect() below is used to work out the offset.
    adjustSize();
    // Without a primary screen the notice stays where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace ramsweep
