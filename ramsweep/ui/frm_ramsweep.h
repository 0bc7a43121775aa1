/*
 * Declares the main window of a memory-freeing tool and the bundle of machine-facing services it
 * is built from, so tests can hand in their own figures, folders and clock. The window holds the
 * settings read through a registry store, the last memory status and the display state of the
 * running job. It reaches the job thread and the Free and Run window through guarded pointers,
 * which Qt sets to null once those objects are destroyed. Widgets made by the page builders are
 * kept as plain pointers, and public accessors plus the two timer ticks expose the state to tests.
 */
#pragma once

#include "platform/core/registry_store.h"
#include "ramsweep/engine/free_job.h"
#include "ramsweep/freeandrun/free_and_run_list.h"
#include "ramsweep/monitor/caption_text.h"
#include "ramsweep/schedule/background_schedule.h"
#include "ramsweep/schedule/command_line.h"
#include "ramsweep/schedule/ramsweep_settings.h"
#include "ramsweep/ui/tray_pictures.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;

namespace ramsweep {

class KbSpinBox;
class TFreeThread;
class TPerformanceChart;

// What the main window takes from the machine; tests hand in their own.
struct RamsweepServices {
    FreeJobEnvironment job; // also the memory figures the window shows
    QString registryRoot; // the registry store's folder
    QString autostartDir; // where the start-at-login entry goes
    QString programPath; // this program, for the start-at-login entry
    // Replaceable clock that defaults to the local wall-clock time, so a test can fix "now"
    // without waiting on real time.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    static RamsweepServices system();
};

// The main window: seven pages, the tray icon and every way to start a free job.
class TfrmRamsweep : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRamsweep(RamsweepServices services, QWidget *parent = nullptr);
    ~TfrmRamsweep() override;

    // The command line's job; started at once, with the "Statistics" page shown.
    void applyCommandLine(const CommandLineRequest &request);
    // Does nothing (false) while a job runs. 0 MB means the default amount.
    bool startFreeJob(int amountMb, int passes, int idleMode, int delaySeconds);
    // A request from a second start; answers with the handshake.
    QByteArray handleInstanceMessage(const QByteArray &message);
    void showFromTray();
    void runFreeAndRunEntry(int position);

    // Reads the job display state's own flag, so it agrees with what jobState() reports.
    bool isWorking() const { return m_job.working; }
    const JobDisplayState &jobState() const { return m_job; }
    const RamsweepSettings &settings() const { return m_settings; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *trayMenu() const { return m_trayMenu; }
    QImage currentTrayImage() const { return m_trayImage; }
    QString trayPictureName() const { return m_trayPictureName; }
    QDateTime nextRegularTime() const { return m_nextRegular; }
    TPerformanceChart *chart() const { return m_chart; }
    // Dereferences m_freeAndRun without a check, so it may only be called once that list has been
    // created.
    TFreeAndRunList &freeAndRunList() { return *m_freeAndRun; }
    // Null when no such window is open, or once the window has been destroyed, because the member
    // is a QPointer.
    QWidget *freeAndRunWindow() const { return m_freeAndRunWindow; }
    int selectedAmountIndex() const;

    // One tick of each timer, also for tests.
    void refresh();
    void criticalTick();
    void saveSettings();

signals:
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildPages();
    QWidget *buildFreeMemoryPage();
    QWidget *buildStatisticsPage();
    QWidget *buildBackgroundPage();
    QWidget *buildStartupPage();
    QWidget *buildIdlePage();
    QWidget *buildIconPage();
    QWidget *buildAboutPage();
    QWidget *pageButtons(const QString &topic, QWidget *extra = nullptr);
    void buildTray();
    void connectControls();
    void connectFreeAndStatistics();
    void connectBackground();
    void connectStartupAndIcon();
    void connectDefaults();
    template <typename Fn> auto unlessUpdating(Fn fn);
    void showSettings();
    void updateEnabling();
    void updateCaption();
    void updateIcon();
    void updateMenuCaptions();
    void updateTrayVisibility();
    void rebuildFreeAndRunMenu();
    void setJobControlsEnabled(bool enabled);
    void readMemory();
    void regularCheck();
    void computeNextRegular();
    void jobEnded();
    void onTrayActivated(int reason);
    void runIconAction();
    void switchBackground(bool on);
    void startMenuFreeUp(int which);
    void allocateAndFree();
    void openManageEntries();
    bool showOpenFreeAndRunWindow();
    bool askDefaults();
    void showHelp(const QString &topic);
    void minimizeToTray();
    void writeAutoRun();

    RamsweepServices m_services;
    platform::RegistryStore m_store;
    RamsweepSettings m_settings;
    MemoryStatus m_status;
    std::uint64_t m_totalBytes = 0;
    JobDisplayState m_job;
    bool m_closeAfterJob = false;
    bool m_hideOnMinimize = false;
    QString m_pendingProgram;
    // Guarded pointer: becomes null by itself when the thread object is deleted, so a null value
    // doubles as "no thread object left".
    QPointer<TFreeThread> m_thread;
    QDateTime m_nextRegular;
    CriticalCounter m_criticalCounter;
    bool m_workToggle = false;
    bool m_updating = false;
    std::unique_ptr<TFreeAndRunList> m_freeAndRun;
    // Guarded like m_thread, so a closed and deleted Free and Run window leaves null here instead
    // of a dangling pointer.
    QPointer<QWidget> m_freeAndRunWindow;
    TrayPictures m_pictures;
    QImage m_trayImage;
    QString m_trayPictureName;

    // The widget pointers below stay null until the page builders run; the builders put each
    // widget into a layout of a page, so Qt's parent chain owns it and no member here deletes it.
    QTabWidget *m_pages = nullptr;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_criticalTimer = nullptr;
    // Free Memory
    QListWidget *lstAmount = nullptr;
    QLineEdit *edtTimes = nullptr;
    QPushButton *btnAllocate = nullptr;
    // The Defaults button of each settings page
    QPushButton *btnDefaultsBackground = nullptr;
    QPushButton *btnDefaultsStartup = nullptr;
    QPushButton *btnDefaultsIdle = nullptr;
    QPushButton *btnDefaultsIcon = nullptr;
    // Statistics
    TPerformanceChart *m_chart = nullptr;
    QLabel *lblAvailable = nullptr;
    QLabel *lblTotal = nullptr;
    QSlider *trkRefresh = nullptr;
    QLabel *lblRefresh = nullptr;
    QCheckBox *chkShowTitle = nullptr;
    // Background
    KbSpinBox *edtCritical = nullptr;
    QCheckBox *chkBackground = nullptr;
    QCheckBox *chkRegular = nullptr;
    QComboBox *cmbRegularAmount = nullptr;
    QSpinBox *edtRegularMinutes = nullptr;
    QLabel *lblNextAt = nullptr;
    QComboBox *cmbIdleRegular = nullptr;
    QCheckBox *chkCritical = nullptr;
    QComboBox *cmbCriticalAmount = nullptr;
    QSpinBox *edtCriticalSeconds = nullptr;
    QComboBox *cmbIdleCritical = nullptr;
    // Every widget of the regular free-up group except its own check box chkRegular, collected so
    // the group can be handled as one list.
    QList<QWidget *> m_regularControls;
    // The same for the critical group: every widget except chkCritical.
    QList<QWidget *> m_criticalControls;
    // Startup
    QCheckBox *chkAutoRun = nullptr;
    QComboBox *cmbStartupAmount = nullptr;
    QSpinBox *edtStartupCount = nullptr;
    QSpinBox *edtStartupDelay = nullptr;
    QComboBox *cmbIdleStartup = nullptr;
    // The four startup inputs followed by all seven startup labels; the chkAutoRun box is not in
    // the list.
    QList<QWidget *> m_startupControls;
    // Idle
    QSpinBox *edtHardPercent = nullptr;
    QSpinBox *edtHardSeconds = nullptr;
    QComboBox *cmbHardAction = nullptr;
    QSpinBox *edtSoftPercent = nullptr;
    QSpinBox *edtSoftSeconds = nullptr;
    QComboBox *cmbSoftAction = nullptr;
    // Icon
    QCheckBox *chkIcon = nullptr;
    KbSpinBox *edtYellow = nullptr;
    // Built with the object names cmbMenu1 to cmbMenu3, one combo per index from 0 to 2.
    QComboBox *cmbMenu[3] = {nullptr, nullptr, nullptr};
    QComboBox *cmbIconAction = nullptr;
    // Tray
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    QAction *actShow = nullptr;
    QAction *actBackground = nullptr;
    QMenu *mnuFreeAndRun = nullptr;
    QAction *actManageEntries = nullptr;
    QList<QAction *> m_freeAndRunActions;
    QAction *actFree[3] = {nullptr, nullptr, nullptr};
    QAction *actExit = nullptr;
};

} // namespace ramsweep
