#pragma once

#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/paste/paste_run.h"
#include "clipsheaf/ui/config_services.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QSystemTrayIcon;
class QTabWidget;
class QThread;
class QTimer;
class QToolButton;

namespace platform {
class GlobalHotKey;
}

namespace clipsheaf {

class Tfrmlb;

class CategoryTreeView;
class ClipboardWatcher;
class ConfigTreeModel;
class DesktopPaste;
class TrayMenu;

// "Clipsheaf Configuration": the program's one main window. It owns the
// group list and the settings, shows the category tree and the option pages,
// and lives minimised in the tray; OK and Cancel return it there, and only
// "Exit" from the tray menu ends the program.
class TfrmConfig : public QWidget {
    Q_OBJECT
public:
    enum Page { PageListSetup, PagePopupList, PageClipboard, PageMiscellaneous };

    explicit TfrmConfig(ConfigServices services, QWidget *parent = nullptr);
    ~TfrmConfig() override;

    // What follows the window's creation at start-up: the tip of the day,
    // the first-run welcome or the example file check, and going to the tray.
    void startUp();

    PasteList &list() { return m_list; }
    ConfigTreeModel *model() const { return m_model; }
    const ClipSettings &settings() const { return m_settings; }
    QString dataFilePath() const { return m_path; }
    bool isFirstRun() const { return m_firstRun; }
    bool isMinimisedToTray() const { return m_minimised; }
    CategoryTreeView *tree() const { return m_tree; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    TrayMenu *trayMenu() const { return m_trayMenu; }
    // Capture of the desktop clipboard and the paste run, for the quick list.
    ClipboardWatcher *clipboardWatcher() const { return m_clipboard; }
    DesktopPaste &desktopPaste() { return *m_paste; }
    int currentPage() const;
    void showPage(int page);

    // The window's commands, also for tests (the file dialogs are the
    // buttons' part; these take the chosen path).
    void okClicked();
    void cancelClicked();
    void restoreLastSaved();
    void minimiseProgram();
    void restoreProgram();
    void exitProgram();
    bool saveData();
    bool saveGroupListAs(const QString &path);
    void openGroupList(const QString &path);
    void newGroupList(const QString &path);
    void addCategory();
    void addTextItem();
    void quickAdd();
    void editSelected();
    void deleteSelected();
    void clearSelectedCategory();
    void findText(const QString &text, bool matchCase, bool down);
    void setCurrentCategory(int category);
    void selectNode(NodeRef node);
    NodeRef selectedNode() const;
    QString rightViewText() const;
    void rebuildTrayMenu();
    void copyItem(int entry);
    void showTipOfTheDay();
    void checkForUpdates();
    QUrl updateServer() const;

    // The session ends (SIGTERM, logging out): keep everything as Exit would.
    void saveForShutdown();

    // frm_config_quicklist.cpp: the hot key, the pop-up list and the image editor.
    platform::GlobalHotKey *hotKey() const { return m_hotKey; }
    Tfrmlb *quickList() const;
    void hotKeyPressed();
    // Where the list's picked items go, in picking order, the list still open.
    void pasteFromQuickList(const std::vector<int> &rows);
    void editImageItem(int category, int row);

signals:
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Feedback;

    friend class Tfrmlb;

    // frm_config_quicklist.cpp
    // Grabs the hot key when the quick list is active (and no list is open),
    // else lets it go.
    void updateHotKey(bool reportFailure);
    void releaseHotKey();
    void quickListClosed(bool focusBack);

    // frm_config.cpp
    void buildWindow();
    void loadDataFile(const QString &path);
    void writeBackupInBackground(const QString &path);
    void waitForBackup();
    void afterLoad();
    void readSettings();
    void writeSettings();
    SettingLists settingLists() const;
    void updateCaption();
    void applyTray();
    void applyTaskbarHint();
    void applyAutoSave();
    void autoSaveTick();
    void becameMinimised();
    void beingRestored();
    bool askSaveBeforeContinuing();
    bool checkExampleFile();
    void openHelp(const QString &topic);
    void showExamplePage();
    bool examplePageExists() const;

    // frm_config_list.cpp
    QWidget *buildListPage();
    void treeSelectionChanged();
    void refreshCategorySummary();
    void refillCategoryCombos();
    void updateAddMenu();
    void applyDrop(NodeRef dragged, NodeRef target);
    void ensureOneCategory();
    void applyCategoryProps(int category, class TfrmCatprops &dialog);
    void editTextItem(int category, int row);
    void openFindDialog();

    // frm_config_pages.cpp
    QWidget *buildPopupPage();
    QWidget *buildClipboardPage();
    QWidget *buildMiscPage();
    void settingsToWidgets();
    void widgetsToSettings();
    void updateOptionEnabling();

    // tray_menu.cpp
    void buildTrayMenu();
    void applyMenuLook();
    void setQuickListActive(bool active);
    void setGlobalPasteMethod(int method); // -1: off

    ConfigServices m_services;
    ClipSettingsStore m_store;
    PasteList m_list;
    ConfigTreeModel *m_model = nullptr;
    ClipSettings m_settings;
    QString m_path;
    bool m_firstRun = false;
    bool m_minimised = false;
    bool m_exiting = false;
    int m_lastPage = PageListSetup;
    NodeRef m_findFrom;
    bool m_findStarted = false;

    QListWidget *m_optionBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QTabWidget *m_listTabs = nullptr;
    CategoryTreeView *m_tree = nullptr;
    QStackedWidget *m_rightView = nullptr;
    QPlainTextEdit *m_textView = nullptr;
    QLabel *m_imageView = nullptr;
    QComboBox *m_currentCombo = nullptr;
    QToolButton *m_addButton = nullptr;
    QAction *m_addTextAction = nullptr;
    QToolButton *m_editButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_menuPicture = nullptr;
    QTimer *m_autoSaveTimer = nullptr;

    // Option widgets, by the settings they show.
    struct BoolBinding {
        QAbstractButton *widget;
        bool ClipSettings::*member;
    };
    struct IntBinding {
        QSpinBox *widget;
        int ClipSettings::*member;
    };
    struct RadioBinding {
        std::vector<QRadioButton *> widgets;
        int ClipSettings::*member;
    };
    struct ComboBinding {
        QComboBox *widget;
        int ClipSettings::*member;
    };
    std::vector<BoolBinding> m_bools;
    std::vector<IntBinding> m_ints;
    std::vector<RadioBinding> m_radios;
    std::vector<ComboBinding> m_combos;
    QSlider *m_width = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLineEdit *m_soundFile = nullptr;
    QComboBox *m_textCategory = nullptr;
    QComboBox *m_imageCategory = nullptr;

    QSystemTrayIcon *m_tray = nullptr;
    TrayMenu *m_trayMenu = nullptr;
    QAction *m_quickListAction = nullptr;
    QAction *m_captureTextAction = nullptr;
    QAction *m_captureImagesAction = nullptr;
    QMenu *m_globalMenu = nullptr;
    QActionGroup *m_globalGroup = nullptr;
    QMenu *m_copyMenu = nullptr;
    QMenu *m_categoryMenu = nullptr;
    QPointer<QWidget> m_updateWindow;
    QThread *m_backupThread = nullptr;
    ClipboardWatcher *m_clipboard = nullptr;
    std::unique_ptr<DesktopPaste> m_paste;
    platform::GlobalHotKey *m_hotKey = nullptr;
    QPointer<Tfrmlb> m_quickListWindow;
    PasteTarget m_pasteTarget;
};

} // namespace clipsheaf
