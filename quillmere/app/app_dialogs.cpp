#include "quillmere/app/app_dialogs.h"

#include "quillmere/app/app_settings.h"
#include "quillmere/view/item_images.h"

#include <QCheckBox>

#include <algorithm>
#include <cmath>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

QFont viewFont(const AppSettings &settings)
{
    const AppSettings::FontValues v = settings.font();
    QFont font(v.faceName);
    font.setPointSizeF(v.point / 10.0);
    if (v.weight && *v.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(*v.weight, 1, 1000)));
    if (v.italic)
        font.setItalic(*v.italic);
    if (v.underline)
        font.setUnderline(*v.underline);
    if (v.strikeOut)
        font.setStrikeOut(*v.strikeOut);
    if (v.quality && *v.quality == 3) // non-antialiased quality
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

CAppPrefsDialog::CAppPrefsDialog(AppSettings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("CAppPrefsDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    m_splash = new QCheckBox(QStringLiteral("Display splash screen at startup"), this);
    m_splash->setObjectName(QStringLiteral("chkShowSplash"));
    m_warn = new QCheckBox(QStringLiteral("Warn me when saving to the backup folder"), this);
    m_warn->setObjectName(QStringLiteral("chkWarnSave"));
    m_install = new QCheckBox(QStringLiteral("Offer to install tree on device when saving"), this);
    m_install->setObjectName(QStringLiteral("chkInstallOffer"));
    m_associate = new QCheckBox(QStringLiteral("Associate .pdb files with Quillmere"), this);
    m_associate->setObjectName(QStringLiteral("chkAssociate"));
    auto *font = new QPushButton(QStringLiteral("Set Font..."), this);
    font->setObjectName(QStringLiteral("btnSetFont"));
    connect(font, &QPushButton::clicked, this, &CAppPrefsDialog::setFont);

    m_splash->setChecked(settings.showSplash());
    m_warn->setChecked(settings.warnSave());
    m_install->setChecked(settings.installOffer());
    m_associate->setChecked(settings.associate().value_or(true));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(m_splash), static_cast<QWidget *>(m_warn),
                       static_cast<QWidget *>(m_install), static_cast<QWidget *>(m_associate)})
        layout->addWidget(w);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(font);
    fontRow->addStretch();
    layout->addLayout(fontRow);
    layout->addWidget(buttons);
}

bool CAppPrefsDialog::showSplash() const
{
    return m_splash->isChecked();
}
bool CAppPrefsDialog::warnSave() const
{
    return m_warn->isChecked();
}
bool CAppPrefsDialog::installOffer() const
{
    return m_install->isChecked();
}
bool CAppPrefsDialog::associate() const
{
    return m_associate->isChecked();
}

void CAppPrefsDialog::setFont()
{
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, viewFont(m_settings), this, QStringLiteral("Font"), QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    AppSettings::FontValues v;
    v.faceName = chosen.family();
    v.point = int(std::lround(chosen.pointSizeF() * 10));
    v.weight = int(chosen.weight());
    v.italic = chosen.italic();
    v.underline = chosen.underline();
    v.strikeOut = chosen.strikeOut();
    v.charSet = 0;
    v.outPrecision = 0;
    v.clipPrecision = 0;
    v.quality = chosen.styleStrategy() & QFont::NoAntialias ? 3 : 0;
    v.pitchAndFamily = chosen.fixedPitch() ? 1 : 0;
    m_settings.setFont(v);
}

CAssociateDialog::CAssociateDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAssociateDialog"));
    setWindowTitle(QStringLiteral("Associate .PDB files"));
    auto *text =
        new QLabel(QStringLiteral("Do you want to associate all .pdb files with Quillmere Professional?"), this);
    text->setWordWrap(true);
    auto *yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("btnYes"));
    auto *no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("btnNo"));
    auto *more = new QPushButton(QStringLiteral("&Tell me more ..."), this);
    more->setObjectName(QStringLiteral("btnTellMore"));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(more, &QPushButton::clicked, this, [this] { tellMeMore(this); });
    auto *icon = new QLabel(this);
    icon->setPixmap(ItemImages::programPicture(48));
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(yes);
    row->addWidget(no);
    row->addWidget(more);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    setMinimumWidth(420);
}

QString CAssociateDialog::explanation()
{
    return QStringLiteral("Handheld outline databases are stored in files ending in \".pdb\". Other handheld "
                          "programs use the same ending for their own databases.\r\n\r\n"
                          "When you associate these files with Quillmere Professional, opening an outline "
                          "database from your file manager starts Quillmere Professional with it. Only outline "
                          "databases are taken over: other \".pdb\" files are recognised by their contents and "
                          "keep the program they open with now.\r\n\r\n"
                          "The program that opened outline databases before is remembered. You can change your "
                          "mind at any time with the \"Associate .pdb files with Quillmere\" box in the "
                          "Preferences dialog, which hands the files back to that program.");
}

void CAssociateDialog::tellMeMore(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CAssociatingFilesDialog"));
    dialog.setWindowTitle(QStringLiteral("Associating Files"));
    auto *text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(explanation());
    auto *close = new QPushButton(QStringLiteral("&Close"), &dialog);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    dialog.resize(440, 260);
    dialog.exec();
}

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDialog"));
    setWindowTitle(QStringLiteral("About Quillmere Professional"));
    auto *picture = new QLabel(this);
    picture->setPixmap(ItemImages::programPicture(96));
    auto *text = new QLabel(QStringLiteral("<b>Quillmere Professional</b><br>Version %1<br><br>"
                                           "An outliner for handheld outline databases.")
                                .arg(QStringLiteral(QUILLMERE_VERSION)),
                            this);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
}

} // namespace quillmere

#include <QIcon>
#include <QPainter>

namespace quillmere {

QPixmap splashPicture()
{
    QPixmap pm(420, 220);
    pm.fill(QColor(250, 248, 240));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 60, 150), 3));
    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
    p.drawPixmap(24, 50, ItemImages::programPicture(120));
    QFont title = p.font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(60, 30, 80));
    p.drawText(QRect(160, 60, 250, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmere"));
    QFont sub = p.font();
    sub.setPointSize(12);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(160, 100, 250, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Professional"));
    p.setPen(QColor(90, 90, 90));
    sub.setPointSize(9);
    p.setFont(sub);
    p.drawText(QRect(160, 140, 250, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Outlines for your handheld, on your desktop."));
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(ItemImages::programPicture(size));
    return icon;
}

} // namespace quillmere
