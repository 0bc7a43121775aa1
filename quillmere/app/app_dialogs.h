#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPixmap>

class QCheckBox;

namespace quillmere {

class AppSettings;

// Dialog 156 "Preferences": the four program switches and "Set Font...".
// The check boxes start from the stored values; the caller stores them.
class CAppPrefsDialog : public QDialog {
    Q_OBJECT

public:
    CAppPrefsDialog(AppSettings &settings, QWidget *parent = nullptr);

    bool showSplash() const;
    bool warnSave() const;
    bool installOffer() const;
    bool associate() const;

private:
    void setFont();

    AppSettings &m_settings;
    QCheckBox *m_splash;
    QCheckBox *m_warn;
    QCheckBox *m_install;
    QCheckBox *m_associate;
};

// Dialog 196 "Associate .PDB files": "&Yes", "&No" and "&Tell me more ...".
class CAssociateDialog : public QDialog {
    Q_OBJECT

public:
    explicit CAssociateDialog(QWidget *parent = nullptr);
    // Dialog 197 "Associating Files".
    static void tellMeMore(QWidget *parent);
    static QString explanation();
};

// Dialog 100: the program picture, its name and version, and "&Close".
class CAboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget *parent = nullptr);
};

// The view font from the stored values: face and size, then each stored
// attribute over the made font.
QFont viewFont(const AppSettings &settings);

} // namespace quillmere

namespace quillmere {
// The start-up picture (splash window).
QPixmap splashPicture();
// The program's icon in the usual sizes.
QIcon programIcon();
} // namespace quillmere
