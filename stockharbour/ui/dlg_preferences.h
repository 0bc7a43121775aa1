#pragma once

#include "platform/x11/screen_saver.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace stockharbour {

class AlertSoundPlayer;
class ScheduleField;
class TPortfolio;
class TSettingsStore;

// "Preferences": start-up, confirmations and display options, the alert
// actions with their sounds, the proxy, and the quote server. OK writes
// everything into the settings (and the index list's schedule) and saves.
class TdlgPreferences : public QDialog {
    Q_OBJECT
public:
    // `screenSaverQuery`: whether a screen saver shows (default: the
    // desktop's answer); the option is off and disabled when it cannot tell.
    TdlgPreferences(TSettingsStore &settings, TPortfolio &indexes, QWidget *parent = nullptr,
                    std::function<platform::ScreenSaverState()> screenSaverQuery = {});
    // The quote server address in force after OK.
    QString quoteServer() const { return m_server; }
    void accept() override;

private:
    QWidget *buildGeneral();
    QWidget *buildAlerts();
    QWidget *buildProxy();
    void updateEnabled();
    void chooseSound(QLineEdit *field);

    TSettingsStore &m_settings;
    TPortfolio &m_indexes;
    QString m_server;
    AlertSoundPlayer *m_player;
    struct Flag {
        QCheckBox *box;
        bool *field;
    };
    std::vector<Flag> m_flags;
    ScheduleField *m_indexSchedule = nullptr;
    QCheckBox *m_disabledIfSS = nullptr;
    QCheckBox *m_playSound = nullptr;
    QLineEdit *m_wavBelow = nullptr;
    QLineEdit *m_wavAbove = nullptr;
    QPushButton *m_testBelow = nullptr;
    QPushButton *m_testAbove = nullptr;
    QPushButton *m_browseBelow = nullptr;
    QPushButton *m_browseAbove = nullptr;
    QRadioButton *m_direct = nullptr;
    QRadioButton *m_system = nullptr;
    QRadioButton *m_custom = nullptr;
    QLineEdit *m_address = nullptr;
    QSpinBox *m_port = nullptr;
    QCheckBox *m_noCache = nullptr;
    QCheckBox *m_authenticate = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_quoteServer = nullptr;
    platform::ScreenSaverState m_screenSaver = platform::ScreenSaverState::Unknown;
};

} // namespace stockharbour
