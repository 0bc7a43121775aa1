/*
 * Shows the About dialog built from the window title and icon: a 64-pixel picture, the title in
 * bold at twice its font size, a phrase, and two buttons. Each button hands its fixed address to
 * the caller's launch function, if one was given, and then accepts the dialog. The box therefore
 * closes whatever the launch does.
 */
#include "leafwise/ui/frm_about.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace leafwise {

frmAbout::frmAbout(const QString &windowTitle, const QIcon &icon, Launch launch, QWidget *parent) :
    QDialog(parent), m_launch(std::move(launch))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(captionFor(windowTitle));
    setWindowIcon(icon);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(icon.pixmap(64, 64));
    auto *title = new QLabel(windowTitle, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont large = title->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    title->setFont(large);
    auto *phrase = new QLabel(QStringLiteral("\"Your Information Organizer\" ..."), this);
    phrase->setObjectName(QStringLiteral("lblPhrase"));

    auto *visit = new QPushButton(QStringLiteral("Visit Now"), this);
    visit->setObjectName(QStringLiteral("cmdVisitNow"));
    visit->setToolTip(kSiteAddress);
    auto *send = new QPushButton(QStringLiteral("Send Now"), this);
    send->setObjectName(QStringLiteral("cmdSendNow"));
    // qstrlen gives the length of the mail scheme prefix, and mid drops that many characters, so
    // the tooltip shows the bare address.
    send->setToolTip(kSalesAddress.mid(int(qstrlen("mailto:"))));
    connect(visit, &QPushButton::clicked, this, [this] { launchAndClose(kSiteAddress); });
    connect(send, &QPushButton::clicked, this, [this] { launchAndClose(kSalesAddress); });

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(phrase);
    texts->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(visit);
    buttons->addWidget(send);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

QString frmAbout::captionFor(const QString &windowTitle)
{
    // The pattern is a blank, an optional v, then a digit. For "Notes v3.2" the match starts at
    // the blank, so the caption is "About Notes". A title with no match is kept whole.
    static const QRegularExpression version(QStringLiteral(" v?\\d"));
    const QRegularExpressionMatch match = version.match(windowTitle);
    return QStringLiteral("About ") + (match.hasMatch() ? windowTitle.left(match.capturedStart()) : windowTitle);
}

void frmAbout::launchAndClose(const QString &value)
{
    // Without a launch function the button only closes the box.
    if (m_launch)
        m_launch(value);
    accept();
}

} // namespace leafwise
