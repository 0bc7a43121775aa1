/*
 * A tip window that shows one tip from Tips beside the application icon and steps forward with
 * "Next Tip", wrapping after the last tip back to the first. currentTip reports the index now
 * shown, and showOnStartup reports the state of the check box. A caller reads both after the
 * dialog closes.
 */
#include "clipsheaf/ui/frm_totd.h"

#include "clipsheaf/ui/clip_pictures.h"
#include "clipsheaf/ui/tips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmTotd::TfrmTotd(int tip, bool showOnStartup, QWidget *parent) :
    QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_tip(tip < 0 || tip >= Tips::count() ? 0 : tip)
{
    setObjectName(QStringLiteral("TfrmTotd"));
    setWindowTitle(QStringLiteral("Clipsheaf: Tip Of The Day"));
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("pnlTip"));
    // The palette roles give the panel the current palette's tooltip colours. The #pnlTip selector
    // keeps the black border on the frame itself and off its labels, which are QFrames too.
    panel->setStyleSheet(QStringLiteral("#pnlTip { background: palette(tooltip-base); border: 1px solid black; }"
                                        "#pnlTip QLabel { color: palette(tooltip-text); }"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 8, 12, 12);
    auto *icon = new QLabel;
    icon->setPixmap(ClipPictures::appIcon().pixmap(32, 32));
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    auto *heading = new QLabel(QStringLiteral("Did you know..."));
    QFont font = heading->font();
    font.setBold(true);
    // The heading is 1.3 times the default size, so a 9 pt font becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    grid->addWidget(heading, 0, 1);
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("lblTip"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_text->setMinimumHeight(90);
    grid->addWidget(m_text, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    layout->addWidget(panel, 1);

    auto *bottom = new QHBoxLayout;
    m_show = new QCheckBox(QStringLiteral("&Show tips on startup"));
    m_show->setObjectName(QStringLiteral("chkShowTips"));
    m_show->setChecked(showOnStartup);
    bottom->addWidget(m_show);
    bottom->addWidget(new QLabel(QStringLiteral("(recommended)")));
    bottom->addStretch();
    auto *next = new QPushButton(QStringLiteral("&Next Tip >>"));
    next->setObjectName(QStringLiteral("btnNext"));
    auto *close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    bottom->addWidget(next);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(next, &QPushButton::clicked, this, &TfrmTotd::nextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_text->setText(Tips::text(m_tip));
    resize(460, 240);
}

bool TfrmTotd::showOnStartup() const
{
    return m_show->isChecked();
}

void TfrmTotd::nextTip()
{
    // Tips::next wraps, so after the last tip the first one shows again.
    m_tip = Tips::next(m_tip);
    m_text->setText(Tips::text(m_tip));
}

QString TfrmTotd::tipText() const
{
    return m_text->text();
}

} // namespace clipsheaf
