/*
 * Main configuration window: it loads the group list data file and the settings at construction
 * and owns the tree model, clipboard watcher, desktop paste, tray icon and auto-save timer. The
 * constructor loads the data, then the settings, and startUp later decides whether the window
 * stays shown or is minimised. OK saves and applies, Cancel and closing reload the last saved data
 * and settings, and Exit saves when the setting asks for it before emitting exitRequested. The
 * m_minimised flag drives the tray icon, its context menu, the hotkey and auto-save;
 * minimiseProgram/becameMinimised and restoreProgram/beingRestored switch it. A backup copy of the
 * data file is written on a worker thread, and each new backup and the destructor first wait for
 * the previous one.
 */
#include "clipsheaf/ui/frm_config.h"

#include "clipsheaf/capture/clipboard_watcher.h"
#include "clipsheaf/paste/desktop_paste.h"

#include "platform/core/durable_file.h"
#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/example_file.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/ui/category_tree_view.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/clip_pictures.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_new_version.h"
#include "clipsheaf/ui/frm_totd.h"
#include "clipsheaf/ui/tips.h"
#include "clipsheaf/ui/tray_menu.h"
#include "platform/core/shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace clipsheaf {

namespace {
// Indexed by currentPage(), so the order must match the four pages added in buildWindow.
const char *const kPageHelp[] = {"List_Setup_Tab", "Listbox_Options_Tab", "Clipboard_Tab", "Miscellaneous_Tab"};
constexpr char kExamplePage[] = "quickpaste.html";
} // namespace

// Load messages go to message boxes, the load's progress to the bottom bar.
class TfrmConfig::Feedback : public LoadFeedback {
public:
    explicit Feedback(TfrmConfig *window) : m_window(window) { }
    // A new user has no data file yet: that is no loss to report.
    bool firstRun = false;
    // Titles equal to the error title become critical boxes and all others information boxes. The
    // box has a parent only while the window is visible, so messages from the start-up load are
    // not tied to a hidden window.
    void notify(const QString &title, const QString &text) override
    {
        if (firstRun && text == QLatin1String(msg::kDataFileNotFound))
            return;
        const bool error = title == QLatin1String(msg::kTitleError);
        ClipMessage::show(
            m_window->isVisible() ? m_window : nullptr,
            {error ? QMessageBox::Critical : QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok});
    }
    // Writes straight into the bottom bar; loadDataFile shows that bar only around the load.
    void progress(int percent) override { m_window->m_progress->setValue(percent); }

private:
    TfrmConfig *m_window;
};

TfrmConfig::TfrmConfig(ConfigServices services, QWidget *parent) :
    QWidget(parent), m_services(std::move(services)),
    m_store(m_services.registry, m_services.programPath, m_services.dataFolder, m_services.autostartDir)
{
    setObjectName(QStringLiteral("TfrmConfig"));
    setWindowIcon(ClipPictures::appIcon());
    m_model = new ConfigTreeModel(m_list, this);
    // The message is captured by value, because the lambda runs later from the event loop.
    m_model->onRefused = [this](const QString &message) {
        // Shown once the editor has closed.
        QTimer::singleShot(
            0, this, [this, message] { ClipMessage::error(this, QString::fromLatin1(msg::kTitleError), message); });
    };
    // A rename marks the list edited, so OK and the save prompt see it as an unsaved change.
    m_model->onRenamed = [this] {
        m_list.markEdited();
        refillCategoryCombos();
        treeSelectionChanged();
    };
    m_autoSaveTimer = new QTimer(this);
    connect(m_autoSaveTimer, &QTimer::timeout, this, &TfrmConfig::autoSaveTick);
    buildWindow();

    // Data first, then the settings, as the program always started.
    ClipSettings early;
    // This first read uses empty setting lists, because no categories exist yet. It learns whether
    // this is a first run and seeds m_settings (loadDataFile reads its backup flag). readSettings
    // reads again after the load, once the category count is known.
    m_firstRun = m_store.read(early, SettingLists {});
    m_settings = early;
    loadDataFile(m_store.readDataFilePath());
    readSettings();
    m_settings.currdb = m_path;
    settingsToWidgets();
    applyTray();
    applyMenuLook();
    applyAutoSave();
    // Marked saved after the load, so starting up does not count as an unsaved change.
    m_list.markSaved();
    // A capture or a delete changes the item count a shown category summary states.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        refillCategoryCombos();
        refreshCategorySummary();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        refillCategoryCombos();
        refreshCategorySummary();
    });
    connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { refillCategoryCombos(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refillCategoryCombos(); });
    // The watcher reads m_minimised through the lambda at each use, and DesktopPaste is built on
    // the watcher, so the watcher must be created first.
    m_clipboard = new ClipboardWatcher(
        *m_model, m_settings, [this] { return m_minimised; }, this);
    m_paste = std::make_unique<DesktopPaste>(*m_clipboard, m_settings);
}

TfrmConfig::~TfrmConfig()
{
    if (m_tray)
        m_tray->hide();
    // Blocks until a running backup finishes, so the thread does not outlive the window.
    waitForBackup();
}

void TfrmConfig::writeBackupInBackground(const QString &path)
{
    // Only one backup thread exists at a time; a new request waits for the previous one to finish.
    waitForBackup();
    // The path is captured by value. The thread reads the whole data file and writes it to the
    // backup path, and if the file cannot be opened nothing is written.
    m_backupThread = QThread::create([path] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            platform::DurableFile().write(GroupListLoader::backupPathFor(path), bytes);
        }
    });
    m_backupThread->start();
}

void TfrmConfig::waitForBackup()
{
    if (!m_backupThread)
        return;
    m_backupThread->wait();
    delete m_backupThread;
    m_backupThread = nullptr;
}

void TfrmConfig::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    auto *middle = new QHBoxLayout;
    m_optionBar = new QListWidget;
    m_optionBar->setObjectName(QStringLiteral("lstOptionBar"));
    m_optionBar->setViewMode(QListView::IconMode);
    m_optionBar->setFlow(QListView::TopToBottom);
    m_optionBar->setMovement(QListView::Static);
    m_optionBar->setIconSize(QSize(32, 32));
    m_optionBar->setSpacing(6);
    m_optionBar->setWordWrap(true);
    m_optionBar->setFixedWidth(104);
    m_optionBar->setGridSize(QSize(92, 74));
    const QStringList captions {QStringLiteral("List Setup Options"), QStringLiteral("Pop-up List Options"),
                                QStringLiteral("Clipboard Options"), QStringLiteral("General Options")};
    // The captions follow the page order, so a bar row is also a page index and a kPageHelp index.
    for (int i = 0; i < captions.size(); ++i) {
        auto *entry = new QListWidgetItem(ClipPictures::optionPage(i), captions[i], m_optionBar);
        entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    middle->addWidget(m_optionBar);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pgcOptions"));
    QWidget *list = buildListPage();
    list->setObjectName(QStringLiteral("ListSetup"));
    QWidget *popup = buildPopupPage();
    popup->setObjectName(QStringLiteral("PopupList"));
    QWidget *clipboard = buildClipboardPage();
    clipboard->setObjectName(QStringLiteral("Clipboard"));
    QWidget *misc = buildMiscPage();
    misc->setObjectName(QStringLiteral("Miscellaneous"));
    for (QWidget *page : {list, popup, clipboard, misc})
        m_pages->addWidget(page);
    middle->addWidget(m_pages, 1);
    outer->addLayout(middle, 1);
    connect(m_optionBar, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 (no selection) leaves the shown page as it is, though m_lastPage records -1.
        if (row >= 0)
            m_pages->setCurrentIndex(row);
        m_lastPage = row;
    });
    m_optionBar->setCurrentRow(0);

    auto *bottom = new QHBoxLayout;
    m_menuPicture = new QLabel;
    m_menuPicture->setObjectName(QStringLiteral("imgMenu"));
    m_menuPicture->setPixmap(ClipPictures::appIcon().pixmap(32, 32));
    m_menuPicture->setToolTip(QStringLiteral("Click to display menu!"));
    m_menuPicture->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture reach this window's eventFilter.
    m_menuPicture->installEventFilter(this);
    // Hidden until applyTray finds there is no tray icon.
    m_menuPicture->setVisible(false);
    bottom->addWidget(m_menuPicture);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("pbLoading"));
    m_progress->setRange(0, 100);
    m_progress->setVisible(false);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    auto *restore = new QPushButton(QStringLiteral("&Restore last saved changes"));
    restore->setObjectName(QStringLiteral("btnRestore"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("btnHelp"));
    for (QPushButton *b : {restore, ok, cancel, help}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);
    connect(restore, &QPushButton::clicked, this, &TfrmConfig::restoreLastSaved);
    connect(ok, &QPushButton::clicked, this, &TfrmConfig::okClicked);
    connect(cancel, &QPushButton::clicked, this, &TfrmConfig::cancelClicked);
    // The help topic follows the page shown when Help is pressed.
    connect(help, &QPushButton::clicked, this, [this] { openHelp(QString::fromLatin1(kPageHelp[currentPage()])); });

    buildTrayMenu();
    resize(800, 560);
}

int TfrmConfig::currentPage() const
{
    return m_pages->currentIndex();
}

void TfrmConfig::showPage(int page)
{
    m_optionBar->setCurrentRow(page);
}

// -- Data ------------------------------------------------------------------

void TfrmConfig::loadDataFile(const QString &path)
{
    Feedback feedback(this);
    // The "data file not found" message is suppressed only on a first run whose file does not
    // exist yet.
    feedback.firstRun = m_firstRun && !QFileInfo::exists(path);
    // The backup copy is written beside the running program rather than
    // before the window can show: on a large file it costs more than the load.
    GroupListLoader loader(feedback, m_services.dataFolder, false);
    loader.setBitmapLoader(&BitmapFiles::load);
    GroupListLoader::Result result;
    m_progress->setValue(0);
    m_progress->setVisible(true);
    // Painting is switched off while the model resets and refilled once afterwards.
    setUpdatesEnabled(false);
    // The load runs inside the model's reset callback, so attached views see a single reset.
    m_model->reset([&](PasteList &list) { result = loader.load(list, path); });
    setUpdatesEnabled(true);
    m_progress->setVisible(false);
    // An empty result path keeps the requested one; otherwise the path the loader reports is used.
    m_path = result.path.isEmpty() ? path : result.path;
    m_settings.currdb = m_path;
    m_store.writeDataFilePath(m_path);
    // A backup is written only for a normal load that did not come from the backup, and only when
    // the backup setting is on.
    if (result.outcome == GroupListLoader::Outcome::Loaded && !result.fromBackup && m_settings.backup)
        writeBackupInBackground(m_path);
    afterLoad();
}

void TfrmConfig::afterLoad()
{
    ensureOneCategory();
    // If categories exist but none is current, the first one becomes current.
    if (m_list.currentCategory() < 0 && m_list.categoryCount() > 0)
        m_list.setCurrentCategory(0);
    updateCaption();
    refillCategoryCombos();
    // An item index of -1 selects the category node itself.
    selectNode({m_list.currentCategory() >= 0 ? m_list.currentCategory() : 0, -1});
}

void TfrmConfig::updateCaption()
{
    setWindowTitle(QStringLiteral("Clipsheaf Configuration - ") + QDir::toNativeSeparators(m_path));
    m_listTabs->setTabText(0, QStringLiteral("List Setup - ") + QFileInfo(m_path).fileName());
}

bool TfrmConfig::saveData()
{
    GroupListWriter writer;
    const GroupListWriter::Result result = writer.save(m_list, m_path);
    if (!result.ok) {
        ClipMessage::error(this, QString::fromLatin1(msg::kTitleError), QString::fromLatin1(msg::kSaveFailed));
        return false;
    }
    treeSelectionChanged();
    return true;
}

bool TfrmConfig::saveGroupListAs(const QString &chosen)
{
    // The name gets the db extension and is made absolute. If the save fails, the previous path is
    // put back, so the window keeps pointing at the old file.
    const QString path = QFileInfo(ExampleFile::withDbExtension(chosen)).absoluteFilePath();
    const QString old = m_path;
    m_path = path;
    if (!saveData()) {
        m_path = old;
        return false;
    }
    m_settings.currdb = m_path;
    m_store.writeDataFilePath(m_path);
    updateCaption();
    return true;
}

bool TfrmConfig::askSaveBeforeContinuing()
{
    // With nothing unsaved and no change while open, the caller continues without a prompt.
    if (!m_list.unsavedChanges() && !m_list.changedWhileOpen())
        return true;
    const auto answer = ClipMessage::ask(this, QString::fromLatin1(msg::kTitleConfirmation),
                                         QString::fromLatin1(msg::kSaveBeforeContinuing),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel stops the caller, Yes continues only if the save succeeds, and No continues without
    // saving.
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return saveData();
    return true;
}

void TfrmConfig::openGroupList(const QString &path)
{
    // prevfile changes only when the helper returns a value for this open.
    if (const auto prev = ExampleFile::prevfileOnOpen(m_path, path))
        m_settings.prevfile = *prev;
    loadDataFile(QFileInfo(path).absoluteFilePath());
    m_list.markSaved();
}

void TfrmConfig::newGroupList(const QString &chosen)
{
    const QString path = QFileInfo(ExampleFile::withDbExtension(chosen)).absoluteFilePath();
    // The list is emptied, given one category and written to the new file at once.
    m_model->reset([](PasteList &list) { list.clear(); });
    m_path = path;
    m_settings.currdb = m_path;
    ensureOneCategory();
    m_list.setCurrentCategory(0);
    saveData();
    m_store.writeDataFilePath(m_path);
    afterLoad();
}

// -- Settings --------------------------------------------------------------

SettingLists TfrmConfig::settingLists() const
{
    SettingLists lists;
    // The store is given the current category and tip counts.
    lists.categories = m_list.categoryCount();
    lists.tips = Tips::count();
    return lists;
}

void TfrmConfig::readSettings()
{
    ClipSettings read;
    m_store.read(read, settingLists());
    read.currdb = m_path;
    m_settings = read;
    // A stored category outside the list is ignored; for example, 5 with three categories leaves
    // the current category unchanged.
    if (m_settings.catcombo >= 0 && m_settings.catcombo < m_list.categoryCount())
        setCurrentCategory(m_settings.catcombo);
}

void TfrmConfig::writeSettings()
{
    // When no category is current (-1), 0 is stored.
    m_settings.catcombo = std::max(0, m_list.currentCategory());
    m_settings.currdb = m_path;
    m_store.write(m_settings, settingLists());
}

QUrl TfrmConfig::updateServer() const
{
    const platform::RegistryKey key = m_services.registry.openKey(QString::fromLatin1(ClipSettingsStore::kKey));
    const auto stored = key.isValid() ? key.readString(QString::fromLatin1(kUpdateServerValue)) : std::nullopt;
    // A missing, empty or blank stored value falls back to the default server; a stored value is
    // used trimmed.
    return QUrl(stored && !stored->trimmed().isEmpty() ? stored->trimmed() : QString::fromLatin1(kDefaultUpdateServer));
}

// -- Tray, minimise and restore --------------------------------------------

void TfrmConfig::applyTray()
{
    // The tray needs the service flag, the user setting and a tray available on the system.
    const bool want = m_services.useTray && m_settings.systray && QSystemTrayIcon::isSystemTrayAvailable();
    // The icon is created once; later calls only show or hide it.
    if (want && !m_tray) {
        m_tray = new QSystemTrayIcon(ClipPictures::trayIcon(m_minimised), this);
        m_tray->setObjectName(QStringLiteral("trayIcon"));
        m_tray->setToolTip(QStringLiteral("Clipsheaf v2.0"));
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
                restoreProgram();
                checkExampleFile();
            }
        });
    }
    if (m_tray) {
        m_tray->setVisible(want);
        m_tray->setIcon(ClipPictures::trayIcon(m_minimised));
        // The context menu is attached only while minimised; the open window has none.
        m_tray->setContextMenu(m_minimised ? m_trayMenu : nullptr);
    }
    // Without a tray icon the menu stays reachable from the window.
    m_menuPicture->setVisible(!want);
    applyTaskbarHint();
}

void TfrmConfig::applyTaskbarHint()
{
    const bool inTray = m_tray && m_tray->isVisible();
    const bool skip = inTray && m_settings.hide;
    // When the Tool flag already matches, nothing happens, which avoids a needless re-show.
    if (bool(windowFlags() & Qt::Tool) == skip)
        return;
    const bool shown = isVisible();
    // Tool windows carry the window manager's skip-taskbar state.
    setWindowFlag(Qt::Tool, skip);
    // Changing the window flags hides a shown window, so it is shown again.
    if (shown)
        show();
}

void TfrmConfig::applyAutoSave()
{
    m_autoSaveTimer->stop();
    // autosaverg 0 runs the timer every asse minutes, clamped to 1..60. For example, asse 0 gives
    // 60000 ms and asse 90 gives 3600000 ms.
    if (m_settings.autosaverg == 0)
        m_autoSaveTimer->start(std::clamp(m_settings.asse, 1, 60) * 60 * 1000);
}

void TfrmConfig::autoSaveTick()
{
    // Ticks while the window is open do nothing; settings and data are written only while
    // minimised.
    if (!m_minimised)
        return;
    writeSettings();
    if (m_list.unsavedChanges())
        saveData();
}

void TfrmConfig::minimiseProgram()
{
    if (m_minimised)
        return;
    m_minimised = true;
    // With a visible tray icon the window hides completely; otherwise it is minimised to the
    // taskbar.
    if (m_tray && m_tray->isVisible())
        hide();
    else
        showMinimized();
    becameMinimised();
}

void TfrmConfig::becameMinimised()
{
    if (m_tray) {
        m_tray->setIcon(ClipPictures::trayIcon(true));
        m_tray->setContextMenu(m_trayMenu);
    }
    // The category chosen in the current combo becomes the list's current category before the tray
    // menu is rebuilt.
    const int current = m_currentCombo->currentIndex();
    if (current >= 0 && current < m_list.categoryCount())
        m_list.setCurrentCategory(current);
    showPage(PageListSetup);
    rebuildTrayMenu();
    // This pairs with releaseHotKey in beingRestored, following the minimised state.
    updateHotKey(true);
}

void TfrmConfig::restoreProgram()
{
    // beingRestored runs only when the window comes back from the minimised state.
    const bool wasMinimised = m_minimised;
    m_minimised = false;
    applyTaskbarHint();
    showNormal();
    raise();
    activateWindow();
    if (wasMinimised)
        beingRestored();
}

void TfrmConfig::beingRestored()
{
    releaseHotKey();
    showPage(PageListSetup);
    if (m_tray) {
        m_tray->setIcon(ClipPictures::trayIcon(false));
        m_tray->setContextMenu(nullptr);
    }
    // autosaverg 1 saves pending changes each time the window is restored.
    if (m_settings.autosaverg == 1 && m_list.unsavedChanges())
        saveData();
    // What Cancel goes back to is the state the window opened with.
    writeSettings();
    settingsToWidgets();
    m_tree->setFocus();
    m_tree->collapseAll();
    m_list.rebuildCurrentList();
    selectNode({std::max(0, m_list.currentCategory()), -1});
}

void TfrmConfig::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only window state changes are handled, and none while exiting.
    if (event->type() != QEvent::WindowStateChange || m_exiting)
        return;
    if ((windowState() & Qt::WindowMinimized) && !m_minimised) {
        // Minimised by the window manager: into the tray when there is one.
        QTimer::singleShot(0, this, [this] {
            m_minimised = true;
            if (m_tray && m_tray->isVisible())
                hide();
            becameMinimised();
        });
    } else if (!(windowState() & Qt::WindowMinimized) && m_minimised && isVisible()) {
        m_minimised = false;
        beingRestored();
    }
}

void TfrmConfig::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    // Closing the window is Cancel; only Exit ends the program.
    event->ignore();
    cancelClicked();
}

// -- Bottom buttons --------------------------------------------------------

void TfrmConfig::okClicked()
{
    // Data is saved first, then the widget values become settings, which are written and applied
    // before the window minimises.
    if (m_list.unsavedChanges() || m_list.changedWhileOpen())
        saveData();
    widgetsToSettings();
    writeSettings();
    applyTray();
    applyMenuLook();
    applyAutoSave();
    rebuildTrayMenu();
    minimiseProgram();
}

void TfrmConfig::restoreLastSaved()
{
    const QString stored = m_store.readDataFilePath();
    // The data file is reloaded only if the stored path differs or the list changed while open,
    // but the settings are always read again.
    if (stored != m_path || m_list.changedWhileOpen()) {
        loadDataFile(stored);
        m_list.markSaved();
    }
    readSettings();
    settingsToWidgets();
    applyTray();
    applyMenuLook();
    applyAutoSave();
    rebuildTrayMenu();
}

void TfrmConfig::cancelClicked()
{
    restoreLastSaved();
    minimiseProgram();
}

void TfrmConfig::exitProgram()
{
    // Set first, so closeEvent accepts the close and changeEvent ignores the hide.
    m_exiting = true;
    if (m_tray)
        m_tray->hide();
    // The save setting decides whether data and settings are written on exit.
    if (m_settings.save) {
        saveData();
        writeSettings();
    }
    hide();
    emit exitRequested();
}

void TfrmConfig::saveForShutdown()
{
    // A second request after exiting has started does nothing.
    if (m_exiting)
        return;
    exitProgram();
}

// -- Start-up --------------------------------------------------------------

void TfrmConfig::startUp()
{
    if (m_settings.showtip)
        showTipOfTheDay();
    // A first run shows the window and offers the Example Page. Only when the page file is missing
    // does the window stay open without further steps.
    if (m_firstRun) {
        showPage(PageListSetup);
        restoreProgram();
        if (!examplePageExists())
            return; // stays open: nothing else to show a new user
        const auto answer = ClipMessage::ask(
            this, QStringLiteral("Welcome to Clipsheaf v2.0!"),
            QStringLiteral("A great beginner resource for familiarizing yourself with Clipsheaf is the Example "
                           "Page included with the program.\r\n\r\nWould you like to launch the Example Page now?"));
        if (answer != QMessageBox::Yes) {
            ClipMessage::info(
                this, QString::fromLatin1(msg::kTitleInformation),
                QStringLiteral("The basic idea behind Clipsheaf is that when you press CTRL-V (or the hotkey "
                               "specified), and a pop-up list will appear allowing you to choose data to paste.\r\n\r\n"
                               "You can try the Example Page at any time in the future by right clicking the "
                               "Clipsheaf system tray icon, selecting \"Help\" and then \"Example Page\" from the "
                               "submenu."));
        }
        // Even on a first run, OK saves the settings and minimises, and the Example Page opens
        // only after that.
        okClicked();
        if (answer == QMessageBox::Yes)
            showExamplePage();
        return;
    }
    restoreProgram();
    // checkExampleFile returns false only when the data file is not the example one; then the
    // window minimises, otherwise it stays open.
    if (!checkExampleFile())
        minimiseProgram();
    // Settings written by the restore above must not count as a first run.
    m_firstRun = false;
}

void TfrmConfig::showTipOfTheDay()
{
    if (m_tray)
        m_tray->setIcon(ClipPictures::trayIcon(false));
    // The tip dialog has the window as parent only while the window is visible.
    TfrmTotd tip(m_settings.ct, m_settings.showtip, isVisible() ? this : nullptr);
    tip.exec();
    // The tip to show next time is stored, together with the start-up choice, and written at once.
    m_settings.ct = Tips::next(tip.currentTip());
    m_settings.showtip = tip.showOnStartup();
    settingsToWidgets();
    writeSettings();
    if (m_tray)
        m_tray->setIcon(ClipPictures::trayIcon(m_minimised));
}

bool TfrmConfig::checkExampleFile()
{
    if (!ExampleFile::isExample(m_path))
        return false;
    const auto answer =
        ClipMessage::ask(this, QString::fromLatin1(msg::kTitleConfirmation), QString::fromLatin1(msg::kExampleLoaded));
    if (answer == QMessageBox::Yes) {
        const ExampleFile::OpenDialogStart start = ExampleFile::openDialogStart(m_settings.prevfile);
        if (start.previousFound)
            ClipMessage::info(this, QString::fromLatin1(msg::kTitleInformation),
                              QString::fromLatin1(msg::kPreviousFileLocated));
        const QString path = QFileDialog::getOpenFileName(this, QString::fromLatin1(msg::kOpenDataFileTitle),
                                                          QDir(start.folder).filePath(start.fileName),
                                                          QStringLiteral("Clipsheaf Database (*.db)"));
        if (!path.isEmpty()) {
            openGroupList(path);
            return true;
        }
    }
    // Reached when the user declines or cancels the file dialog; either way the example file stays
    // loaded and true is returned.
    ClipMessage::info(this, QString::fromLatin1(msg::kTitleInformation), QString::fromLatin1(msg::kStartFromScratch));
    return true;
}

bool TfrmConfig::examplePageExists() const
{
    return QFileInfo::exists(QDir(m_services.programFolder).filePath(QString::fromLatin1(kExamplePage)));
}

void TfrmConfig::showExamplePage()
{
    if (!m_firstRun)
        ClipMessage::info(
            this, QString::fromLatin1(msg::kTitleInformation),
            QStringLiteral("Since this is NOT your first time running Clipsheaf, you may have already modified the "
                           "default data file used for the Example Page.  If so, you should load the data file \"") +
                QString::fromLatin1(ExampleFile::kFileName) +
                QStringLiteral("\" located in the Clipsheaf folder for use with this Example Page (open data files "
                               "by clicking the \"Open group list\" tool button at the Configuration window)."));
    const QString page = QDir(m_services.programFolder).filePath(QString::fromLatin1(kExamplePage));
    // If the page cannot be opened, the program folder is opened instead with a pointer to the
    // file.
    if (!platform::Shell::open(QUrl::fromLocalFile(page).toString())) {
        ClipMessage::error(
            this, QString::fromLatin1(msg::kTitleError),
            QStringLiteral("Error launching example HTML page.  Please select \"Clipsheaf Example Page\" from the "
                           "program icon group."));
        platform::Shell::open(m_services.programFolder);
        ClipMessage::info(
            this, QString::fromLatin1(msg::kTitleInformation),
            QStringLiteral("The example page can be viewed by opening the file \"quickpaste.html\" (which you "
                           "should be able to see right now) in your browser."));
    }
}

void TfrmConfig::openHelp(const QString &topic)
{
    const QString page = QDir(m_services.helpFolder).filePath(QStringLiteral("index.html"));
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(topic);
    // A missing page and a failed open both give the same error, naming the page path.
    if (!QFileInfo::exists(page) || !platform::Shell::open(url.toString()))
        ClipMessage::error(this, QString::fromLatin1(msg::kTitleError),
                           QStringLiteral("The manual could not be opened (%1).").arg(QDir::toNativeSeparators(page)));
}

void TfrmConfig::checkForUpdates()
{
    // Only one update window: an existing one is brought to the front instead.
    if (m_updateWindow) {
        m_updateWindow->raise();
        m_updateWindow->activateWindow();
        return;
    }
    // Created without a parent, so it is a top-level window of its own.
    auto *window = new TfrmNewVersion(updateServer(), nullptr);
    m_updateWindow = window;
    window->show();
    window->start();
}

} // namespace clipsheaf
