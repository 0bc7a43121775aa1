#pragma once

#include "stockharbour/quotes/update_host.h"
#include "stockharbour/ui/dialog_hooks.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class QUrl;

namespace stockharbour {

class AlertSoundPlayer;
class QuoteUpdater;
class TDataFile;
class TInfoPanel;
class TPortfolio;
class TRecentFiles;
class TSettingsStore;
class TStockData;
class TStockDrawGrid;
class TfrmLog;
class TrayFlasher;
class UpdateLog;
class WindowBoundsKeeper;

// The main window: one portfolio at a time in the stock grid, with the
// tool bar, the index and summary panels and the status bar. Every command
// is one QAction shared by the menus, the pop-ups and the tool-bar buttons;
// their enabled and checked states are recomputed when the application is
// idle, which is also when changes are saved and queued downloads chained.
// It is the quote updater's host and owns the tray icon and the one-second
// timer.
class TfrmMain : public QMainWindow, public UpdateHost {
    Q_OBJECT

public:
    static const QString kProductName; // "Stockharbour"
    static constexpr int kHelpContext = 10010;
    static constexpr int kHelpOnStartContext = 20020;

    TfrmMain(TSettingsStore &settings, TDataFile &file, TRecentFiles &recent, UpdateLog &log,
             QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Open the help topic 20020 on the first idle moment ("fr").
    void setHelpOnStart(bool on) { m_helpOnStart = on; }
    void setDialogs(StockDialogs dialogs);
    const StockDialogs &dialogs() const { return m_dialogs; }
    // Overrides how help pages and web addresses are opened (tests).
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QList<QAction *> actions() const { return m_actions.values(); }
    TStockDrawGrid *grid() const { return m_grid; }
    QComboBox *portfolioSelector() const { return m_selector; }
    TInfoPanel *indexPanel() const { return m_indexes; }
    TInfoPanel *summaryPanel() const { return m_summary; }
    QWidget *toolBar() const { return m_bar; }
    QLabel *statusHint() const { return m_statusHint; }
    QLabel *statusImage() const { return m_statusImage; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    TrayFlasher *trayFlasher() const { return m_flasher; }
    TfrmLog *logWindow() const { return m_log; }
    QuoteUpdater &updater() const { return *m_updater; }
    QMenu *menu(const QString &objectName) const;
    QToolButton *button(const QString &objectName) const;
    TStockData &data() const { return m_data; }
    TDataFile &dataFile() const { return m_file; }
    TSettingsStore &settings() const { return m_settings; }
    TRecentFiles &recentFiles() const { return m_recent; }

    TPortfolio *currentPortfolio() const { return m_current; }
    void selectPortfolio(int index);
    DownloadStatus downloadStatus() const { return m_status; }
    bool isModified() const { return m_modified; }
    bool isOffline() const;
    bool toolBarHasTwoRows() const { return m_twoRows; }
    // The window caption and the tray hint as the rules make them.
    QString captionText() const;
    QString trayHint() const;

    // Refresh after a model change: selector, grid, panels, captions.
    void refreshAll();
    // Sort, row count, repaint, captions.
    void refreshGrid();
    void updateActions();
    // The idle handler (also run by tests that want it now).
    void processIdle();

    // The file commands with the file already chosen.
    void newFile();
    bool openFile(const QString &path);
    bool saveAsFile(const QString &path);
    bool saveSnapshotFile(const QString &path);
    bool exportFile(const QString &path);

    // The portfolio and stock commands.
    void portfolioNew();
    void portfolioDelete();
    void portfolioClone();
    void stockNew();
    void stockEdit();
    void stockDelete();
    void stockMoveOrCopy(bool move);
    void sortByColumn(int column);

    // Started minimized: the program lives in the tray from the start.
    void startInTray();
    void showFromTray();
    // Opens the manual at a help context.
    void openHelpContext(int context) { openHelp(context); }
    void hideToTray();
    // Shut-down: settings, recent files, data file.
    void saveOnExit();

    // UpdateHost
    bool isReady() const override;
    bool isAppWindowActive() const override;
    bool isReadOnly() const override;
    void runChangeWatch() override;
    void setDownloadStatus(DownloadStatus status) override;
    MessageAnswer showMessage(const QString &caption, const QString &text, MessageButtons buttons,
                              MessageIcon icon) override;
    void editStock(TPortfolio &list, TStockItem &item) override;
    void quotesApplied(TPortfolio &list) override;
    void setModified() override;
    void playSound(const QString &file) override;
    void flashTray() override;
    void showAlertWindow() override;
    ProgressDownload downloadWithProgress(const QString &url) override;

    // "Copy of X", then "Copy of X (2)", "(3)", ... until unused.
    static QString cloneName(const TStockData &data, const QString &name);

signals:
    // Exit was chosen or the window was closed.
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createTray();
    void layoutToolBar();
    void layoutWindow();
    void firstActivation();
    void setStatusHint(const QString &text);
    void updateTrayAndCaption();
    void rebuildRecentMenu();
    void openRecent(const QString &entry);
    void onTimer();
    void scheduleIdle();
    void reload();
    void setControlsEnabled(bool on);
    void fillSelector();
    void applyPortfolioToGrid();
    void showAbout();
    void openHelp(int context);
    void toggleLog();
    void openAlerts();
    void runStockDialog(const std::function<bool(TPortfolio &, TStockItem &)> &dialog);
    void chooseAndOpen();
    void chooseAndSaveAs();
    void chooseAndSnapshot();
    void chooseAndExport();
    void onTrayActivated(int reason);
    bool openUrl(const QUrl &url);
    QAction *addAction(const QString &name, const QString &caption, const QKeySequence &key, const QString &hint,
                       bool checkable = false);

    TSettingsStore &m_settings;
    TDataFile &m_file;
    TStockData &m_data;
    TRecentFiles &m_recent;
    UpdateLog &m_updateLog;
    std::unique_ptr<QuoteUpdater> m_updater;
    StockDialogs m_dialogs;
    std::function<bool(const QUrl &)> m_openUrl;

    QMap<QString, QAction *> m_actions;
    QMap<QString, QMenu *> m_menus;
    QWidget *m_bar = nullptr;
    QLabel *m_portfolioLabel = nullptr;
    QComboBox *m_selector = nullptr;
    QList<QWidget *> m_barButtons;
    TInfoPanel *m_indexes = nullptr;
    TInfoPanel *m_summary = nullptr;
    TStockDrawGrid *m_grid = nullptr;
    QLabel *m_statusHint = nullptr;
    QLabel *m_statusImage = nullptr;
    QMenu *m_recentMenuAnchor = nullptr;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    QAction *m_trayShow = nullptr;
    TrayFlasher *m_flasher = nullptr;
    AlertSoundPlayer *m_sound = nullptr;
    TfrmLog *m_log = nullptr;
    WindowBoundsKeeper *m_bounds = nullptr;
    QTimer *m_timer = nullptr;

    TPortfolio *m_current = nullptr;
    DownloadStatus m_status = DownloadStatus::None;
    bool m_modified = false;
    bool m_firstActivationDone = false;
    bool m_helpOnStart = false;
    bool m_logWasVisible = false;
    bool m_reloadAsking = false;
    bool m_inIdle = false;
    bool m_idleScheduled = false;
    bool m_twoRows = false;
    bool m_trayShowsOffline = false;
    bool m_trayStateKnown = false;
    bool m_exiting = false;
    int m_alertWindowsOpen = 0;
    mutable QString m_defaultFolder;
};

} // namespace stockharbour
