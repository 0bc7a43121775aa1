/*
 * Builds and runs the program's main window: the portfolio selector and toolbar, the index and
 * summary panels, the stock grid, the status bar, the menus and the tray icon, all driven by named
 * QActions held in m_actions. Changes to the data go through setModified, which marks the data
 * dirty and schedules processIdle. processIdle refreshes action states, saves settings, recent
 * files and the data file, and hands idle time to the QuoteUpdater. A one-second timer ticks the
 * updater, and the updater calls back here for downloads, alerts, sounds and redraws. Editing
 * dialogs come in from outside as StockDialogs callbacks, and each related action stays disabled
 * until its callback is set.
 */
#include "stockharbour/ui/frm_main.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/storage/csv_export.h"
#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/file_names.h"
#include "stockharbour/storage/recent_files.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/alert_sound.h"
#include "stockharbour/ui/dlg_progress.h"
#include "stockharbour/ui/frm_alerts.h"
#include "stockharbour/ui/frm_log.h"
#include "stockharbour/ui/info_panel.h"
#include "stockharbour/ui/stock_draw_grid.h"
#include "stockharbour/ui/stock_images.h"
#include "stockharbour/ui/tray_flasher.h"
#include "stockharbour/ui/window_bounds.h"

#include "platform/core/program_manual.h"
#include "platform/core/suite_version.h"
#include "platform/x11/screen_saver.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace stockharbour {

// Used as the start of the window caption and of the tray tooltip; captionText and trayHint both
// depend on this prefix.
const QString TfrmMain::kProductName = QStringLiteral("Stockharbour");

namespace {

// Outer left and right margin of the central column, in pixels.
constexpr int kMargin = 10;
// Top and bottom margin of the central column, and the spacing between its widgets.
constexpr int kGap = 8;

// Hints may hold "short|long". The part before the first '|' becomes the tooltip, so "Stock
// split|Adjust for stock split" gives "Stock split", and a hint without '|' is returned whole.
QString shortPart(const QString &hint)
{
    return hint.section(u'|', 0, 0);
}
// The part after the first '|' becomes the status and what's-this text. With no '|' the whole hint
// is used, so both parts equal the hint.
QString longPart(const QString &hint)
{
    return hint.contains(u'|') ? hint.section(u'|', 1) : hint;
}

// The manual's page and anchor for a help context.
QString helpAnchor(int context)
{
    // Any context other than the start-up one falls back to the main-window anchor.
    switch (context) {
    case TfrmMain::kHelpOnStartContext:
        return QStringLiteral("welcome");
    case TfrmMain::kHelpContext:
        return QStringLiteral("main-window");
    default:
        return QStringLiteral("main-window");
    }
}

// Asks the platform manual lookup for the program's HTML page and turns the result into a local
// path. An empty result turns Help off in updateActions and makes openHelp do nothing.
QString findHelpFile()
{
    return platform::ProgramManual::page(QStringLiteral("stockharbour"), QStringLiteral("stockharbour.html"))
        .toLocalFile();
}

// Looked up once on first use and cached for the life of the process, because updateActions asks
// for it on every idle pass.
const QString &helpFile()
{
    static const QString file = findHelpFile();
    return file;
}

// A save dialog for one kind of file, with "All files" beside it.
struct SaveDialogSetup {
    // Dialog caption.
    QString title;
    // Object name given to the dialog so it can be found by name.
    QString objectName;
    // Suffix appended when the user types a name without one.
    QString suffix;
    // The main name filter; "All files" is always added after it.
    QString filter;
    // File name or path preselected when the dialog opens.
    QString selected;
};

// The path the dialog was closed on; empty when it was cancelled.
QString askSavePath(QWidget *parent, const QString &folder, const SaveDialogSetup &setup)
{
    // The dialog opens in the given folder, and the selected file set below may point elsewhere.
    QFileDialog dialog(parent, setup.title, folder);
    dialog.setObjectName(setup.objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(setup.suffix);
    dialog.setNameFilters({setup.filter, QStringLiteral("All files (*)")});
    dialog.selectFile(setup.selected);
    // A dialog that is accepted with no selection is treated like a cancel.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return {};
}

} // namespace

// Construction order matters: actions must exist before the toolbar and menus refer to them by
// name, and the toolbar widget must exist before it goes into the central column.
TfrmMain::TfrmMain(TSettingsStore &settings, TDataFile &file, TRecentFiles &recent, UpdateLog &log, QWidget *parent) :
    QMainWindow(parent), m_settings(settings), m_file(file), m_data(file.data()), m_recent(recent), m_updateLog(log)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(StockImages::application());
    // The updater reads and writes the same stock data and settings as the window, and gets the
    // window itself as its callback target.
    m_updater = std::make_unique<QuoteUpdater>(m_data, settings, log, *this);
    m_updater->setScreenSaverQuery(platform::screenSaverState);
    // Opening links goes through this function object, which openUrl checks before calling.
    m_openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    createActions();
    createToolBar();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(kMargin, kGap, kMargin, kGap);
    column->setSpacing(kGap);
    m_indexes = new TInfoPanel(TInfoPanel::Kind::Indexes, central);
    m_summary = new TInfoPanel(TInfoPanel::Kind::Summary, central);
    m_grid = new TStockDrawGrid(central);
    // The toolbar is the first row of the central column, not a QToolBar, so layoutToolBar can
    // wrap it into two rows.
    column->addWidget(m_bar);
    column->addWidget(m_indexes);
    column->addWidget(m_summary);
    // Only the grid gets stretch, so it takes all height left over by the bar and the two panels.
    column->addWidget(m_grid, 1);
    setCentralWidget(central);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("barStatus"));
    m_statusHint = new QLabel(status);
    m_statusHint->setObjectName(QStringLiteral("lblStatusHint"));
    m_statusImage = new QLabel(status);
    m_statusImage->setObjectName(QStringLiteral("imgDownloadStatus"));
    // A fixed width keeps the hint label from shifting when the download status image appears or
    // goes away.
    m_statusImage->setFixedWidth(50);
    m_statusImage->setAlignment(Qt::AlignCenter);
    status->addWidget(m_statusHint, 1);
    status->addPermanentWidget(m_statusImage);
    setStatusBar(status);

    createMenus();
    createTray();

    // Only user picks reach selectPortfolio; programmatic index changes are made under signal
    // blockers.
    connect(m_selector, &QComboBox::activated, this, [this](int index) { selectPortfolio(index); });
    connect(m_grid, &TStockDrawGrid::headerClicked, this, &TfrmMain::sortByColumn);
    // A double-click or Enter on a row opens the editor only while the edit action is enabled, so
    // read-only mode and a missing dialog callback are respected.
    connect(m_grid, &TStockDrawGrid::rowActivated, this, [this] {
        if (m_actions[QStringLiteral("actStockEdit")]->isEnabled())
            stockEdit();
    });
    // Column widths are saved with the data, so resizing marks the data modified.
    connect(m_grid, &TStockDrawGrid::columnsResized, this, &TfrmMain::setModified);
    connect(m_grid, &TStockDrawGrid::hintChanged, this, &TfrmMain::setStatusHint);
    connect(m_grid, &TStockDrawGrid::currentRowChanged, this, &TfrmMain::updateActions);
    // Action states are refreshed before the popup opens, so the menu matches the row under the
    // cursor.
    connect(m_grid, &TStockDrawGrid::popupRequested, this, [this](const QPoint &pos) {
        updateActions();
        m_menus[QStringLiteral("mnuStockPopup")]->popup(pos);
    });
    connect(m_indexes, &TInfoPanel::hintChanged, this, &TfrmMain::setStatusHint);
    connect(m_summary, &TInfoPanel::hintChanged, this, &TfrmMain::setStatusHint);
    // The summary panel's request for the cash reserve goes through the action, which brings the
    // action's own checks with it.
    connect(m_summary, &TInfoPanel::cashReserveRequested, this, [this] {
        if (m_actions[QStringLiteral("actPortEditReserve")]->isEnabled())
            m_actions[QStringLiteral("actPortEditReserve")]->trigger();
    });
    // Both panels share one popup that holds the view toggles.
    for (TInfoPanel *panel : {m_indexes, m_summary}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint &pos) {
            updateActions();
            m_menus[QStringLiteral("mnuPanelsPopup")]->popup(panel->mapToGlobal(pos));
        });
    }
    m_selector->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_selector, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        updateActions();
        m_menus[QStringLiteral("mnuPortfolioPopup")]->popup(m_selector->mapToGlobal(pos));
    });

    // The log window takes the shared update log and configuration; keeping it from closing the
    // app lets it be closed while the main window stays.
    m_log = new TfrmLog(log, settings.config, this);
    m_log->setAttribute(Qt::WA_QuitOnClose, false);
    // The filter lets the View menu check mark follow the log window's visibility; see
    // eventFilter.
    m_log->installEventFilter(this);
    // Tells the update log that a window now exists; the log window takes over the lines held
    // until then on its first timer tick.
    log.attachWindow();
    m_sound = new AlertSoundPlayer(this);

    m_timer = new QTimer(this);
    // Drives the updater once a second through onTimer.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmMain::onTimer);
    m_timer->start();
    // processIdle runs each time the event loop is about to wait, which is how saving and action
    // updates follow user activity.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TfrmMain::processIdle);

    // A finished download may leave data to save or actions to update, so it asks for an idle
    // pass.
    connect(m_updater.get(), &QuoteUpdater::downloadFinished, this, &TfrmMain::scheduleIdle);
    m_updater->applyProxySettings();
    m_recent.load();
    // The recent list is loaded before the File menu entries are built from it.
    rebuildRecentMenu();

    // Window size: the stored bounds apply at the first activation; a first
    // run takes most of the monitor, any other start a size that suits a
    // small screen until then.
    QScreen *screen = QGuiApplication::primaryScreen();
    // On a first run the window takes a rectangle derived from the primary screen's available
    // area; with no screen it falls back to the fixed size.
    if (settings.FirstRun && screen)
        setGeometry(firstRunMainWindowRect(screen->availableGeometry()));
    else
        resize(960, 640);
    // The bounds keeper is given the stored rectangle and maximized flag, which apply at the first
    // activation.
    m_bounds = new WindowBoundsKeeper(this, settings.config.MainWindowRect, settings.config.MainWindowMaximized);

    // refreshAll marks the data modified, so the flag is cleared straight after; otherwise the
    // first idle pass would save data that has not changed.
    refreshAll();
    m_modified = false;
    layoutWindow();
    updateActions();
}

// Cut the idle hook first, so aboutToBlock cannot call processIdle on a window that is being torn
// down.
TfrmMain::~TfrmMain()
{
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        disconnect(dispatcher, nullptr, this, nullptr);
    // The log window is deleted explicitly here.
    delete m_log;
}

// Creates one named action, stores it in m_actions under its object name and adds it to the
// window, so its shortcut works wherever the window has focus.
QAction *TfrmMain::addAction(const QString &name, const QString &caption, const QKeySequence &key, const QString &hint,
                             bool checkable)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(shortPart(hint));
    action->setStatusTip(longPart(hint));
    action->setWhatsThis(longPart(hint));
    action->setCheckable(checkable);
    // The icon key is the name without its first three characters: "actFileNew" looks up
    // "FileNew".
    action->setIcon(StockImages::action(name.mid(3)));
    action->setIconVisibleInMenu(true);
    m_actions.insert(name, action);
    QMainWindow::addAction(action);
    return action;
}

void TfrmMain::createActions()
{
    using K = QKeySequence;
    // Connects an already created action's triggered signal; the handler may take the checked
    // state or ignore it.
    auto on = [this](const QString &name, auto slot) { connect(m_actions[name], &QAction::triggered, this, slot); };

    addAction("actFileNew", "&New", {}, "Create new data file");
    addAction("actFileOpen", "&Open...", K(Qt::Key_F3), "Load previously saved snapshot");
    addAction("actFileSaveAs", "Save &as...", K(Qt::Key_F2), "Save current file under different name");
    addAction("actFileSaveSnapshot", "&Save snapshot...", K(Qt::SHIFT | Qt::Key_F2), "Create snapshot of current data");
    addAction("actFileExport", "&Export", {}, "Export current portfolio data in comma-delimited format");
    addAction("actFileOffline", "&Off-line", K(Qt::Key_F4), "Off-line mode - updates disabled", true);
    addAction("actFileExit", "E&xit", K(Qt::ALT | Qt::Key_X), "Exit the program");
    addAction("actEditPreferences", "&Preferences...", K(Qt::ALT | Qt::Key_O), "Edit program preferences");
    addAction("actEditStockGroups", "Stock &groups...", K(Qt::ALT | Qt::Key_G), "Edit stock groups");
    addAction("actEditTradeSitesList", "&Trade sites list...", {}, "Edit list of trade sites");
    addAction("actViewSnapshot", "&Market Indexes", {}, "Show/hide market indexes", true);
    addAction("actViewSummary", "&Portfolio summary", {}, "Show/hide portfolio summary", true);
    addAction("actViewAlerts", "A&lerts window", K(Qt::Key_F5), "Show alerts");
    addAction("actViewUpdatesLog", "&Log of updates", K(Qt::Key_F6), "Show or hide update log window", true);
    addAction("actPortNew", "&New...", K(Qt::CTRL | Qt::Key_N), "Create new portfolio");
    addAction("actPortDelete", "Delete...", K(Qt::CTRL | Qt::Key_D), "Delete current portfolio");
    addAction("actPortClone", "&Clone...", K(Qt::CTRL | Qt::Key_C), "Clone curent portfolio");
    // The hint splits into a short tooltip and a longer status text; see shortPart and longPart.
    addAction("actPortManualUpdate", "&Manual update", K(Qt::Key_F7),
              "Update all stock positions|Manually update all stock positions in current portfolio");
    addAction("actPortEditReserve", "Cash &Reserve", K(Qt::CTRL | Qt::Key_R), "Edit Cash Reserve");
    addAction("actPortEdit", "&Properties...", K(Qt::CTRL | Qt::Key_P),
              "Portfolio properties|Edit current portfolio properties");
    addAction("actStockWizard", "&Stock Wizard", K(Qt::Key_F8), "Stock Wizard");
    addAction("actStockNew", "&Add...", K(Qt::ALT | Qt::Key_N), "Add new stock");
    addAction("actStockDelete", "&Delete", K(Qt::Key_Delete), "Delete stock");
    addAction("actStockMove", "&Move to...", K(Qt::ALT | Qt::Key_M), "Move stock|Move stock to different portfolio");
    addAction("actStockCopy", "&Copy to...", K(Qt::ALT | Qt::Key_C), "Copy stock|Copy stock to different portfolio");
    addAction("actStockBuy", "&Buy...", K(Qt::ALT | Qt::Key_B), "Mark as bought|Mark stock as bought");
    addAction("actStockSell", "&Sell...", K(Qt::ALT | Qt::Key_L), "Mark as sold|Mark stock as sold");
    addAction("actStockAddShares", "&Add Shares...", K(Qt::ALT | Qt::Key_A),
              "Add shares to stock position|Add more shares to existing stock position");
    addAction("actStockDividends", "D&ividends...", K(Qt::ALT | Qt::Key_D), "Add stock dividends");
    addAction("actStockSplit", "Stock s&plit...", K(Qt::ALT | Qt::Key_T), "Stock split|Adjust for stock split");
    addAction("actStockEdit", "&Edit...", K(Qt::Key_F9), "Edit stock");
    addAction("actFreeRT", "&Real Time Quotes", K(Qt::Key_F11), "Get Real Time Stock Quote");
    addAction("actHelpHelp", "&Help", K(Qt::Key_F1), "Help|Open Stockharbour Help");
    addAction("actHelpEnableWizard", "&Enable Wizard", {}, "Enable/Disable Stockharbour Wizard", true);
    addAction("actHelpAbout", "&About", {}, "About Stockharbour");

    on("actFileNew", [this] { newFile(); });
    on("actFileOpen", [this] { chooseAndOpen(); });
    on("actFileSaveAs", [this] { chooseAndSaveAs(); });
    on("actFileSaveSnapshot", [this] { chooseAndSnapshot(); });
    on("actFileExport", [this] { chooseAndExport(); });
    // The checked state of the Off-line action is passed to the updater as the new mode, then
    // everything that depends on it is refreshed.
    on("actFileOffline", [this](bool checked) {
        m_updater->setOffline(checked);
        updateActions();
    });
    on("actFileExit", [this] { close(); });
    // A dialog that returns true may have changed proxy or display settings, so the proxy is
    // applied again and the whole window is rebuilt.
    on("actEditPreferences", [this] {
        if (m_dialogs.preferences && m_dialogs.preferences()) {
            m_updater->applyProxySettings();
            refreshAll();
            layoutWindow();
        }
    });
    on("actEditStockGroups", [this] {
        if (m_dialogs.stockGroups && m_dialogs.stockGroups())
            refreshAll();
    });
    on("actEditTradeSitesList", [this] {
        if (m_dialogs.tradeSites && m_dialogs.tradeSites())
            setModified();
    });
    on("actViewSnapshot", [this](bool checked) {
        m_settings.config.DisplayIndexes = checked;
        setModified();
        layoutWindow();
    });
    on("actViewSummary", [this](bool checked) {
        m_settings.config.DisplaySummary = checked;
        setModified();
        layoutWindow();
    });
    on("actViewAlerts", [this] { openAlerts(); });
    on("actViewUpdatesLog", [this] { toggleLog(); });
    on("actPortNew", [this] { portfolioNew(); });
    on("actPortDelete", [this] { portfolioDelete(); });
    on("actPortClone", [this] { portfolioClone(); });
    // Passes the current portfolio, which may be null when there is none.
    on("actPortManualUpdate", [this] { m_updater->manualUpdate(m_current); });
    on("actPortEditReserve", [this] {
        // The dialog works on the current portfolio in place; only an accepted edit redraws and
        // marks the data modified.
        if (m_current && m_dialogs.cashReserve && m_dialogs.cashReserve(*m_current)) {
            refreshGrid();
            setModified();
        }
    });
    on("actPortEdit", [this] {
        if (!m_current || !m_dialogs.portfolioProperties)
            return;
        // After the properties dialog the portfolio is found again by pointer, so it stays current
        // even if its index in the list changed.
        TPortfolio *portfolio = m_current;
        if (m_dialogs.portfolioProperties(*portfolio, false)) {
            m_data.currentPortfolio = m_data.portfolios.indexOf(portfolio);
            refreshAll();
        }
    });
    on("actStockWizard", [this] {
        if (!m_current || !m_dialogs.stockWizard || m_file.readOnlyMode())
            return;
        // The wizard gets the selected stock only when that stock is marked bought; for any other
        // status it starts with none.
        TStockItem *selected = m_grid->selectedStock();
        if (selected && selected->Status() != sidBought)
            selected = nullptr;
        // The grid is redrawn whether or not the wizard accepted, but only an accepted result
        // marks the data modified.
        if (m_dialogs.stockWizard(*m_current, selected)) {
            refreshGrid();
            setModified();
        } else {
            refreshGrid();
        }
    });
    on("actStockNew", [this] { stockNew(); });
    on("actStockDelete", [this] { stockDelete(); });
    on("actStockMove", [this] { stockMoveOrCopy(true); });
    on("actStockCopy", [this] { stockMoveOrCopy(false); });
    // The five stock operation actions share runStockDialog and differ only in which callback they
    // pass.
    on("actStockBuy", [this] { runStockDialog(m_dialogs.buy); });
    on("actStockSell", [this] { runStockDialog(m_dialogs.sell); });
    on("actStockAddShares", [this] { runStockDialog(m_dialogs.addShares); });
    on("actStockDividends", [this] { runStockDialog(m_dialogs.dividends); });
    on("actStockSplit", [this] { runStockDialog(m_dialogs.split); });
    on("actStockEdit", [this] { stockEdit(); });
    on("actFreeRT", [this] {
        if (m_dialogs.realTimeQuotes)
            m_dialogs.realTimeQuotes();
    });
    on("actHelpHelp", [this] { openHelp(kHelpContext); });
    on("actHelpEnableWizard", [this](bool checked) {
        m_settings.config.DisplayWizard = checked;
        setModified();
    });
    on("actHelpAbout", [this] { showAbout(); });
}

void TfrmMain::createMenus()
{
    // Builds a menu from a list of names: "-" is a separator, a name starting with "mnu" is a
    // submenu already stored in m_menus, and any other name is an action from m_actions. Each menu
    // is stored under its name.
    auto make = [this](const QString &name, const QString &title, const QStringList &items, QWidget *parent) {
        auto *menu = new QMenu(title, parent);
        menu->setObjectName(name);
        menu->setToolTipsVisible(false);
        for (const QString &item : items) {
            if (item == u"-")
                menu->addSeparator();
            else if (item.startsWith(u"mnu"))
                menu->addMenu(m_menus.value(item));
            else
                menu->addAction(m_actions.value(item));
        }
        m_menus.insert(name, menu);
        return menu;
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    // The File menu ends with a separator; the recent files and Exit are added after it below.
    QMenu *file = make("mnuFile", "&File",
                       {"actFileNew", "actFileOpen", "actFileSaveAs", "actFileSaveSnapshot", "actFileExport", "-",
                        "actFileOffline", "-"},
                       bar);
    // Recent file entries are inserted between this separator and Exit by rebuildRecentMenu, which
    // also hides the separator when the list is empty.
    m_recentSeparator = file->addSeparator();
    file->addAction(m_actions["actFileExit"]);
    m_recentMenuAnchor = file;
    bar->addMenu(file);
    bar->addMenu(make("mnuEdit", "&Edit", {"actEditPreferences", "actEditStockGroups", "actEditTradeSitesList"}, bar));
    bar->addMenu(make("mnuView", "&View",
                      {"actViewSnapshot", "actViewSummary", "-", "actViewAlerts", "actViewUpdatesLog"}, bar));
    bar->addMenu(make("mnuPortfolio", "&Portfolio",
                      {"actPortNew", "actPortDelete", "actPortClone", "actPortManualUpdate", "-", "actPortEditReserve",
                       "actPortEdit"},
                      bar));
    bar->addMenu(
        make("mnuStock", "&Stock",
             {"actStockWizard", "actStockNew", "actStockDelete", "actStockMove", "actStockCopy", "-", "actStockBuy",
              "actStockSell", "actStockAddShares", "actStockDividends", "actStockSplit", "-", "actStockEdit"},
             bar));
    bar->addMenu(make("mnuHelp", "&Help", {"actHelpAbout", "actHelpEnableWizard", "actHelpHelp"}, bar));

    make("mnuStockPopup", QString(),
         {"actStockNew", "actStockDelete", "actStockMove", "actStockCopy", "-", "actStockBuy", "actStockSell",
          "actStockAddShares", "actStockDividends", "actStockSplit", "-", "actStockEdit"},
         this);
    make("mnuPortfolioPopup", QString(),
         {"actPortNew", "actPortDelete", "actPortClone", "-", "actPortEditReserve", "actPortEdit"}, this);
    // The panels popup has the index toggle plus a second summary toggle added below.
    QMenu *panels = make("mnuPanelsPopup", QString(), {"actViewSnapshot"}, this);
    // The same toggle under the panel's own caption.
    auto *summaryToggle = new QAction(QStringLiteral("&Performance Summary"), panels);
    summaryToggle->setObjectName(QStringLiteral("mnuPerformanceSummary"));
    summaryToggle->setCheckable(true);
    // Clicking the copy triggers the real action, so the configuration change and relayout happen
    // in one place.
    connect(summaryToggle, &QAction::triggered, m_actions["actViewSummary"], &QAction::trigger);
    // Keeps the copy's check mark in step with the real action whenever the real action's toggled
    // signal fires.
    connect(m_actions["actViewSummary"], &QAction::toggled, summaryToggle, &QAction::setChecked);
    panels->addAction(summaryToggle);
}

void TfrmMain::createToolBar()
{
    // A plain widget with its own layout, so layoutToolBar can move its buttons between two rows.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("barSpeed"));
    // The bar takes two rows rather than hold the window wide.
    m_bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_portfolioLabel = new QLabel(QStringLiteral(" Portfolio:"), m_bar);
    m_portfolioLabel->setObjectName(QStringLiteral("lblPortfolio"));
    m_selector = new QComboBox(m_bar);
    m_selector->setObjectName(QStringLiteral("lstPortfolios"));
    m_selector->setToolTip(QStringLiteral("Current portfolio"));
    m_selector->setStatusTip(QStringLiteral("Current portfolio"));
    // With a minimum of 12 characters the combo box does not widen to its longest portfolio name.
    m_selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_selector->setMinimumContentsLength(12);
    m_portfolioLabel->setBuddy(m_selector);

    // Creates a fixed-size flat tool button tied to an action if one is given, and records it in
    // m_barButtons, the list layoutToolBar moves as a block.
    auto button = [this](const QString &name, QAction *action) {
        auto *b = new QToolButton(m_bar);
        b->setObjectName(name);
        b->setAutoRaise(true);
        if (action)
            b->setDefaultAction(action);
        b->setFixedSize(24, 23);
        b->setIconSize(QSize(18, 18));
        m_barButtons << b;
        return b;
    };
    // Separators go into the same list so they move with the buttons when the bar wraps.
    auto separator = [this] {
        auto *line = new QFrame(m_bar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedSize(6, 20);
        m_barButtons << line;
    };
    // Shows the caption as bold, underlined navy text. The width is the caption's width plus 14
    // pixels: a 50-pixel caption gives a 64 by 23 button.
    auto textButton = [](QToolButton *b, const QString &caption) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setText(caption);
        QFont font = b->font();
        font.setBold(true);
        font.setUnderline(true);
        b->setFont(font);
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        b->setPalette(palette);
        b->setStyleSheet(QStringLiteral("QToolButton { color: navy; }"));
        b->setFixedSize(b->fontMetrics().horizontalAdvance(caption) + 14, 23);
    };
    button("btnManualUpdate", m_actions["actPortManualUpdate"]);
    button("btnOffline", m_actions["actFileOffline"]);
    separator();
    button("btnAddStock", m_actions["actStockNew"]);
    // Captioned in its own words, so it follows the action without taking
    // the action's menu text.
    QToolButton *wizard = button("btnWizard", nullptr);
    textButton(wizard, QStringLiteral("Wizard"));
    QAction *wizardAction = m_actions["actStockWizard"];
    wizard->setToolTip(wizardAction->toolTip());
    wizard->setStatusTip(wizardAction->statusTip());
    connect(wizard, &QToolButton::clicked, wizardAction, &QAction::trigger);
    connect(wizardAction, &QAction::changed, wizard,
            [wizard, wizardAction] { wizard->setEnabled(wizardAction->isEnabled()); });
    button("btnDeleteStock", m_actions["actStockDelete"]);
    button("btnCopyTo", m_actions["actStockCopy"]);
    button("btnMoveTo", m_actions["actStockMove"]);
    // The finance button has no action of its own: it pops up a menu of the five stock operation
    // actions, and updateActions sets its enabled state.
    QToolButton *finance = button("btnFinance", nullptr);
    finance->setIcon(StockImages::action(QStringLiteral("StockOperations")));
    finance->setToolTip(QStringLiteral("Buy, Sell, ..."));
    finance->setStatusTip(
        QStringLiteral("Stock operations: mark as bought, mark as sold,  enter dividends, adjust for stock split"));
    finance->setPopupMode(QToolButton::InstantPopup);
    finance->setFixedSize(32, 23);
    auto *financeMenu = new QMenu(finance);
    financeMenu->setObjectName(QStringLiteral("mnuFinancePopup"));
    // The menu shares the stock operation actions, so their enabled states carry over.
    for (const char *name : {"actStockBuy", "actStockSell", "actStockAddShares", "actStockDividends", "actStockSplit"})
        financeMenu->addAction(m_actions[QString::fromLatin1(name)]);
    m_menus.insert(financeMenu->objectName(), financeMenu);
    finance->setMenu(financeMenu);
    button("btnEditStock", m_actions["actStockEdit"]);
    separator();
    button("btnPortfolioProperties", m_actions["actPortEdit"]);
    button("btnPreferences", m_actions["actEditPreferences"]);
    button("btnHelp", m_actions["actHelpHelp"]);
    separator();
    button("btnRealTime", m_actions["actFreeRT"]);
    QToolButton *trade = button("btnTrade", nullptr);
    textButton(trade, QStringLiteral("Trade"));
    trade->setToolTip(QStringLiteral("Online trading sites"));
    QToolButton *tradeArrow = button("btnTradeSites", nullptr);
    tradeArrow->setArrowType(Qt::DownArrow);
    tradeArrow->setToolTip(QStringLiteral("Online trading sites"));
    tradeArrow->setStatusTip(QStringLiteral("Online trading sites"));
    tradeArrow->setFixedSize(14, 23);
    auto *tradeMenu = new QMenu(tradeArrow);
    tradeMenu->setObjectName(QStringLiteral("mnuTradeSites"));
    m_menus.insert(tradeMenu->objectName(), tradeMenu);
    // Each trade site entry is split on a tab: the text after the first tab is opened as a URL.
    // Indexes outside the list are ignored.
    auto openSite = [this](int index) {
        if (index >= 0 && index < m_settings.tradeSites.size())
            openUrl(QUrl(m_settings.tradeSites[index].section(u'\t', 1)));
    };
    // The menu is rebuilt each time it opens, so edits to the trade site list show up without a
    // restart. The text before the first tab is the menu caption.
    connect(tradeMenu, &QMenu::aboutToShow, this, [this, tradeMenu, openSite] {
        tradeMenu->clear();
        for (int i = 0; i < m_settings.tradeSites.size(); ++i) {
            QAction *site = tradeMenu->addAction(m_settings.tradeSites[i].section(u'\t', 0, 0));
            connect(site, &QAction::triggered, this, [openSite, i] { openSite(i); });
        }
    });
    tradeArrow->setMenu(tradeMenu);
    tradeArrow->setPopupMode(QToolButton::InstantPopup);
    // With a valid default site the Trade button opens it straight away; otherwise it drops down
    // the list of sites.
    connect(trade, &QToolButton::clicked, this, [this, tradeArrow, openSite] {
        if (m_settings.config.DefaultTradeSite >= 0 &&
            m_settings.config.DefaultTradeSite < m_settings.tradeSites.size())
            openSite(m_settings.config.DefaultTradeSite);
        else
            tradeArrow->showMenu();
    });

    // The bar has two row layouts; all buttons start in the first, and layoutToolBar moves them as
    // the width changes.
    auto *rows = new QVBoxLayout(m_bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *first = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    first->setSpacing(2);
    second->setSpacing(2);
    rows->addLayout(first);
    rows->addLayout(second);
    first->addWidget(m_portfolioLabel);
    // The selector takes the stretch in the first row, so it fills the space the buttons leave.
    first->addWidget(m_selector, 1);
    for (QWidget *w : m_barButtons)
        first->addWidget(w);
}

// Wraps the buttons to a second row when the central area gets narrow. At DPI 96 the threshold is
// 580: a 600-pixel width keeps one row. At DPI 120 the threshold is 680, and the same width wraps
// to two rows.
void TfrmMain::layoutToolBar()
{
    const int threshold = logicalDpiX() < 100 ? 580 : 680;
    const bool twoRows = centralWidget() && centralWidget()->width() <= threshold;
    // The "laidOut" property makes the first call always lay out, even if the wanted row count
    // equals the initial m_twoRows; later calls only work when the row count changes.
    if (twoRows == m_twoRows && m_bar->property("laidOut").toBool())
        return;
    m_twoRows = twoRows;
    m_bar->setProperty("laidOut", true);
    auto *rows = static_cast<QVBoxLayout *>(m_bar->layout());
    auto *first = static_cast<QHBoxLayout *>(rows->itemAt(0)->layout());
    auto *second = static_cast<QHBoxLayout *>(rows->itemAt(1)->layout());
    // Each button is taken out of both rows, since it may be in either one.
    for (QWidget *w : m_barButtons) {
        first->removeWidget(w);
        second->removeWidget(w);
    }
    // What is left in the second row after the buttons are removed is the leading stretch from an
    // earlier two-row layout; it is deleted so stretches do not pile up.
    while (QLayoutItem *item = second->takeAt(0))
        delete item;
    if (twoRows) {
        // The leading stretch pushes the buttons to the right end of the second row.
        second->addStretch(1);
        for (QWidget *w : m_barButtons)
            second->addWidget(w);
    } else {
        for (QWidget *w : m_barButtons)
            first->addWidget(w);
    }
}

// Panel visibility comes from the configuration; the toolbar is laid out again because hiding
// panels can change the central width.
void TfrmMain::layoutWindow()
{
    m_indexes->setVisible(m_settings.config.DisplayIndexes);
    m_summary->setVisible(m_settings.config.DisplaySummary);
    layoutToolBar();
}

void TfrmMain::createTray()
{
    // The tray starts with the online icon; updateTrayAndCaption sets the real state on its first
    // run.
    m_tray = new QSystemTrayIcon(StockImages::trayOnline(), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("mnuTrayPopup"));
    m_trayShow = m_trayMenu->addAction(QStringLiteral("&Show main window"));
    m_trayShow->setObjectName(QStringLiteral("mnuShowMainWindow"));
    m_trayShow->setCheckable(true);
    // The check item toggles the window: a visible, unminimized window goes to the tray, and any
    // other state brings it back.
    connect(m_trayShow, &QAction::triggered, this, [this] {
        if (isVisible() && !isMinimized())
            hideToTray();
        else
            showFromTray();
    });
    m_trayMenu->addAction(m_actions["actViewAlerts"]);
    m_trayMenu->addAction(m_actions["actFileOffline"]);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_actions["actFileExit"]);
    // The check mark is set from the window state each time the menu opens, not tracked as it
    // changes.
    connect(m_trayMenu, &QMenu::aboutToShow, this, [this] { m_trayShow->setChecked(isVisible() && !isMinimized()); });
    m_menus.insert(m_trayMenu->objectName(), m_trayMenu);
    m_tray->setContextMenu(m_trayMenu);
    // The activation reason is passed on as an int; onTrayActivated acts only on a plain trigger.
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(int(reason)); });
    // The flasher alternates the tray icon with the offline image and stops when the tray icon is
    // activated.
    m_flasher = new TrayFlasher(m_tray, this);
    m_flasher->setFlashIcon(StockImages::trayOffline());
    m_flasher->stopOnActivation();
    m_tray->setToolTip(kProductName);
    // The icon is shown only where a system tray exists, and hideToTray and the minimize handling
    // check that it is visible.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

// Returns null for an unknown name.
QMenu *TfrmMain::menu(const QString &objectName) const
{
    return m_menus.value(objectName);
}

QToolButton *TfrmMain::button(const QString &objectName) const
{
    // Searches the toolbar's children by object name; returns null when there is no such button.
    return m_bar->findChild<QToolButton *>(objectName);
}

bool TfrmMain::isOffline() const
{
    return m_updater->isOffline();
}

// Enabled states depend on which dialog callbacks are set, so they are recomputed straight away.
void TfrmMain::setDialogs(StockDialogs dialogs)
{
    m_dialogs = std::move(dialogs);
    updateActions();
}

// ----------------------------------------------------------------- refresh

void TfrmMain::fillSelector()
{
    // Refilling the selector would change its index; blocking signals keeps that from reaching any
    // handler while it is refilled.
    const QSignalBlocker blocker(m_selector);
    m_selector->clear();
    for (int i = 0; i < m_data.portfolios.count(); ++i)
        m_selector->addItem(m_data.portfolios.name(i));
}

// Rebuilds the window from the data. A stored portfolio index outside the list falls back to 0, so
// index 5 with 3 portfolios selects the first; with no portfolios -1 clears the selection.
void TfrmMain::refreshAll()
{
    fillSelector();
    int index = m_data.currentPortfolio;
    if (index < 0 || index >= m_data.portfolios.count())
        index = 0;
    selectPortfolio(m_data.portfolios.count() > 0 ? index : -1);
    m_indexes->setList(m_data.indexes.get());
    setModified();
    // A countdown of 1 has the updater act on its next tick rather than waiting out its full
    // interval.
    m_updater->setCountdown(1);
}

// An index outside the list makes the selection null, and the selector shows no entry. Only a
// valid index that differs from the stored one marks the data modified, so selecting the same
// portfolio again causes no save.
void TfrmMain::selectPortfolio(int index)
{
    TPortfolio *portfolio =
        index >= 0 && index < m_data.portfolios.count() ? m_data.portfolios.portfolio(index) : nullptr;
    m_current = portfolio;
    if (portfolio && m_data.currentPortfolio != index) {
        m_data.currentPortfolio = index;
        setModified();
    }
    {
        const QSignalBlocker blocker(m_selector);
        m_selector->setCurrentIndex(portfolio ? index : -1);
    }
    // Hands the new portfolio to the grid; the summary panel and actions then follow it.
    applyPortfolioToGrid();
    m_summary->setList(portfolio);
    updateActions();
}

// Used when the grid gets a different portfolio. The portfolio is sorted by its own sort settings
// before the grid takes it.
void TfrmMain::applyPortfolioToGrid()
{
    m_grid->setShowTotals(m_settings.config.DisplayTotals);
    if (m_current)
        m_current->sort();
    m_grid->setPortfolio(m_current, &m_data.groups);
}

// Redraws the same portfolio while keeping the selection. The selected stock is found again by ID
// after sorting. If it is gone, the old row number is clamped into 1..count: with 4 stocks, row 9
// becomes 4 and row 0 becomes 1.
void TfrmMain::refreshGrid()
{
    const TStockItem *selected = m_grid->selectedStock();
    const int selectedId = selected ? selected->ID : -1;
    const int selectedRow = m_grid->currentRow();
    m_grid->setShowTotals(m_settings.config.DisplayTotals);
    if (m_current)
        m_current->sort();
    m_grid->refresh();
    if (m_current) {
        if (const TStockItem *again = selectedId >= 0 ? m_current->findStock(selectedId) : nullptr)
            m_grid->selectStock(again);
        else if (m_current->count() > 0)
            m_grid->setCurrentRow(std::clamp(selectedRow, 1, m_current->count()));
    }
    m_summary->refresh();
    m_indexes->refresh();
}

// Recomputes every action's enabled and checked state from read-only mode, the current portfolio,
// the selected row and which dialog callbacks are set. It runs on each idle pass.
void TfrmMain::updateActions()
{
    const bool readOnly = m_file.readOnlyMode();
    const bool hasPortfolio = m_current != nullptr;
    const TStockItem *row = m_grid->selectedStock();
    // Every operation on a single stock needs a selected row and a writable file.
    const bool rowOk = row && !readOnly;
    auto enable = [this](const char *name, bool on) { m_actions[QString::fromLatin1(name)]->setEnabled(on); };
    // Changes the check state only when it differs, under a signal blocker, so handlers connected
    // to the action's signals are not run by this refresh.
    auto check = [this](const char *name, bool on) {
        QAction *action = m_actions[QString::fromLatin1(name)];
        if (action->isChecked() != on) {
            const QSignalBlocker blocker(action);
            action->setChecked(on);
        }
    };
    enable("actFileExport", hasPortfolio && m_current->count() > 0);
    check("actFileOffline", m_updater->isOffline());
    enable("actEditPreferences", bool(m_dialogs.preferences));
    enable("actEditStockGroups", bool(m_dialogs.stockGroups));
    enable("actEditTradeSitesList", bool(m_dialogs.tradeSites));
    check("actViewSnapshot", m_settings.config.DisplayIndexes);
    check("actViewSummary", m_settings.config.DisplaySummary);
    check("actViewUpdatesLog", m_log && m_log->isVisible());
    enable("actPortNew", bool(m_dialogs.newPortfolio) && !readOnly);
    // A portfolio can be deleted only when at least two exist, matching the check in
    // portfolioDelete.
    enable("actPortDelete", m_data.portfolios.count() >= 2 && !readOnly);
    enable("actPortClone", hasPortfolio && !readOnly && bool(m_dialogs.portfolioProperties));
    enable("actPortManualUpdate", hasPortfolio && !readOnly && !m_updater->isOffline());
    enable("actPortEditReserve", hasPortfolio && !readOnly && bool(m_dialogs.cashReserve));
    enable("actPortEdit", hasPortfolio && !readOnly && bool(m_dialogs.portfolioProperties));
    enable("actStockWizard", hasPortfolio && !readOnly && bool(m_dialogs.stockWizard));
    enable("actStockNew", hasPortfolio && !readOnly && bool(m_dialogs.addStock));
    enable("actStockDelete", rowOk);
    enable("actStockMove", rowOk && bool(m_dialogs.copyMove));
    enable("actStockCopy", rowOk && bool(m_dialogs.copyMove));
    // Buy is offered only for watched stocks; sell, add shares and dividends only for bought ones;
    // split and edit for any selected row.
    const bool watch = rowOk && row->Status() == sidWatch;
    const bool bought = rowOk && row->Status() == sidBought;
    enable("actStockBuy", watch && bool(m_dialogs.buy));
    enable("actStockSell", bought && bool(m_dialogs.sell));
    enable("actStockAddShares", bought && bool(m_dialogs.addShares));
    enable("actStockDividends", bought && bool(m_dialogs.dividends));
    enable("actStockSplit", rowOk && bool(m_dialogs.split));
    enable("actStockEdit", rowOk && bool(m_dialogs.stockProperties));
    enable("actFreeRT", bool(m_dialogs.realTimeQuotes));
    enable("actHelpHelp", !helpFile().isEmpty());
    check("actHelpEnableWizard", m_settings.config.DisplayWizard);
    if (QToolButton *finance = button(QStringLiteral("btnFinance"))) {
        // The finance button is enabled when buy, sell, dividends or split is enabled.
        const bool any = m_actions["actStockBuy"]->isEnabled() || m_actions["actStockSell"]->isEnabled() ||
            m_actions["actStockDividends"]->isEnabled() || m_actions["actStockSplit"]->isEnabled();
        finance->setEnabled(any);
    }
    // Both trade buttons are disabled while the trade site list is empty.
    const bool sites = !m_settings.tradeSites.isEmpty();
    if (QToolButton *trade = button(QStringLiteral("btnTrade")))
        trade->setEnabled(sites);
    if (QToolButton *arrow = button(QStringLiteral("btnTradeSites")))
        arrow->setEnabled(sites);
    updateTrayAndCaption();
}

// Builds the window title. A read-only snapshot shows its full path; otherwise a data file in the
// default folder shows only its name, and any other file its full path. The folder comparison
// ignores case. The tray hint's suffix follows, for example "Stockharbour - data.shd (off-line)".
QString TfrmMain::captionText() const
{
    QString name;
    const QString watched = m_file.watchedPath();
    if (m_file.readOnlyMode() && !watched.isEmpty() && TDataFile::isSnapshotPath(watched)) {
        name = QDir::toNativeSeparators(watched);
    } else {
        const QFileInfo info(m_file.path());
        // The default folder is fetched on the first call and cached in m_defaultFolder; a null
        // string marks it as not fetched yet.
        if (m_defaultFolder.isNull())
            m_defaultFolder = m_settings.defaultDataFolder();
        const QString &folder = m_defaultFolder;
        const bool inDefault = !folder.isEmpty() &&
            QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(folder), Qt::CaseInsensitive) == 0;
        name = inDefault ? info.fileName() : QDir::toNativeSeparators(m_file.path());
    }
    // The tray hint begins with the product name; cutting that prefix leaves only the state suffix
    // for the caption.
    return kProductName + QStringLiteral(" - ") + name + trayHint().mid(kProductName.size());
}

QString TfrmMain::trayHint() const
{
    // The suffix names read-only and off-line state, alone or together, and is empty when neither
    // applies.
    const bool readOnly = m_file.readOnlyMode();
    const bool offline = m_updater->isOffline();
    QString suffix;
    if (readOnly && offline)
        suffix = QStringLiteral(" (read-only, off-line)");
    else if (offline)
        suffix = QStringLiteral(" (off-line)");
    else if (readOnly)
        suffix = QStringLiteral(" (read-only)");
    return kProductName + suffix;
}

void TfrmMain::updateTrayAndCaption()
{
    // The title is compared before it is set, since this runs on every idle pass.
    const QString caption = captionText();
    if (windowTitle() != caption)
        setWindowTitle(caption);
    const bool offline = m_updater->isOffline();
    // The icon is set on the first call and after that only when the off-line state changes. A
    // flashing icon is left alone so the flasher keeps control of it.
    if (!m_trayStateKnown || offline != m_trayShowsOffline) {
        m_trayStateKnown = true;
        m_trayShowsOffline = offline;
        if (!m_flasher->isFlashing())
            m_tray->setIcon(offline ? StockImages::trayOffline() : StockImages::trayOnline());
    }
    if (m_tray->toolTip() != trayHint())
        m_tray->setToolTip(trayHint());
}

void TfrmMain::setStatusHint(const QString &text)
{
    // Skips the update when the text is already shown; hints arrive often from mouse movement.
    if (m_statusHint->text() != text)
        m_statusHint->setText(text);
}

// ----------------------------------------------------------- idle, timer

void TfrmMain::processIdle()
{
    // m_inIdle stops re-entry, since saving or a message box can run the event loop and trigger
    // aboutToBlock again. Nothing runs once exiting has begun.
    if (m_inIdle || m_exiting)
        return;
    m_inIdle = true;
    // While a modal dialog is open, the start-up help, saving and the updater's idle work are put
    // off; action states are still refreshed.
    const bool modal = QApplication::activeModalWidget() != nullptr;
    updateActions();
    // The start-up help opens only after the first activation, so it does not appear before the
    // window is ready.
    if (m_firstActivationDone && m_helpOnStart && !modal) {
        m_helpOnStart = false;
        openHelp(kHelpOnStartContext);
    }
    // The flag is cleared before saving, so a change made while saving sets it again and is saved
    // on a later pass.
    if (m_modified && !modal) {
        m_modified = false;
        m_settings.save();
        m_recent.save();
        if (!m_file.readOnlyMode())
            m_file.save();
    }
    if (!modal)
        m_updater->onIdle();
    m_inIdle = false;
}

void TfrmMain::onTimer()
{
    // The updater's tick runs first, then an idle pass is asked for so whatever it changed gets
    // saved and shown.
    m_updater->tick();
    scheduleIdle();
}

bool TfrmMain::isReady() const
{
    // True once firstActivation has run.
    return m_firstActivationDone;
}

bool TfrmMain::isAppWindowActive() const
{
    // The program's own windows count as active whether or not the desktop
    // has them in front: a program living in the tray keeps updating. Only an
    // open dialog, menu or question holds the schedule back.
    return QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr &&
        !m_reloadAsking;
}

// Follows the data file's read-only mode.
bool TfrmMain::isReadOnly() const
{
    return m_file.readOnlyMode();
}

// Checks whether the data file was changed outside the program, and either reloads it or, with
// reload declined, calls rememberWatchedTime instead. It does nothing while a question is already
// open or the app is held back by a dialog or popup.
void TfrmMain::runChangeWatch()
{
    if (m_reloadAsking || !isAppWindowActive() || !m_file.watchedFileChanged())
        return;
    bool reloadIt = true;
    if (m_settings.config.ConfirmReload) {
        // The flag is set while the question is open: showMessage runs a nested event loop in
        // which timers still fire, and the flag stops a second question from opening.
        m_reloadAsking = true;
        reloadIt =
            showMessage(QStringLiteral("Confirmation"),
                        QStringLiteral("Data file has been changed by other program. Do you want to re-load it?"),
                        MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
        m_reloadAsking = false;
    }
    if (reloadIt)
        reload();
    else
        m_file.rememberWatchedTime();
}

// Reloads the data file, or, for a read-only snapshot, the snapshot again. Downloads, alerts and
// every view's hold on the old portfolios are dropped first, and controls stay disabled while the
// file is read.
void TfrmMain::reload()
{
    setControlsEnabled(false);
    m_updater->abortAndClear();
    m_updater->alerts().clear();
    m_current = nullptr;
    m_grid->setPortfolio(nullptr, nullptr);
    m_summary->setList(nullptr);
    m_indexes->setList(nullptr);
    if (TDataFile::isSnapshotPath(m_file.watchedPath()) && m_file.readOnlyMode())
        m_file.loadFile(m_file.watchedPath());
    else
        m_file.open();
    setControlsEnabled(true);
    refreshAll();
}

// Disables the central widget and the menu bar; the tray menu and shortcuts attached to the window
// itself are not covered.
void TfrmMain::setControlsEnabled(bool on)
{
    centralWidget()->setEnabled(on);
    menuBar()->setEnabled(on);
}

// Every change to the data comes here; the save happens later in processIdle, not straight away.
void TfrmMain::setModified()
{
    m_modified = true;
    scheduleIdle();
}

// m_idleScheduled combines many calls into one pending pass.
void TfrmMain::scheduleIdle()
{
    // The event loop's idle signal does not come while someone pumps events
    // by hand; a zero timer makes sure the idle work is not left waiting.
    if (m_idleScheduled)
        return;
    m_idleScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_idleScheduled = false;
        processIdle();
    });
}

void TfrmMain::setDownloadStatus(DownloadStatus status)
{
    m_status = status;
    // None shows no image; any other status picks a misc image whose index is the status value
    // plus 3.
    const int image = status == DownloadStatus::None ? -1 : 3 + int(status);
    m_statusImage->setPixmap(image < 0 ? QPixmap() : StockImages::misc(image));
    m_statusImage->setToolTip(status == DownloadStatus::Busy        ? QStringLiteral("Downloading quotes")
                                  : status == DownloadStatus::Done  ? QStringLiteral("Quotes updated")
                                  : status == DownloadStatus::Error ? QStringLiteral("Quote download failed")
                                                                    : QString());
}

// Shows a modal message box and maps its answer back to MessageAnswer.
MessageAnswer TfrmMain::showMessage(const QString &caption, const QString &text, MessageButtons buttons,
                                    MessageIcon icon)
{
    QMessageBox box(this);
    box.setWindowTitle(caption);
    // CR LF pairs are replaced before lone CR; in the other order each pair would turn into two
    // line breaks.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    // Closing the box without a button, such as with Escape, counts as No for a yes/no box and as
    // Cancel otherwise.
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

// Opens the editor for a stock on the updater's behalf. A portfolio not in the list is ignored;
// otherwise the window is brought out of the tray and the stock is selected, so the user sees what
// is being edited.
void TfrmMain::editStock(TPortfolio &list, TStockItem &item)
{
    const int index = m_data.portfolios.indexOf(&list);
    if (index < 0)
        return;
    showFromTray();
    selectPortfolio(index);
    m_grid->selectStock(&item);
    // The editor is skipped in read-only mode or when no callback is set, but the stock stays
    // selected.
    if (m_dialogs.stockProperties && !m_file.readOnlyMode() && m_dialogs.stockProperties(list, item)) {
        refreshGrid();
        setModified();
    }
}

// Only the index list and the current portfolio are on screen; quotes for any other portfolio need
// no redraw.
void TfrmMain::quotesApplied(TPortfolio &list)
{
    if (&list == m_data.indexes.get())
        m_indexes->refresh();
    else if (&list == m_current)
        refreshGrid();
}

void TfrmMain::playSound(const QString &file)
{
    m_sound->play(file);
}

// Flashing is started only when the tray icon is visible.
void TfrmMain::flashTray()
{
    if (m_tray->isVisible())
        m_flasher->start();
}

void TfrmMain::showAlertWindow()
{
    // Opened from the event loop, not from inside the download's callback.
    QTimer::singleShot(0, this, [this] {
        // The counter stops a second alert window from opening while one is already shown.
        if (m_alertWindowsOpen == 0)
            openAlerts();
    });
}

ProgressDownload TfrmMain::downloadWithProgress(const QString &url)
{
    // Downloads the URL through the progress dialog, using the updater's proxy options.
    return TdlgProgress::download(url, m_updater->proxyOptions(), this);
}

// Runs the alerts dialog modally. The counter is raised for its whole run, so showAlertWindow does
// not open a second one.
void TfrmMain::openAlerts()
{
    ++m_alertWindowsOpen;
    // The dialog gets the main window as parent only while it is visible; when the program lives
    // in the tray it opens without one.
    TfrmAlerts alerts(*m_updater, m_settings.config, StateGlyphs::drawn(), isVisible() ? this : nullptr);
    connect(&alerts, &TfrmAlerts::activated, m_flasher, &TrayFlasher::stop);
    connect(&alerts, &TfrmAlerts::helpRequested, this, [this] { openHelp(kHelpContext); });
    alerts.exec();
    --m_alertWindowsOpen;
    // A stock chosen in the dialog is found in whichever portfolio holds it; that portfolio is
    // selected and the window brought forward. A stock found in no portfolio is ignored.
    if (TStockItem *item = alerts.chosenItem()) {
        for (int i = 0; i < m_data.portfolios.count(); ++i) {
            TPortfolio *portfolio = m_data.portfolios.portfolio(i);
            if (portfolio->indexOf(item) >= 0) {
                showFromTray();
                selectPortfolio(i);
                m_grid->selectStock(item);
                break;
            }
        }
    }
}

// Shows and raises the log window, or hides it; the View menu check is refreshed straight away.
void TfrmMain::toggleLog()
{
    if (!m_log)
        return;
    if (m_log->isVisible())
        m_log->hide();
    else {
        m_log->show();
        m_log->raise();
    }
    updateActions();
}

// -------------------------------------------------------------- portfolios

QString TfrmMain::cloneName(const TStockData &data, const QString &name)
{
    // Returns the first name not already used: with "Copy of Growth" taken, it tries "Copy of
    // Growth (2)", then "(3)", and so on. The loop ends only when a free name is found.
    const QString base = QStringLiteral("Copy of ") + name;
    if (data.portfolios.indexOfName(base) < 0)
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QStringLiteral(" (%1)").arg(n);
        if (data.portfolios.indexOfName(candidate) < 0)
            return candidate;
    }
}

// A portfolio returned by the dialog is linked to the shared groups and made current before the
// window is rebuilt; a null return changes nothing.
void TfrmMain::portfolioNew()
{
    if (!m_dialogs.newPortfolio || m_file.readOnlyMode())
        return;
    if (TPortfolio *portfolio = m_dialogs.newPortfolio()) {
        portfolio->setGroups(&m_data.groups);
        m_data.currentPortfolio = m_data.portfolios.indexOf(portfolio);
        refreshAll();
    }
}

// Deletes the current portfolio after the checks. The updater forgets it and the views let go of
// it before it is removed.
void TfrmMain::portfolioDelete()
{
    if (!m_current || m_file.readOnlyMode())
        return;
    if (m_data.portfolios.count() < 2) {
        showMessage(QStringLiteral("Error!"), QStringLiteral("You must have at least one portfolio."),
                    MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    if (m_settings.config.ConfirmDelPortfolio &&
        showMessage(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this portfolio?"),
                    MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    const int index = m_data.portfolios.indexOf(m_current);
    if (index < 0)
        return;
    m_updater->forgetList(m_current);
    m_grid->setPortfolio(nullptr, nullptr);
    m_summary->setList(nullptr);
    m_current = nullptr;
    m_data.portfolios.remove(index);
    // The portfolio at the same position becomes current, or the new last one: removing index 2 of
    // 3 leaves 2 portfolios and selects index 1.
    m_data.currentPortfolio = std::min(index, m_data.portfolios.count() - 1);
    refreshAll();
}

// Adds a copy under a free name and copies the current portfolio into it, then opens the
// properties dialog for it. A cancel removes the copy again and keeps the original current.
void TfrmMain::portfolioClone()
{
    if (!m_current || !m_dialogs.portfolioProperties || m_file.readOnlyMode())
        return;
    const int sourceIndex = m_data.portfolios.indexOf(m_current);
    // The source index comes from the current pointer and is only used to read the name for the
    // clone.
    TPortfolio *copy = m_data.addPortfolio(cloneName(m_data, m_data.portfolios.name(sourceIndex)));
    if (!copy)
        return;
    copy->assign(*m_current);
    copy->setGroups(&m_data.groups);
    if (m_dialogs.portfolioProperties(*copy, true)) {
        m_data.currentPortfolio = m_data.portfolios.indexOf(copy);
    } else {
        // The updater forgets the copy before it is removed from the list.
        m_updater->forgetList(copy);
        m_data.portfolios.remove(m_data.portfolios.indexOf(copy));
        m_data.currentPortfolio = m_data.portfolios.indexOf(m_current);
    }
    refreshAll();
}

// ------------------------------------------------------------------ stocks

void TfrmMain::stockNew()
{
    // Runs the add dialog on the current portfolio. If the count grew, the stock with the highest
    // ID is taken as the new one and selected.
    if (!m_current || !m_dialogs.addStock || m_file.readOnlyMode())
        return;
    TPortfolio *portfolio = m_current;
    const int before = portfolio->count();
    const bool added = m_dialogs.addStock(*portfolio);
    // The grid is redrawn whether or not the dialog added anything.
    refreshGrid();
    if (added && portfolio->count() > before) {
        // The newest position is the one with the highest ID.
        TStockItem *newest = nullptr;
        for (int i = 0; i < portfolio->count(); ++i)
            if (!newest || portfolio->stock(i)->ID > newest->ID)
                newest = portfolio->stock(i);
        m_grid->selectStock(newest);
    }
    if (added)
        setModified();
}

void TfrmMain::stockEdit()
{
    // Edits the selected stock in place; only an accepted edit redraws and marks the data
    // modified.
    TStockItem *item = m_grid->selectedStock();
    if (!item || !m_current || !m_dialogs.stockProperties || m_file.readOnlyMode())
        return;
    if (m_dialogs.stockProperties(*m_current, *item)) {
        refreshGrid();
        setModified();
    }
}

// Shared runner for the stock operation dialogs. The callback gets the current portfolio and the
// selected stock, and a true return means the data changed.
void TfrmMain::runStockDialog(const std::function<bool(TPortfolio &, TStockItem &)> &dialog)
{
    TStockItem *item = m_grid->selectedStock();
    if (!item || !m_current || !dialog || m_file.readOnlyMode())
        return;
    if (dialog(*m_current, *item)) {
        refreshGrid();
        setModified();
    }
}

// Deletes the selected stock after the optional confirmation. The updater forgets it first, and
// the grid keeps the same row: deleting row 5 of 5 leaves 4 stocks and moves to row 4.
void TfrmMain::stockDelete()
{
    TStockItem *item = m_grid->selectedStock();
    if (!item || !m_current || m_file.readOnlyMode())
        return;
    if (m_settings.config.ConfirmDelStock &&
        showMessage(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this stock?"),
                    MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    // The row is taken before the deletion, while the selection still points at the stock being
    // removed.
    const int row = m_grid->currentRow();
    m_updater->forgetPosition(item);
    m_current->deleteAt(m_current->indexOf(item));
    m_grid->refresh();
    if (m_current->count() > 0)
        m_grid->setCurrentRow(std::min(row, m_current->count()));
    // refreshGrid takes the stock now on the kept row as the selection and redraws the panels as
    // well.
    refreshGrid();
    setModified();
}

// One dialog callback handles both moving and copying, told apart by the flag.
void TfrmMain::stockMoveOrCopy(bool move)
{
    TStockItem *item = m_grid->selectedStock();
    if (!item || !m_current || !m_dialogs.copyMove || m_file.readOnlyMode())
        return;
    if (m_dialogs.copyMove(*m_current, *item, move)) {
        refreshGrid();
        setModified();
    }
}

// Clicking the current sort column reverses its direction; clicking any other column sorts by it
// ascending. Column numbers outside the portfolio's column list are ignored.
void TfrmMain::sortByColumn(int column)
{
    if (!m_current || column < 0 || column >= int(m_current->columns().size()))
        return;
    const TStockColumn id = m_current->columns()[size_t(column)].id;
    if (m_current->SortColumn == id) {
        m_current->SortAscending = !m_current->SortAscending;
    } else {
        m_current->SortColumn = id;
        m_current->SortAscending = true;
    }
    refreshGrid();
    setModified();
}

// ------------------------------------------------------------------- files

void TfrmMain::newFile()
{
    // A writable current file is saved before the data is reset, so its changes are kept.
    if (!m_file.readOnlyMode())
        m_file.save();
    m_updater->abortAndClear();
    m_updater->alerts().clear();
    m_current = nullptr;
    m_grid->setPortfolio(nullptr, nullptr);
    m_summary->setList(nullptr);
    m_data.resetToDefault();
    // The fresh data is written straight away under a name proposed in the default folder, and
    // that file becomes the current one.
    const QString proposed = FileNames::proposeNewDataFile(m_settings.defaultDataFolder());
    saveAsFile(proposed);
    refreshAll();
}

// Saves the current file, then loads the chosen one; snapshots go through loadFile, other files
// become the file's path and are opened. On failure the earlier file is opened again and an error
// is shown. Only a successful open joins the recent list.
bool TfrmMain::openFile(const QString &path)
{
    if (!m_file.readOnlyMode())
        m_file.save();
    setControlsEnabled(false);
    m_updater->abortAndClear();
    m_updater->alerts().clear();
    m_current = nullptr;
    m_grid->setPortfolio(nullptr, nullptr);
    m_summary->setList(nullptr);
    m_indexes->setList(nullptr);
    bool ok = false;
    if (TDataFile::isSnapshotPath(path)) {
        ok = m_file.loadFile(path);
        if (!ok) {
            // A snapshot that failed to load is followed by reopening the data file at its current
            // path, so the window is never left without data.
            m_file.open();
            showMessage(QStringLiteral("File Error"), QStringLiteral("Cannot open snapshot file"), MessageButtons::Ok,
                        MessageIcon::Error);
        }
    } else {
        const QString previous = m_file.path();
        m_file.setPath(path);
        ok = m_file.open();
        if (ok) {
            m_settings.DataFileName = path;
        } else {
            showMessage(QStringLiteral("File Error"), QStringLiteral("Cannot open file\n") + path, MessageButtons::Ok,
                        MessageIcon::Error);
            // The previous path is restored before reopening, so a bad choice does not replace the
            // stored data file name.
            m_file.setPath(previous);
            m_file.open();
        }
    }
    if (ok) {
        m_recent.add(FileNames::recentEntry(path, m_settings.defaultDataFolder()));
        rebuildRecentMenu();
    }
    setControlsEnabled(true);
    refreshAll();
    return ok;
}

// Writes the data under a new name. On success the stored data file name and the recent list
// follow the file's new path, and the data is marked modified.
bool TfrmMain::saveAsFile(const QString &path)
{
    const bool ok = m_file.saveAs(path);
    if (!ok) {
        showMessage(QStringLiteral("File Error"), QStringLiteral("Cannot write file\n") + path, MessageButtons::Ok,
                    MessageIcon::Error);
    } else {
        m_settings.DataFileName = m_file.path();
        m_recent.add(FileNames::recentEntry(m_file.path(), m_settings.defaultDataFolder()));
        rebuildRecentMenu();
        setModified();
    }
    updateActions();
    return ok;
}

// Writes a copy of the data to the path; the current file and its path stay the same.
bool TfrmMain::saveSnapshotFile(const QString &path)
{
    const bool ok = m_file.writeFile(path);
    if (!ok)
        showMessage(QStringLiteral("File Error"), QStringLiteral("Error creating snapshot file."), MessageButtons::Ok,
                    MessageIcon::Error);
    return ok;
}

// Writes the current portfolio as CSV with the shared groups; with no current portfolio it returns
// false and shows nothing.
bool TfrmMain::exportFile(const QString &path)
{
    if (!m_current)
        return false;
    const bool ok = exportPortfolio(*m_current, &m_data.groups, path);
    if (!ok)
        showMessage(QStringLiteral("File Error"), QStringLiteral("Error writing CSV file."), MessageButtons::Ok,
                    MessageIcon::Error);
    return ok;
}

void TfrmMain::chooseAndOpen()
{
    const QString folder = m_settings.defaultDataFolder();
    QFileDialog dialog(this, QStringLiteral("Open Stockharbour file"), folder);
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first filter covers both data files and snapshots.
    dialog.setNameFilters({QStringLiteral("Stockharbour files (*.sh?)"),
                           QStringLiteral("Stockharbour data files (*.shd)"),
                           QStringLiteral("Stockharbour snapshots (*.shs)"), QStringLiteral("All files (*)")});
    // Preselects the current data file.
    dialog.selectFile(m_file.path());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFile(dialog.selectedFiles().constFirst());
}

void TfrmMain::chooseAndSaveAs()
{
    // Opens in the default data folder with the current file's path preselected.
    const QString path = askSavePath(this, m_settings.defaultDataFolder(),
                                     {QStringLiteral("Save As"), QStringLiteral("dlgSaveAs"), QStringLiteral("shd"),
                                      QStringLiteral("Stockharbour data files (*.shd)"), m_file.path()});
    if (!path.isEmpty())
        saveAsFile(path);
}

void TfrmMain::chooseAndSnapshot()
{
    const QString folder = m_settings.defaultDataFolder();
    // The proposed name comes from today's date and sits in the default data folder.
    const QString path = askSavePath(this, folder,
                                     {QStringLiteral("Save Snapshot"), QStringLiteral("dlgSaveSnapshot"),
                                      QStringLiteral("shs"), QStringLiteral("Stockharbour snapshots (*.shs)"),
                                      QDir(folder).filePath(FileNames::snapshotName(QDate::currentDate()))});
    if (!path.isEmpty())
        saveSnapshotFile(path);
}

void TfrmMain::chooseAndExport()
{
    if (!m_current)
        return;
    const QString folder = m_settings.defaultDataFolder();
    // The export name comes from the current portfolio's name.
    const QString name = m_data.portfolios.name(m_data.portfolios.indexOf(m_current));
    const QString path = askSavePath(this, folder,
                                     {QStringLiteral("Export Portfolio"), QStringLiteral("dlgExport"),
                                      QStringLiteral("csv"), QStringLiteral("Comma-delimited text files (*.csv)"),
                                      QDir(folder).filePath(FileNames::exportName(name))});
    if (!path.isEmpty())
        exportFile(path);
}

// Removes the old recent entries and builds new ones from the list, up to kMaxEntries. Each
// caption is numbered as a mnemonic and has '&' doubled so it shows literally: "R&D.shd" at
// position 1 becomes "&1 R&&D.shd".
void TfrmMain::rebuildRecentMenu()
{
    for (QAction *action : std::as_const(m_recentActions)) {
        m_recentMenuAnchor->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const QStringList entries = m_recent.entries();
    for (int i = 0; i < entries.size() && i < TRecentFiles::kMaxEntries; ++i) {
        auto *action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QString(entries[i]).replace(u'&', QStringLiteral("&&"))),
            m_recentMenuAnchor);
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // The entry is copied into the handler, so the action keeps its own entry after the list
        // changes.
        const QString entry = entries[i];
        connect(action, &QAction::triggered, this, [this, entry] { openRecent(entry); });
        m_recentActions << action;
    }
    // The entries go just before Exit, after the separator added in createMenus.
    m_recentMenuAnchor->insertActions(m_actions["actFileExit"], m_recentActions);
    m_recentSeparator->setVisible(!m_recentActions.isEmpty());
}

void TfrmMain::openRecent(const QString &entry)
{
    // Recent entries are turned into a full path against the default folder before they are
    // opened.
    openFile(FileNames::expandRecentEntry(entry, m_settings.defaultDataFolder()));
}

// ------------------------------------------------------ window and tray

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first activation is put off to the event loop so it runs after the window has been
    // shown; later shows do nothing because the flag is set.
    if (!m_firstActivationDone)
        QTimer::singleShot(0, this, &TfrmMain::firstActivation);
}

// Runs once: applies the start-offline setting, refreshes actions and layout, and tells the user
// when the data file could only be opened read-only. That message is skipped when either the file
// or the watched path is a snapshot.
void TfrmMain::firstActivation()
{
    if (m_firstActivationDone)
        return;
    m_firstActivationDone = true;
    if (m_settings.config.StartOffline)
        m_updater->setOffline(true);
    updateActions();
    layoutWindow();
    if (m_file.readOnlyMode() && !TDataFile::isSnapshotPath(m_file.path()) &&
        !TDataFile::isSnapshotPath(m_file.watchedPath()))
        showMessage(QStringLiteral("Information"),
                    QStringLiteral("Data file is already in use by another instance of Stockharbour. It has been "
                                   "opened read-only."),
                    MessageButtons::Ok, MessageIcon::Information);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Setting m_exiting first stops processIdle and keeps the minimize handling from sending the
    // window to the tray during shutdown.
    m_exiting = true;
    if (m_log)
        m_log->hide();
    m_tray->hide();
    m_flasher->stop();
    QMainWindow::closeEvent(event);
    // The exit is announced after the base class has handled the close.
    emit exitRequested();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimizing with a visible tray icon hides the window to the tray. The hide is put off so it
    // runs after the state change has finished.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_exiting &&
        QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
        QTimer::singleShot(0, this, &TfrmMain::hideToTray);
    // Bringing the window to the front stops any tray flashing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_flasher->stop();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The toolbar wraps or unwraps as the width crosses its threshold.
    layoutToolBar();
}

bool TfrmMain::event(QEvent *event)
{
    // Status tips go to the hint label instead of the status bar's own message area, which would
    // hide the label.
    if (event->type() == QEvent::StatusTip) {
        setStatusHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The View menu check for the log is refreshed after the log window's show or hide event has
    // been handled.
    if (watched == m_log && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QTimer::singleShot(0, this, &TfrmMain::updateActions);
    return QMainWindow::eventFilter(watched, event);
}

// Used when the program starts hidden in the tray: no show event comes, so the first activation is
// run here directly.
void TfrmMain::startInTray()
{
    firstActivation();
    updateActions();
}

// Does nothing without a visible tray icon, so the window is never hidden with no icon to bring it
// back. Remembers whether the log was open and hides it with the main window.
void TfrmMain::hideToTray()
{
    if (!m_tray->isVisible())
        return;
    m_logWasVisible = m_log && m_log->isVisible();
    if (m_log)
        m_log->hide();
    hide();
    // The minimized flag is cleared, so the next show brings the window back at normal size.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TfrmMain::showFromTray()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // The log comes back only if it was open when the window went to the tray.
    if (m_logWasVisible && m_log) {
        m_log->show();
        m_logWasVisible = false;
    }
    raise();
    activateWindow();
}

void TfrmMain::onTrayActivated(int reason)
{
    // Only a plain click counts; other activation reasons are ignored.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    m_flasher->stop();
    // A click hides the window only when it is visible, unminimized and active; otherwise it
    // brings the window forward.
    if (isVisible() && !isMinimized() && isActiveWindow())
        hideToTray();
    else
        showFromTray();
}

// Saves settings, the recent list and a writable data file. m_exiting stops any later idle pass
// from saving again.
void TfrmMain::saveOnExit()
{
    m_exiting = true;
    m_settings.save();
    m_recent.save();
    if (!m_file.readOnlyMode())
        m_file.save();
    m_modified = false;
}

// -------------------------------------------------------------- about, help

bool TfrmMain::openUrl(const QUrl &url)
{
    // Returns false when no opener is set.
    return m_openUrl ? m_openUrl(url) : false;
}

// Opens the manual at the anchor for the context; without a manual it does nothing.
void TfrmMain::openHelp(int context)
{
    const QString file = helpFile();
    if (file.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(helpAnchor(context));
    openUrl(url);
}

void TfrmMain::showAbout()
{
    QDialog about(this);
    about.setObjectName(QStringLiteral("dlgAbout"));
    about.setWindowTitle(QStringLiteral("About Stockharbour"));
    auto *logo = new QLabel(&about);
    logo->setPixmap(StockImages::logo(64));
    auto *name = new QLabel(kProductName, &about);
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);
    // An empty version string gives "Version Unknown".
    const QString version = QStringLiteral(SUITE_VERSION);
    auto *versionLabel = new QLabel(
        version.isEmpty() ? QStringLiteral("Version Unknown") : QStringLiteral("Version ") + version, &about);
    versionLabel->setObjectName(QStringLiteral("lblVersion"));
    auto *disclaimer = new QLabel(
        QStringLiteral("Stockharbour shows delayed quotes as Internet quote services provide them. Prices may be "
                       "late, incomplete or wrong; check them with your broker before you trade."),
        &about);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    auto *top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(versionLabel);
    texts->addSpacing(8);
    texts->addWidget(disclaimer);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(&about);
    layout->addLayout(top);
    layout->addWidget(buttons);
    about.setMinimumWidth(380);
    about.exec();
}

} // namespace stockharbour
