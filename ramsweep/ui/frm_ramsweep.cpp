/*
 * The program's main window: it builds the pages and the tray menu, loads RamsweepSettings from
 * the registry store, keeps the controls and the settings in step, and runs free-ups of memory on
 * a TFreeThread. Control signals write straight into m_settings, and the m_updating flag mutes
 * those handlers while showSettings() fills the controls. A refresh timer reads memory, feeds the
 * chart, retitles the window and redraws the tray icon, and it also fires the regular free-up once
 * it is due. A one-second timer counts time spent below the critical amount. Every job goes
 * through startFreeJob(); the worker reports back through posted FreeProgressEvents that event()
 * handles, and jobEnded() then re-enables the controls, opens a pending Free and Run program, or
 * closes the window.
 */
#include "ramsweep/ui/frm_ramsweep.h"

#include "platform/core/autostart_entry.h"
#include "platform/core/shell.h"
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/engine/free_thread.h"
#include "ramsweep/monitor/kb_text.h"
#include "ramsweep/monitor/refresh_interval.h"
#include "ramsweep/monitor/tray_icon_rules.h"
#include "ramsweep/schedule/install_hooks.h"
#include "ramsweep/schedule/instance_message.h"
#include "ramsweep/ui/frm_error_run.h"
#include "ramsweep/ui/frm_manage_entries.h"
#include "ramsweep/ui/frm_show_run.h"
#include "ramsweep/ui/kb_spin_box.h"
#include "ramsweep/ui/performance_chart.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

namespace ramsweep {

namespace {
// Tab index of the statistics page. The constructor, manual free-ups and command-line jobs switch
// to it so the chart and progress can be seen.
constexpr int kStatisticsPage = 1;

// Maps a help topic name to its text; an unknown topic falls back to the general one-line
// description.
QString helpText(const QString &topic)
{
    if (topic == "FreeMemory")
        return QStringLiteral("Choose an amount and press \"Allocate and Free\" (or double-click the amount). "
                              "Ramsweep claims that much memory, touches every kilobyte so the system has to hand "
                              "it real pages, and releases it again, up to the given number of times.");
    if (topic == "Statistics")
        return QStringLiteral("The chart shows the free physical memory over the last 200 refreshes. The slider sets "
                              "how often the figures are refreshed; \"Show in Title\" puts the free megabytes into "
                              "the window title.");
    if (topic == "Background")
        return QStringLiteral("With background activity on, Ramsweep frees memory by itself at regular intervals and "
                              "when free memory has stayed below the critical amount for some seconds. Each can first "
                              "wait for an idle processor.");
    if (topic == "Startup")
        return QStringLiteral("Ramsweep can start when you log in and free memory once, after a short wait.");
    if (topic == "Idle")
        return QStringLiteral("Idle detection samples the processor usage once a second. The machine counts as idle "
                              "when a sample is below the percentage. If no idle moment is found in time, memory is "
                              "freed anyway or not at all, as chosen.");
    if (topic == "Icon")
        return QStringLiteral("The tray icon shows the free megabytes; it turns yellow below the yellow amount and red "
                              "below the critical amount. Choose the amounts of the three tray menu free-ups and what "
                              "a double click on the icon does.");
    return QStringLiteral("Ramsweep Professional keeps physical memory available for your programs.");
}
} // namespace

// Bundles the real environment: the job environment, the default registry root, the default
// autostart folder and the running executable's path. The constructor accepts any other
// RamsweepServices in its place.
RamsweepServices RamsweepServices::system()
{
    RamsweepServices s;
    s.job = FreeJobEnvironment::system();
    s.registryRoot = platform::RegistryStore::defaultRoot();
    s.autostartDir = platform::AutostartEntry::defaultDir();
    s.programPath = QCoreApplication::applicationFilePath();
    return s;
}

// These initializers read earlier members: m_store is built from m_services, and m_freeAndRun from
// m_store. By the language's rules they work only if those members are declared in that order.
TfrmRamsweep::TfrmRamsweep(RamsweepServices services, QWidget *parent) :
    QWidget(parent,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                Qt::WindowCloseButtonHint),
    m_services(std::move(services)), m_store(m_services.registryRoot),
    m_freeAndRun(std::make_unique<TFreeAndRunList>(m_store))
{
    setObjectName("frmRamsweep");
    setWindowTitle(QStringLiteral("Free Memory Tool"));
    // Reads memory first so that m_totalBytes holds the physical size before the defaults that
    // scale with it are computed.
    readMemory();
    m_settings = RamsweepSettings::defaults(m_totalBytes);
    // Pages and tray must exist before showSettings() and updateMenuCaptions() write into their
    // controls and actions.
    buildPages();
    buildTray();
    lstAmount->setCurrentRow(AmountTable::defaultIndex(m_totalBytes));
    // The stored settings are loaded over the memory-sized defaults built above.
    m_settings.load(m_store.openKey(kSettingsKey));
    // Controls are filled before connectControls(), so filling them cannot feed values back into
    // m_settings.
    showSettings();
    connectControls();

    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &TfrmRamsweep::refresh);
    // The timer interval comes from the stored position of the refresh slider.
    m_refreshTimer->start(RefreshInterval::milliseconds(m_settings.refresh));
    m_criticalTimer = new QTimer(this);
    // Critical checks run once a second. The timer only runs while the critical check is on; the
    // chkCritical handler and the defaults buttons start it.
    m_criticalTimer->setInterval(1000);
    connect(m_criticalTimer, &QTimer::timeout, this, &TfrmRamsweep::criticalTick);
    if (m_settings.critical)
        m_criticalTimer->start();

    updateTrayVisibility();
    // Schedules the first regular free-up counted from now, and shows its time on the label.
    computeNextRegular();
    updateMenuCaptions();
    // An immediate refresh so labels, chart and icon hold values before the first timer tick.
    refresh();
    m_pages->setCurrentIndex(kStatisticsPage);
    adjustSize();
    setFixedSize(sizeHint());
}

// The worker is asked to stop and is waited for before deletion, so it cannot outlive the window.
// Progress events it already posted to this window are then discarded.
TfrmRamsweep::~TfrmRamsweep()
{
    if (m_thread) {
        m_thread->requestStop();
        m_thread->wait();
        delete m_thread.data();
    }
    QCoreApplication::removePostedEvents(this, FreeProgressEvent::eventType());
}

// currentRow() is -1 when nothing is selected, so that case uses the first amount.
int TfrmRamsweep::selectedAmountIndex() const
{
    return std::max(0, lstAmount->currentRow());
}

// The three free-up actions start with empty text; updateMenuCaptions() names them from
// menu1..menu3. The Free and Run entries are added lazily when the menu is about to show.
void TfrmRamsweep::buildTray()
{
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName("trayMenu");
    actShow = m_trayMenu->addAction(QStringLiteral("&Show Ramsweep Pro"), this, &TfrmRamsweep::showFromTray);
    actBackground = m_trayMenu->addAction(QStringLiteral("&Background Activity"));
    actBackground->setCheckable(true);
    connect(actBackground, &QAction::triggered, this, [this](bool on) { switchBackground(on); });
    m_trayMenu->addSeparator();
    mnuFreeAndRun = m_trayMenu->addMenu(QStringLiteral("Free and &Run"));
    mnuFreeAndRun->setObjectName("mnuFreeAndRun");
    actManageEntries =
        mnuFreeAndRun->addAction(QStringLiteral("&Manage Entries"), this, &TfrmRamsweep::openManageEntries);
    m_trayMenu->addSeparator();
    // Each lambda captures its own k, so the action at index k always starts menu free-up k.
    for (int k = 0; k < 3; ++k)
        actFree[k] = m_trayMenu->addAction(QString(), this, [this, k] { startMenuFreeUp(k); });
    m_trayMenu->addSeparator();
    actExit = m_trayMenu->addAction(QStringLiteral("E&xit Ramsweep Pro"), this, &QWidget::close);
    connect(m_trayMenu, &QMenu::aboutToShow, this, &TfrmRamsweep::rebuildFreeAndRunMenu);

    // The activation reason is passed on as an int to onTrayActivated(), which compares it against
    // QSystemTrayIcon's values.
    m_tray = new QSystemTrayIcon(this);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(int(reason)); });
    // Logging off removes the icon with everything else of the session.
    connect(qApp, &QCoreApplication::aboutToQuit, m_tray, &QSystemTrayIcon::hide);
}

void TfrmRamsweep::showSettings()
{
    // While m_updating is true, every handler wrapped by unlessUpdating ignores the signals these
    // setters emit, so m_settings is not rewritten halfway through.
    m_updating = true;
    const RamsweepSettings &s = m_settings;
    edtTimes->setText(QString::number(s.times));
    trkRefresh->setValue(s.refresh);
    lblRefresh->setText(RefreshInterval::label(s.refresh));
    chkShowTitle->setChecked(s.show);
    edtCritical->setValue(int(s.criticalKb));
    chkBackground->setChecked(s.background);
    actBackground->setChecked(s.background);
    chkRegular->setChecked(s.regular);
    cmbRegularAmount->setCurrentIndex(s.regularAmount);
    edtRegularMinutes->setValue(s.regularMinutes);
    cmbIdleRegular->setCurrentIndex(s.idleRegular);
    chkCritical->setChecked(s.critical);
    cmbCriticalAmount->setCurrentIndex(s.criticalAmount);
    edtCriticalSeconds->setValue(s.criticalSeconds);
    cmbIdleCritical->setCurrentIndex(s.idleCritical);
    chkAutoRun->setChecked(s.autoRun);
    cmbStartupAmount->setCurrentIndex(s.startupAmount);
    edtStartupCount->setValue(s.startupCount);
    edtStartupDelay->setValue(s.startupDelay);
    cmbIdleStartup->setCurrentIndex(s.idleStartup);
    edtHardPercent->setValue(s.hard.percent);
    edtHardSeconds->setValue(s.hard.seconds);
    cmbHardAction->setCurrentIndex(s.hard.action);
    edtSoftPercent->setValue(s.soft.percent);
    edtSoftSeconds->setValue(s.soft.seconds);
    cmbSoftAction->setCurrentIndex(s.soft.action);
    chkIcon->setChecked(s.icon);
    edtYellow->setValue(int(s.yellowKb));
    cmbMenu[0]->setCurrentIndex(s.menu1);
    cmbMenu[1]->setCurrentIndex(s.menu2);
    cmbMenu[2]->setCurrentIndex(s.menu3);
    // This must come before cmbIconAction's index is set, because it renames that combo's items 2
    // to 4. It saves and restores m_updating itself, so the flag stays true here.
    updateMenuCaptions();
    cmbIconAction->setCurrentIndex(s.iconAction);
    m_updating = false;
    // Runs after the flag is cleared, since enabling depends only on m_settings and not on
    // signals.
    updateEnabling();
}

// Wraps a control's handler so that it does nothing while showSettings()
// fills the controls from the settings.
template <typename Fn> auto TfrmRamsweep::unlessUpdating(Fn fn)
{
    // The wrapper takes any signal arguments and passes them on to fn, so one helper serves bool,
    // int and argument-less signals alike.
    return [this, fn](auto... args) {
        if (!m_updating)
            fn(args...);
    };
}

void TfrmRamsweep::connectControls()
{
    connectFreeAndStatistics();
    connectBackground();
    connectStartupAndIcon();
    connectDefaults();
}

void TfrmRamsweep::connectFreeAndStatistics()
{
    // Shorthand so each connect below reads guard(handler) instead of unlessUpdating(handler).
    auto guard = [this](auto fn) { return unlessUpdating(fn); };
    connect(lstAmount, &QListWidget::itemDoubleClicked, this, [this] { allocateAndFree(); });
    connect(btnAllocate, &QPushButton::clicked, this, &TfrmRamsweep::allocateAndFree);
    // Moving the slider updates the label and restarts the timer with the new interval at once,
    // rather than waiting for the old interval to run out.
    connect(trkRefresh, &QSlider::valueChanged, this, guard([this](int v) {
                m_settings.refresh = v;
                lblRefresh->setText(RefreshInterval::label(v));
                m_refreshTimer->start(RefreshInterval::milliseconds(v));
            }));
    connect(chkShowTitle, &QCheckBox::toggled, this, guard([this](bool on) {
                m_settings.show = on;
                updateCaption();
            }));
}

void TfrmRamsweep::connectBackground()
{
    auto guard = [this](auto fn) { return unlessUpdating(fn); };
    // target refers to a field of m_settings, which lives as long as the window. Memory is read
    // again so the icon colour reflects the new threshold immediately, without waiting for the
    // next refresh.
    auto threshold = [this, guard](KbSpinBox *box, qint64 &target) {
        connect(box, &QSpinBox::valueChanged, this, guard([this, &target](int v) {
                    target = v;
                    readMemory();
                    updateIcon();
                }));
    };
    threshold(edtCritical, m_settings.criticalKb);
    threshold(edtYellow, m_settings.yellowKb);
    connect(chkBackground, &QCheckBox::toggled, this, guard([this](bool on) { switchBackground(on); }));
    connect(chkRegular, &QCheckBox::toggled, this, guard([this](bool on) {
                m_settings.regular = on;
                updateEnabling();
            }));
    connect(edtRegularMinutes, &QSpinBox::valueChanged, this, guard([this](int v) {
                m_settings.regularMinutes = v;
                computeNextRegular();
            }));
    connect(chkCritical, &QCheckBox::toggled, this, guard([this](bool on) {
                m_settings.critical = on;
                // Resetting the counter drops any below-threshold time already counted under the
                // old setting.
                m_criticalCounter.reset();
                if (on)
                    m_criticalTimer->start();
                else
                    m_criticalTimer->stop();
                updateEnabling();
            }));
    connect(edtCriticalSeconds, &QSpinBox::valueChanged, this, guard([this](int v) {
                m_settings.criticalSeconds = v;
                // A new seconds value also restarts the count, so it applies from zero.
                m_criticalCounter.reset();
            }));
    // Binds a combo's index directly to an int field of m_settings, for fields that need no
    // follow-up work.
    auto index = [this, guard](QComboBox *combo, int &target) {
        connect(combo, &QComboBox::currentIndexChanged, this, guard([&target](int v) { target = v; }));
    };
    index(cmbRegularAmount, m_settings.regularAmount);
    index(cmbIdleRegular, m_settings.idleRegular);
    index(cmbCriticalAmount, m_settings.criticalAmount);
    index(cmbIdleCritical, m_settings.idleCritical);
    index(cmbStartupAmount, m_settings.startupAmount);
    index(cmbIdleStartup, m_settings.idleStartup);
    index(cmbHardAction, m_settings.hard.action);
    index(cmbSoftAction, m_settings.soft.action);
    auto number = [this, guard](QSpinBox *box, int &target) {
        connect(box, &QSpinBox::valueChanged, this, guard([&target](int v) { target = v; }));
    };
    number(edtStartupCount, m_settings.startupCount);
    number(edtStartupDelay, m_settings.startupDelay);
    number(edtHardPercent, m_settings.hard.percent);
    number(edtHardSeconds, m_settings.hard.seconds);
    number(edtSoftPercent, m_settings.soft.percent);
    number(edtSoftSeconds, m_settings.soft.seconds);
}

void TfrmRamsweep::connectStartupAndIcon()
{
    auto guard = [this](auto fn) { return unlessUpdating(fn); };
    // Uses clicked and no guard: clicked is not emitted by setChecked in showSettings(), so only
    // the user's clicks reach it. The setting is saved, and the autostart entry written, straight
    // away rather than at close.
    connect(chkAutoRun, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.autoRun = on;
        updateEnabling();
        saveSettings();
    });
    connect(chkIcon, &QCheckBox::toggled, this, guard([this](bool on) {
                m_settings.icon = on;
                updateTrayVisibility();
            }));
    // Pointers to the three fields let each combo's lambda write its own menu amount.
    int *menus[3] = {&m_settings.menu1, &m_settings.menu2, &m_settings.menu3};
    for (int k = 0; k < 3; ++k) {
        connect(cmbMenu[k], &QComboBox::currentIndexChanged, this, guard([this, target = menus[k]](int v) {
                    *target = v;
                    updateMenuCaptions();
                }));
    }
    // The icon action also chooses the tray menu's default action, which updateMenuCaptions()
    // sets.
    connect(cmbIconAction, &QComboBox::currentIndexChanged, this, guard([this](int v) {
                m_settings.iconAction = v;
                updateMenuCaptions();
            }));
}

void TfrmRamsweep::connectDefaults()
{
    // Each defaults button asks first, then applies its page's defaults. After that it refills all
    // controls and refreshes the derived state: the next regular time, the critical counter and
    // timer, the tray visibility and the caption.
    auto defaults = [this](QPushButton *button, std::function<void()> apply) {
        connect(button, &QPushButton::clicked, this, [this, apply] {
            if (!askDefaults())
                return;
            apply();
            showSettings();
            computeNextRegular();
            m_criticalCounter.reset();
            if (m_settings.critical)
                m_criticalTimer->start();
            updateTrayVisibility();
            updateCaption();
        });
    };
    defaults(btnDefaultsBackground, [this] {
        m_settings.applyBackgroundDefaults(m_totalBytes);
        // The background page's defaults also switch background activity on.
        m_settings.background = true;
    });
    defaults(btnDefaultsStartup, [this] { m_settings.applyStartupDefaults(m_totalBytes); });
    defaults(btnDefaultsIdle, [this] { m_settings.applyIdleDefaults(); });
    defaults(btnDefaultsIcon, [this] { m_settings.applyIconDefaults(m_totalBytes); });
}

bool TfrmRamsweep::askDefaults()
{
    // Counts as consent only when the user answers Yes; closing the box counts as No.
    return QMessageBox::question(this, QStringLiteral("Ramsweep"),
                                 QStringLiteral("Do you want to set all values on this page to some good defaults?"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfrmRamsweep::showHelp(const QString &topic)
{
    QMessageBox::information(this, QStringLiteral("Ramsweep Help"), helpText(topic));
}

void TfrmRamsweep::updateEnabling()
{
    // The regular and critical controls need background activity on as well as their own checkbox.
    // The startup controls follow only autoRun.
    const bool regular = m_settings.background && m_settings.regular;
    const bool critical = m_settings.background && m_settings.critical;
    chkRegular->setEnabled(m_settings.background);
    chkCritical->setEnabled(m_settings.background);
    for (QWidget *w : std::as_const(m_regularControls))
        w->setEnabled(regular);
    for (QWidget *w : std::as_const(m_criticalControls))
        w->setEnabled(critical);
    for (QWidget *w : std::as_const(m_startupControls))
        w->setEnabled(m_settings.autoRun);
}

// m_totalBytes keeps the last positive total, so a read that reports 0 total leaves the previous
// size in place.
void TfrmRamsweep::readMemory()
{
    m_status = m_services.job.memory->read();
    if (m_status.totalPhysical > 0)
        m_totalBytes = m_status.totalPhysical;
}

void TfrmRamsweep::refresh()
{
    readMemory();
    m_chart->addValue(m_status.availablePhysical);
    lblAvailable->setText(formatKb(qint64(kilobytes(m_status.availablePhysical))) + QStringLiteral(" KB"));
    lblTotal->setText(formatKb(qint64(kilobytes(m_status.totalPhysical))) + QStringLiteral(" KB"));
    updateCaption();
    // An invalid m_nextRegular never triggers. Otherwise the first refresh at or after the due
    // time runs the regular check.
    if (m_nextRegular.isValid() && m_services.now() >= m_nextRegular)
        regularCheck();
}

void TfrmRamsweep::updateCaption()
{
    // The caption can include the free amount (when "Show in Title" is on) and the job's state,
    // and the icon is redrawn along with it.
    setWindowTitle(captionText(m_status.availablePhysical, m_settings.show, m_job));
    updateIcon();
}

void TfrmRamsweep::updateIcon()
{
    const MemoryState state = memoryState(m_status.availablePhysical, m_settings.criticalKb, m_settings.yellowKb);
    const TrayPictureChoice choice =
        trayPicture(state, m_settings.background, m_job.working, m_job.countdown, m_job.idleStep, m_workToggle);
    // While a job works with no countdown and no idle step, the toggle flips on every update.
    // trayPicture() receives it, so the picture can alternate between refreshes and progress
    // events.
    if (m_job.working && m_job.countdown <= 0 && m_job.idleStep <= 0)
        m_workToggle = !m_workToggle;
    // When drawing the number yields a null image, the plain picture of the same name is used
    // instead.
    QImage image = m_pictures.drawNumber(choice.name, choice.numberCentreY, trayNumberText(m_status.availablePhysical));
    if (image.isNull())
        image = TrayPictures::picture(choice.name);
    m_trayImage = image;
    m_trayPictureName = choice.name;
    m_tray->setIcon(QIcon(QPixmap::fromImage(image)));
    m_tray->setToolTip(toolTipText(m_status.availablePhysical));
}

void TfrmRamsweep::updateMenuCaptions()
{
    // Each prefix puts its mnemonic on a different letter, so the three menu items stay distinct
    // by keyboard.
    static const QString prefixes[3] = {QStringLiteral("&Free up "), QStringLiteral("Fr&ee up "),
                                        QStringLiteral("Free &up ")};
    const int amounts[3] = {m_settings.menu1, m_settings.menu2, m_settings.menu3};
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (int k = 0; k < 3; ++k) {
        actFree[k]->setText(prefixes[k] + AmountTable::text(amounts[k]));
        // Items 2 to 4 of cmbIconAction are the three free-ups, matching runIconAction().
        // m_updating is set around the renames so any combo signal is ignored, and the caller's
        // value is restored afterwards.
        cmbIconAction->setItemText(k + 2, QStringLiteral("Free up ") + AmountTable::text(amounts[k]));
    }
    m_updating = wasUpdating;
    QAction *actions[5] = {actShow, actBackground, actFree[0], actFree[1], actFree[2]};
    // The icon action indexes show, background, then the three free-ups. The clamp keeps stored
    // values in range, so 7 becomes 4 and -1 becomes 0.
    m_trayMenu->setDefaultAction(actions[std::clamp(m_settings.iconAction, 0, 4)]);
}

void TfrmRamsweep::updateTrayVisibility()
{
    // Gives the icon an image before it is first shown.
    if (m_tray->icon().isNull())
        updateIcon();
    m_tray->setVisible(m_settings.icon);
    // With the icon turned off, a window hidden explicitly would have no way back, so it is shown
    // again.
    if (!m_settings.icon && !isVisible() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        showFromTray(); // nothing else could bring it back
}

void TfrmRamsweep::switchBackground(bool on)
{
    m_settings.background = on;
    // Both check controls are synced under m_updating. The checkbox's guarded handler then ignores
    // the change, and setChecked on the action does not emit triggered, so switchBackground() is
    // not re-entered.
    const bool wasUpdating = m_updating;
    m_updating = true;
    chkBackground->setChecked(on);
    actBackground->setChecked(on);
    m_updating = wasUpdating;
    updateEnabling();
    updateIcon();
}

void TfrmRamsweep::computeNextRegular()
{
    // The label shows the next time as hours and minutes, for example "Next at 14:30".
    m_nextRegular = ramsweep::nextRegularTime(m_services.now(), m_settings.regularMinutes);
    lblNextAt->setText(QStringLiteral("Next at ") + m_nextRegular.time().toString(QStringLiteral("HH:mm")));
}

void TfrmRamsweep::regularCheck()
{
    if (m_job.working)
        return; // served at the first refresh after the job
    // The next time is moved on even when background or regular is off, so the check does not
    // repeat on every refresh.
    computeNextRegular();
    if (m_settings.background && m_settings.regular)
        startFreeJob(AmountTable::amountMb(m_settings.regularAmount), 3, m_settings.idleRegular, 0);
}

void TfrmRamsweep::criticalTick()
{
    // Memory is read directly each second rather than taken from m_status, which only changes at
    // the refresh interval.
    const qint64 availableKb = qint64(kilobytes(m_services.job.memory->read().availablePhysical));
    // Continues only when the counter reports that the condition has been met for the configured
    // seconds.
    if (!m_criticalCounter.tick(availableKb, m_settings.criticalKb, m_settings.criticalSeconds))
        return;
    if (m_job.working)
        return;
    // A critical free-up also pushes the next regular one a full interval away.
    computeNextRegular();
    if (m_settings.background && m_settings.critical)
        startFreeJob(AmountTable::amountMb(m_settings.criticalAmount), 3, m_settings.idleCritical, 0);
}

void TfrmRamsweep::setJobControlsEnabled(bool enabled)
{
    btnAllocate->setEnabled(enabled);
    // Exit is disabled during a job; closeEvent() refuses too, because closing must wait for the
    // worker.
    actExit->setEnabled(enabled);
    for (QAction *a : actFree)
        a->setEnabled(enabled);
    mnuFreeAndRun->menuAction()->setEnabled(enabled);
}

bool TfrmRamsweep::startFreeJob(int amountMb, int passes, int idleMode, int delaySeconds)
{
    // Only one job at a time; callers learn of a refusal through the false result.
    if (m_job.working)
        return false;
    // A missing amount (0, as from a command line without one) becomes the default for this
    // machine's memory.
    if (amountMb <= 0)
        amountMb = AmountTable::defaultAmountMb(m_totalBytes);
    m_job = JobDisplayState {true, std::max(0, delaySeconds), 0, 0};
    setJobControlsEnabled(false);
    FreeJobParams params;
    params.amountMb = amountMb;
    // Passes are limited to 1..20 and the delay to 0..3600 seconds; for example, 50 passes become
    // 20.
    params.passes = std::clamp(passes, 1, 20);
    params.delaySeconds = std::clamp(delaySeconds, 0, 3600);
    // Only idle modes 1 and 2 turn detection on and take their settings from the matching options.
    // Any other value frees without waiting.
    params.idleDetection = idleMode == 1 || idleMode == 2;
    if (params.idleDetection) {
        const IdleOptions &options = m_settings.idleOptions(idleMode);
        params.idleThreshold = options.percent;
        params.detectionSeconds = options.seconds;
        // Action 0 means free anyway when no idle moment is found; any other action means do not
        // free.
        params.freeWhenNotIdle = options.action == 0;
    }
    auto *thread = new TFreeThread(params, m_services.job, this);
    m_thread = thread;
    thread->start();
    updateCaption();
    return true;
}

// Progress events from the worker arrive as posted events and are handled on the GUI thread. Every
// progress event is consumed, even one with an unknown message.
bool TfrmRamsweep::event(QEvent *e)
{
    if (e->type() != FreeProgressEvent::eventType())
        return QWidget::event(e);
    const auto *progress = static_cast<FreeProgressEvent *>(e);
    switch (progress->message()) {
    case FreeMessage::kJobEnded:
        jobEnded();
        break;
    case FreeMessage::kPassBegins:
        m_job.pass = progress->param();
        readMemory();
        updateCaption();
        break;
    case FreeMessage::kCountdown:
        m_job.countdown = progress->param();
        updateCaption();
        break;
    case FreeMessage::kIdleStep:
        m_job.idleStep = progress->param();
        updateCaption();
        break;
    default:
        break;
    }
    return true;
}

void TfrmRamsweep::jobEnded()
{
    // The pending program is opened only after the job has finished, so memory is freed first. Its
    // notice window is closed 100 ms later.
    if (!m_pendingProgram.isEmpty()) {
        // What the program does once started is its own affair.
        platform::Shell::open(m_pendingProgram);
        m_pendingProgram.clear();
        if (QWidget *notice = m_freeAndRunWindow; notice && qobject_cast<TfrmShowRun *>(notice))
            QTimer::singleShot(100, notice, &QWidget::close);
    }
    // The display state is cleared before any close, so that closeEvent() no longer sees a working
    // job and accepts.
    m_job = JobDisplayState {};
    // Set by the command line: the window closes once the job ends and skips re-enabling the
    // controls.
    if (m_closeAfterJob) {
        close();
        return;
    }
    setJobControlsEnabled(true);
    readMemory();
    updateCaption();
}

void TfrmRamsweep::allocateAndFree()
{
    bool ok = false;
    // Unparsable input becomes 1 and numbers are clamped to 1..20; for example, "35" gives 20 and
    // "abc" gives 1. The field is corrected even while a job runs, but the value is stored and a
    // job started only when none is running.
    int times = edtTimes->text().trimmed().toInt(&ok);
    times = ok ? std::clamp(times, 1, 20) : 1;
    edtTimes->setText(QString::number(times));
    if (m_job.working)
        return;
    m_settings.times = times;
    // Manual free-ups use no idle detection and no delay.
    startFreeJob(AmountTable::amountMb(selectedAmountIndex()), times, 0, 0);
    m_pages->setCurrentIndex(kStatisticsPage);
}

void TfrmRamsweep::startMenuFreeUp(int which)
{
    const int amounts[3] = {m_settings.menu1, m_settings.menu2, m_settings.menu3};
    // The clamp keeps the array index valid for any value of which.
    startFreeJob(AmountTable::amountMb(amounts[std::clamp(which, 0, 2)]), 3, 0, 0);
}

void TfrmRamsweep::applyCommandLine(const CommandLineRequest &request)
{
    // A startup launch hides the window whenever it is minimized, even without a tray icon.
    if (request.startup)
        m_hideOnMinimize = true;
    m_closeAfterJob = request.closeAfterJob;
    if (!request.startJob)
        return;
    // A missing amount is passed as 0, which startFreeJob() replaces with the default.
    startFreeJob(request.amountMb.value_or(0), request.passes, request.idleMode, request.delaySeconds);
    m_pages->setCurrentIndex(kStatisticsPage);
}

QByteArray TfrmRamsweep::handleInstanceMessage(const QByteArray &bytes)
{
    const std::optional<InstanceMessage> message = InstanceMessage::decode(bytes);
    // An undecodable message gets an empty answer and no handshake.
    if (!message)
        return {};
    if (message->kind == InstanceMessage::ShowWindow) {
        showFromTray();
    } else {
        // Messages from another instance are clamped like local input and run without idle
        // detection.
        startFreeJob(message->amountMb(), std::clamp(message->passes(), 1, 20), 0,
                     std::clamp(message->delaySeconds(), 0, 3600));
    }
    return InstanceMessage::handshakeAnswer();
}

void TfrmRamsweep::showFromTray()
{
    showNormal();
    raise();
    activateWindow();
}

void TfrmRamsweep::minimizeToTray()
{
    // The window hides only when the tray icon can bring it back; otherwise it is minimized
    // normally.
    if (m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void TfrmRamsweep::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The hide is queued until after this event returns, so the state change completes first.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        ((m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) || m_hideOnMinimize))
        QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmRamsweep::onTrayActivated(int reason)
{
    // When a Free and Run window is open, double-click and right-click bring it forward instead of
    // acting.
    if (reason == QSystemTrayIcon::DoubleClick) {
        if (!showOpenFreeAndRunWindow())
            runIconAction();
    } else if (reason == QSystemTrayIcon::Context) {
        if (showOpenFreeAndRunWindow())
            return;
        activateWindow();
        m_trayMenu->popup(QCursor::pos());
    }
}

bool TfrmRamsweep::showOpenFreeAndRunWindow()
{
    if (!m_freeAndRunWindow)
        return false;
    m_freeAndRunWindow->show();
    m_freeAndRunWindow->raise();
    m_freeAndRunWindow->activateWindow();
    return true;
}

// Action 1 toggles background, 2 to 4 start menu free-ups 0 to 2, and 0 or any other value shows
// the window.
void TfrmRamsweep::runIconAction()
{
    switch (m_settings.iconAction) {
    case 1:
        switchBackground(!m_settings.background);
        break;
    case 2:
    case 3:
    case 4:
        startMenuFreeUp(m_settings.iconAction - 2);
        break;
    default:
        showFromTray();
        break;
    }
}

void TfrmRamsweep::rebuildFreeAndRunMenu()
{
    // The menu is rebuilt only after the list has changed; clearChanged() at the end marks it
    // current.
    if (!m_freeAndRun->changed())
        return;
    // This removes the old entries and the old separator, which are all kept in
    // m_freeAndRunActions.
    for (QAction *a : std::as_const(m_freeAndRunActions)) {
        mnuFreeAndRun->removeAction(a);
        delete a;
    }
    m_freeAndRunActions.clear();
    if (!m_freeAndRun->isEmpty())
        m_freeAndRunActions << mnuFreeAndRun->addSeparator();
    for (int i = 0; i < m_freeAndRun->size(); ++i) {
        QAction *a = mnuFreeAndRun->addAction(m_freeAndRun->at(i).menuText);
        // The entry is looked up by position when triggered; runFreeAndRunEntry() ignores
        // positions that are out of range by then.
        connect(a, &QAction::triggered, this, [this, i] { runFreeAndRunEntry(i); });
        m_freeAndRunActions << a;
    }
    m_freeAndRun->clearChanged();
}

void TfrmRamsweep::runFreeAndRunEntry(int position)
{
    // Nothing starts while a job runs or while another Free and Run window is open.
    if (m_job.working || m_freeAndRunWindow || position < 0 || position >= m_freeAndRun->size())
        return;
    const TFreeAndRunObject entry = m_freeAndRun->at(position);
    QWidget *window = nullptr;
    // An existing program gets a notice window and a three-pass free-up, and it is opened in
    // jobEnded(). A missing program gets the error window instead.
    if (QFileInfo::exists(entry.programPath)) {
        window = new TfrmShowRun(entry.menuText, this);
        m_pendingProgram = entry.programPath;
        startFreeJob(AmountTable::amountMb(entry.amountIndex), 3, 0, 0);
    } else {
        window = new TfrmErrorRun(this);
    }
    m_freeAndRunWindow = window;
    window->show();
    window->raise();
}

// Only one Free and Run window exists at a time; an open one is brought forward instead.
void TfrmRamsweep::openManageEntries()
{
    if (showOpenFreeAndRunWindow())
        return;
    auto *window = new TfrmManageEntries(*m_freeAndRun, m_store, selectedAmountIndex(), this);
    m_freeAndRunWindow = window;
    window->show();
}

void TfrmRamsweep::writeAutoRun()
{
    platform::AutostartEntry entry(kRunEntryName, m_services.autostartDir);
    // applyAutoRun() receives the autoRun flag, the program's path and the autostart entry named
    // kRunEntryName.
    applyAutoRun(m_settings.autoRun, m_services.programPath, entry);
}

void TfrmRamsweep::saveSettings()
{
    // The settings key is created if needed, and the autostart entry is written along with the
    // settings.
    platform::RegistryKey key = m_store.createKey(kSettingsKey);
    m_settings.save(key);
    writeAutoRun();
}

void TfrmRamsweep::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a job runs. Once the job ends, jobEnded() closes the window if the
    // command line asked for that.
    if (m_job.working) {
        event->ignore();
        return;
    }
    saveSettings();
    m_tray->hide();
    event->accept();
    emit closed();
}

} // namespace ramsweep
