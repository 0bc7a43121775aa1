/*
 * Edits the application settings and the market indexes' update schedule in one tabbed dialog.
 * Three builder methods create the General, Alerts and Proxy tabs. Each records its controls in
 * members, and each on/off setting is stored in m_flags as a checkbox paired with the address of
 * its config field. updateEnabled keeps dependent controls in step with their checkboxes and radio
 * buttons. Only accept writes anything back: it checks the quote server address, stores proxy,
 * flags, sounds and schedule, then saves.
 */
#include "stockharbour/ui/dlg_preferences.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/update_schedule.h"
#include "stockharbour/storage/proxy_choice.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/alert_sound.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/schedule_field.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockharbour {

// screenSaverQuery lets a caller supply the screen saver state; an empty function falls back to
// the platform query.
TdlgPreferences::TdlgPreferences(TSettingsStore &settings, TPortfolio &indexes, QWidget *parent,
                                 std::function<platform::ScreenSaverState()> screenSaverQuery) :
    QDialog(parent),
    m_settings(settings), m_indexes(indexes), m_server(QuoteServerAddress::load(settings.environment().registryRoot)),
    m_player(new AlertSoundPlayer(this))
{
    // The state is read once here and decides in buildAlerts whether the screen saver option can
    // be used.
    m_screenSaver = screenSaverQuery ? screenSaverQuery() : platform::screenSaverState();
    setObjectName(QStringLiteral("dlgPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcPages"));
    pages->addTab(buildGeneral(), QStringLiteral("General"));
    pages->addTab(buildAlerts(), QStringLiteral("Alerts"));
    pages->addTab(buildProxy(), QStringLiteral("Proxy"));
    layout->addWidget(pages);
    DialogParts::addOkCancelHelp(this, layout, 10130);
    // Runs after all three tabs exist, so the sound and proxy controls start enabled or disabled
    // to match their settings.
    updateEnabled();
}

QWidget *TdlgPreferences::buildGeneral()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    TConfiguration &c = m_settings.config;
    auto group = [page](const QString &title, const char *name) {
        auto *g = new QGroupBox(title, page);
        g->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(g);
        return g;
    };
    // The lambda stores the address of a config field, not its value. Those fields belong to
    // m_settings.config and are written only in accept, so Cancel changes nothing.
    auto flag = [this](QGroupBox *g, const QString &text, const char *name, bool &field) {
        auto *box = new QCheckBox(text, g);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(field);
        g->layout()->addWidget(box);
        m_flags.push_back({box, &field});
        return box;
    };
    QGroupBox *startup = group(QStringLiteral("Startup"), "grpStartup");
    flag(startup, QStringLiteral("Start &Minimized"), "chkStartMinimized", c.StartMinimized);
    flag(startup, QStringLiteral("&Load with Windows"), "chkStartWithWindows", c.StartWithWindows);
    flag(startup, QStringLiteral("Start in &off-line mode"), "chkStartOffline", c.StartOffline);
    flag(startup, QStringLiteral("&Display Wizard"), "chkDisplayWizard", c.DisplayWizard);
    flag(startup, QStringLiteral("&Update all portfolios"), "chkStartUpdate", c.StartUpdate);
    QGroupBox *confirm = group(QStringLiteral("Confirmations"), "grpConfirmations");
    flag(confirm, QStringLiteral("Delete &portfolio"), "chkConfirmDelPortfolio", c.ConfirmDelPortfolio);
    flag(confirm, QStringLiteral("Delete &stock"), "chkConfirmDelStock", c.ConfirmDelStock);
    flag(confirm, QStringLiteral("&Reload changed data file"), "chkConfirmReload", c.ConfirmReload);
    QGroupBox *display = group(QStringLiteral("Display"), "grpDisplay");
    flag(display, QStringLiteral("&Portfolio totals"), "chkDisplayTotals", c.DisplayTotals);
    flag(display, QStringLiteral("P&erformance summary"), "chkDisplaySummary", c.DisplaySummary);
    flag(display, QStringLiteral("&Market Indexes"), "chkDisplayIndexes", c.DisplayIndexes);
    auto *scheduleLabel = new QLabel(QStringLiteral("&Indexes update schedule:"), display);
    m_indexSchedule =
        new ScheduleField(m_indexes.UpdMode, m_indexes.UpdValue, m_indexes.UpdHour, QStringLiteral("lblIndexSchedule"),
                          QStringLiteral("btnIndexSchedule"), display);
    scheduleLabel->setBuddy(m_indexSchedule->button());
    display->layout()->addWidget(scheduleLabel);
    display->layout()->addWidget(m_indexSchedule);
    // The stretch pushes the schedule and display options to the top of the group.
    static_cast<QVBoxLayout *>(display->layout())->addStretch();
    layout->addWidget(startup, 0, 0);
    layout->addWidget(confirm, 1, 0);
    // Display spans both rows of column 1, beside Startup above Confirmations; row 2 takes the
    // spare height.
    layout->addWidget(display, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *TdlgPreferences::buildAlerts()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    TConfiguration &c = m_settings.config;
    auto *network = new QGroupBox(QStringLiteral("Network settings"), page);
    auto *networkLayout = new QVBoxLayout(network);
    m_disabledIfSS = new QCheckBox(QStringLiteral("&Disable data pulling when screen saver is active"), network);
    m_disabledIfSS->setObjectName(QStringLiteral("chkDisabledIfSS"));
    // When the state is Unknown the option is shown unchecked and disabled. accept then stores
    // false whatever the config held.
    if (m_screenSaver == platform::ScreenSaverState::Unknown) {
        m_disabledIfSS->setChecked(false);
        m_disabledIfSS->setEnabled(false);
    } else {
        m_disabledIfSS->setChecked(c.DisabledIfSS);
    }
    auto *warning =
        new QLabel(QStringLiteral("WARNING: Alerts will not execute when data pulling is disabled."), network);
    warning->setWordWrap(true);
    networkLayout->addWidget(m_disabledIfSS);
    networkLayout->addWidget(warning);
    layout->addWidget(network);

    auto *actions = new QGroupBox(QStringLiteral("Alarm actions"), page);
    auto *grid = new QGridLayout(actions);
    // Same pairing as in buildGeneral, but the checkbox goes into the grid by the caller instead
    // of into a group layout.
    auto flag = [this, actions](const QString &text, const char *name, bool &field) {
        auto *box = new QCheckBox(text, actions);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(field);
        m_flags.push_back({box, &field});
        return box;
    };
    grid->addWidget(
        flag(QStringLiteral("&Open \"Stock Price Target Alert\" window"), "chkAlarmShowStocks", c.AlarmShowStocks), 0,
        0, 1, 4);
    grid->addWidget(flag(QStringLiteral("&Flash tray icon"), "chkAlarmFlashTray", c.AlarmFlashTray), 1, 0, 1, 4);
    m_playSound = flag(QStringLiteral("&Play sound file:"), "chkAlarmPlaySound", c.AlarmPlaySound);
    grid->addWidget(m_playSound, 2, 0, 1, 4);
    // Builds one row of label, path field, browse and test buttons. The lambdas capture the field
    // pointer, so each row's buttons act on their own field.
    auto soundRow = [this, actions, grid](int row, const QString &caption, const char *name, const QString &file,
                                          QLineEdit *&field, QPushButton *&browse, QPushButton *&test) {
        field = new QLineEdit(file, actions);
        field->setObjectName(QString::fromLatin1(name));
        auto *label = new QLabel(caption, actions);
        label->setBuddy(field);
        browse = new QPushButton(QStringLiteral("..."), actions);
        browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
        browse->setAutoDefault(false);
        browse->setMaximumWidth(40);
        test = new QPushButton(QStringLiteral("Test sound"), actions);
        test->setObjectName(QString::fromLatin1(name) + QStringLiteral("Test"));
        test->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(browse, row, 2);
        grid->addWidget(test, row, 3);
        QLineEdit *edit = field;
        connect(browse, &QPushButton::clicked, this, [this, edit] { chooseSound(edit); });
        connect(test, &QPushButton::clicked, this, [this, edit] { m_player->play(edit->text()); });
        // Editing the path re-runs updateEnabled, so Test becomes available only once the text
        // names an existing file.
        connect(field, &QLineEdit::textChanged, this, &TdlgPreferences::updateEnabled);
    };
    soundRow(3, QStringLiteral("\"&Below\" warning:"), "edtWavBelow", m_settings.AlarmWavBelow, m_wavBelow,
             m_browseBelow, m_testBelow);
    soundRow(4, QStringLiteral("\"&Above\" warning:"), "edtWavAbove", m_settings.AlarmWavAbove, m_wavAbove,
             m_browseAbove, m_testAbove);
    grid->setColumnStretch(1, 1);
    // Turning sound off also empties both paths, so turning it back on starts with blank fields.
    connect(m_playSound, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_wavBelow->clear();
            m_wavAbove->clear();
        }
        updateEnabled();
    });
    layout->addWidget(actions);
    layout->addStretch();
    return page;
}

QWidget *TdlgPreferences::buildProxy()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    const TConfiguration &c = m_settings.config;
    auto radio = [page](const QString &text, const char *name) {
        auto *r = new QRadioButton(text, page);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    m_direct = radio(QStringLiteral("&Direct connection"), "radDirect");
    m_system = radio(QStringLiteral("&Like in Internet Explorer"), "radSystem");
    m_custom = radio(QStringLiteral("&Custom"), "radCustom");
    m_system->setEnabled(m_settings.IEProxyAvailable);
    // The system proxy choice counts only when it is available; otherwise the dialog falls back to
    // a direct connection.
    if (c.ProxyMode == proxyCustom)
        m_custom->setChecked(true);
    else if (c.ProxyMode == proxyLikeSystem && m_settings.IEProxyAvailable)
        m_system->setChecked(true);
    else
        m_direct->setChecked(true);
    layout->addWidget(m_direct);
    layout->addWidget(m_system);
    layout->addWidget(m_custom);
    auto *custom = new QGroupBox(QStringLiteral("Custom settings"), page);
    auto *form = new QFormLayout(custom);
    // The address is shown only for a custom proxy; in other modes it starts empty.
    m_address = new QLineEdit(c.ProxyMode == proxyCustom ? c.ProxyAddress : QString(), custom);
    m_address->setObjectName(QStringLiteral("edtProxyAddress"));
    m_address->setMaxLength(128);
    m_port = new QSpinBox(custom);
    m_port->setObjectName(QStringLiteral("edtProxyPort"));
    m_port->setRange(1, 65535);
    // A stored port outside 1..65535, or any mode other than custom, starts the field at 80.
    m_port->setValue(c.ProxyMode == proxyCustom && c.ProxyPort >= 1 && c.ProxyPort <= 65535 ? c.ProxyPort : 80);
    m_noCache = new QCheckBox(QStringLiteral("&No-Cache"), custom);
    m_noCache->setObjectName(QStringLiteral("chkNoCache"));
    m_noCache->setChecked(c.ProxyNoCache);
    m_authenticate = new QCheckBox(QStringLiteral("&Authenticate user"), custom);
    m_authenticate->setObjectName(QStringLiteral("chkAuthenticate"));
    // Authentication starts checked only when a password is stored.
    m_authenticate->setChecked(!c.ProxyPassword.isEmpty());
    m_user = new QLineEdit(c.ProxyUserName, custom);
    m_user->setObjectName(QStringLiteral("edtUserName"));
    m_user->setMaxLength(64);
    m_password = new QLineEdit(c.ProxyPassword, custom);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(64);
    form->addRow(QStringLiteral("A&ddress of proxy server to use"), m_address);
    form->addRow(QStringLiteral("P&ort"), m_port);
    form->addRow(m_noCache);
    form->addRow(m_authenticate);
    form->addRow(QStringLiteral("&User name:"), m_user);
    form->addRow(QStringLiteral("&Password:"), m_password);
    layout->addWidget(custom);
    auto *serverForm = new QFormLayout;
    m_quoteServer = new QLineEdit(m_server, page);
    m_quoteServer->setObjectName(QStringLiteral("edtQuoteServer"));
    m_quoteServer->setToolTip(
        QStringLiteral("Address of the server answering quote requests, such as http://quotes.example.com:8080"));
    serverForm->addRow(QStringLiteral("&Quote server:"), m_quoteServer);
    layout->addLayout(serverForm);
    layout->addStretch();
    // Each radio button and the authenticate box re-run updateEnabled when toggled, keeping the
    // custom fields in step.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {m_direct, m_system, m_custom, m_authenticate})
        connect(b, &QAbstractButton::toggled, this, &TdlgPreferences::updateEnabled);
    return page;
}

void TdlgPreferences::updateEnabled()
{
    // Each block runs only when its page's controls exist (non-null pointer).
    if (m_playSound) {
        const bool sound = m_playSound->isChecked();
        m_wavBelow->setEnabled(sound);
        m_wavAbove->setEnabled(sound);
        m_browseBelow->setEnabled(sound);
        m_browseAbove->setEnabled(sound);
        // Test needs both sound on and an existing file. Example: a path to a missing file keeps
        // Test disabled while Browse stays enabled.
        m_testBelow->setEnabled(sound && QFileInfo(m_wavBelow->text()).isFile());
        m_testAbove->setEnabled(sound && QFileInfo(m_wavAbove->text()).isFile());
    }
    if (m_custom) {
        const bool custom = m_custom->isChecked();
        m_address->setEnabled(custom);
        m_port->setEnabled(custom);
        m_noCache->setEnabled(custom);
        m_authenticate->setEnabled(custom);
        // User name and password need both a custom proxy and authenticate checked.
        m_user->setEnabled(custom && m_authenticate->isChecked());
        m_password->setEnabled(custom && m_authenticate->isChecked());
    }
}

void TdlgPreferences::chooseSound(QLineEdit *field)
{
    // An empty field browses from the program folder; otherwise from the folder of the current
    // path.
    const QString start =
        field->text().isEmpty() ? m_settings.programFolder() : QFileInfo(field->text()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Choose a sound"), start,
                                                      QStringLiteral("Wave files (*.wav);;All files (*)"));
    // A cancelled file dialog returns an empty name, and the field is then left alone.
    if (!file.isEmpty())
        field->setText(file);
}

void TdlgPreferences::accept()
{
    // A blank quote server means the default base address, which is then checked the same way as
    // typed text.
    QString server = m_quoteServer->text().trimmed();
    if (server.isEmpty())
        server = QuoteServerAddress::defaultBase();
    const QString normalized = QuoteServerAddress::normalize(server);
    // An empty normalized result means the address was refused; the dialog stays open with the
    // field selected for correction.
    if (normalized.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Error!"),
                             QStringLiteral("The quote server must be an http:// or https:// address with a host name, "
                                            "such as http://quotes.example.com:8080."));
        m_quoteServer->setFocus();
        m_quoteServer->selectAll();
        return;
    }
    // All proxy fields are collected whatever the mode. applyTo receives the mode together with
    // the values.
    ProxyChoice proxy;
    proxy.mode = m_custom->isChecked() ? proxyCustom : m_system->isChecked() ? proxyLikeSystem : proxyDirect;
    proxy.address = m_address->text();
    proxy.port = m_port->value();
    proxy.noCache = m_noCache->isChecked();
    proxy.authenticate = m_authenticate->isChecked();
    proxy.userName = m_user->text();
    proxy.password = m_password->text();
    proxy.applyTo(m_settings);
    // Writes each checkbox back through its stored field pointer, which relies on m_settings
    // outliving the dialog.
    for (const Flag &flag : m_flags)
        *flag.field = flag.box->isChecked();
    m_settings.config.DisabledIfSS = m_disabledIfSS->isEnabled() && m_disabledIfSS->isChecked();
    const bool sound = m_playSound->isChecked();
    // With sound off both paths are stored empty, matching what the toggle handler does to the
    // fields.
    m_settings.AlarmWavBelow = sound ? m_wavBelow->text() : QString();
    m_settings.AlarmWavAbove = sound ? m_wavAbove->text() : QString();
    m_indexes.UpdMode = static_cast<TUpdateMode>(m_indexSchedule->mode());
    m_indexes.UpdValue = m_indexSchedule->value();
    m_indexes.UpdHour = m_indexSchedule->hour();
    // Settings are saved before the server address. The address is written separately, and only
    // when it differs from the one loaded or last stored.
    m_settings.save();
    if (normalized != m_server)
        QuoteServerAddress::save(normalized, m_settings.environment().registryRoot);
    // Remembering the normalized value keeps a later comparison from writing the same address
    // again.
    m_server = normalized;
    QDialog::accept();
}

} // namespace stockharbour
