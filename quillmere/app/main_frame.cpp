/*
 * Builds the program's main window and its MDI child windows. Each CChildFrame takes ownership of
 * one CQuillmereDoc and shows it in a CQuillmereView; closing it asks the main window through
 * closeRequested whether unsaved changes allow it. CMainFrame creates every command as a named
 * QAction kept in m_actions, assembles menus, tool bar and view context menus from those names,
 * and re-evaluates their enabled state in updateCommands whenever the active window, selection,
 * clipboard or document changes. Opening and saving go through the document's open and save with
 * the handheld session; the window also stores its placement, writes and offers recovery copies,
 * and runs the first-start file association checks.
 */
#include "quillmere/app/main_frame.h"

#include "quillmere/app/edit_icons.h"

#include "platform/core/shell.h"
#include "quillmere/app/app_dialogs.h"
#include "quillmere/app/file_association.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/app/startup.h"
#include "quillmere/handheld/backup_folder.h"
#include "quillmere/handheld/handheld_dialogs.h"
#include "quillmere/handheld/install_offer.h"
#include "quillmere/interchange/interchange_commands.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/undo_snapshots.h"
#include "quillmere/view/edit_dialogs.h"
#include "quillmere/view/quillmere_view.h"
#include "quillmere/view/view_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

// The resources live in the widget library, which the linker would drop.
static void initResources()
{
    // Kept outside namespace quillmere because Q_INIT_RESOURCE cannot be used inside a namespace;
    // the argument must match the resource file's base name.
    Q_INIT_RESOURCE(quillmere);
}

namespace quillmere {

// ---- child window ----

CChildFrame::CChildFrame(CQuillmereDoc *doc, QWidget *parent) :
    QMdiSubWindow(parent), m_doc(doc), m_view(new CQuillmereView(doc, this))
{
    setObjectName(QStringLiteral("CChildFrame"));
    // Reparenting makes the frame own the document, so the document is deleted together with the
    // frame.
    doc->setParent(this);
    setWidget(m_view);
    // Closing deletes the frame, its view and, through the parent link above, the document.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(doc, &CQuillmereDoc::titleChanged, this, &CChildFrame::updateCaption);
    connect(doc, &CQuillmereDoc::modifiedChanged, this, &CChildFrame::updateCaption);
    updateCaption();
}

void CChildFrame::updateCaption()
{
    // The [*] placeholder lets setWindowModified show a modification mark in the title;
    // updateWindowMenu strips it again for the menu text.
    setWindowTitle(m_doc->title() + QStringLiteral("[*]"));
    setWindowModified(m_doc->isModified());
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    bool allowed = true;
    // The slot fills allowed before emit returns, since frame and main window live in one thread
    // and the connection is direct; with nothing connected the close goes ahead.
    emit closeRequested(this, &allowed);
    if (!allowed) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

// ---- main window ----

CMainFrame::CMainFrame(AppSettings settings, QWidget *parent) :
    QMainWindow(parent), m_settings(std::move(settings)),
    m_handheld(std::make_unique<HandheldSession>(HandheldSettings(m_settings.store()))),
    m_dialogs(std::make_unique<HandheldDialogs>(this)), m_ui(m_dialogs.get()), m_mdi(new QMdiArea(this))
{
    // Resources are registered before any action, dialog or help command reads them.
    initResources();
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(appTitle());
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    createActions();
    createMenus();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->showMessage(QStringLiteral("Ready"));
    // Every change of active child window re-evaluates the commands, since most of them depend on
    // the active view.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::updateCommands);
    updateCommands();
}

CMainFrame::~CMainFrame()
{
    // The child windows go before the window area; nothing may report to a
    // half-destroyed main window.
    m_mdi->disconnect(this);
    // Each frame, its view and its document are cut off from this window before QObject teardown
    // deletes them, so their signals can no longer reach updateCommands or onCloseRequested.
    for (CChildFrame *f : frames()) {
        f->disconnect(this);
        f->view()->disconnect(this);
        f->document()->disconnect(this);
    }
}

QAction *CMainFrame::makeAction(const QString &name, const QString &text, const QString &tip,
                                const QList<QKeySequence> &keys)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setStatusTip(tip);
    // Example: text '&Open...\tCtrl+O' gives the tool tip 'Open...': ampersands are removed and
    // everything from the tab on is dropped, while menus show the part after the tab as shortcut
    // text.
    a->setToolTip(QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    if (!keys.isEmpty())
        a->setShortcuts(keys);
    // The action is registered under name, replacing any earlier action of the same name in the
    // lookup.
    m_actions.insert(name, a);
    return a;
}

QAction *CMainFrame::action(const QString &objectName) const
{
    // Unknown names give a null action; the enable helper in updateCommands relies on that to skip
    // them.
    return m_actions.value(objectName);
}

namespace {
QIcon themed(const char *name, QStyle::StandardPixmap fallback)
{
    // A theme icon of that name wins; the style's standard icon is used only when the theme has
    // none.
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}
} // namespace

void CMainFrame::createActions()
{
    auto view = [this] { return activeView(); };
    // onView resolves the active view at the moment the action fires, so one action serves every
    // child window; without a view it does nothing but still refreshes the commands.
    auto onView = [this, view](QAction *a, void (CQuillmereView::*slot)()) {
        connect(a, &QAction::triggered, this, [this, view, slot] {
            if (CQuillmereView *v = view())
                (v->*slot)();
            updateCommands();
        });
    };

    // File.
    QAction *a = makeAction("mnuNew", "&New\tCtrl+N", "Create a new outline", {QKeySequence(Qt::CTRL | Qt::Key_N)});
    a->setIcon(themed("document-new", QStyle::SP_FileIcon));
    connect(a, &QAction::triggered, this, [this] { newDocument(); });
    a = makeAction("mnuOpen", "&Open...\tCtrl+O", "Open an existing outline", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    a->setIcon(themed("document-open", QStyle::SP_DialogOpenButton));
    connect(a, &QAction::triggered, this, &CMainFrame::fileOpen);
    a = makeAction("mnuOpenFromBackup", "Open From Backup Folder",
                   "Open an outline from the handheld user's backup folder");
    connect(a, &QAction::triggered, this, &CMainFrame::fileOpenFromBackup);
    a = makeAction("mnuSelectUser", "Select User", "Choose the handheld user to work with");
    connect(a, &QAction::triggered, this, &CMainFrame::selectUser);
    a = makeAction("mnuClose", "Close", "Close the active outline");
    connect(a, &QAction::triggered, this, [this] {
        if (CChildFrame *f = activeFrame())
            f->close();
    });
    a = makeAction("mnuSave", "&Save\tCtrl+S", "Save the active outline", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    a->setIcon(themed("document-save", QStyle::SP_DialogSaveButton));
    connect(a, &QAction::triggered, this, [this] {
        if (CChildFrame *f = activeFrame())
            save(f);
    });
    a = makeAction("mnuSaveAs", "Save &As...", "Save the active outline under a new name");
    connect(a, &QAction::triggered, this, [this] {
        if (CChildFrame *f = activeFrame())
            saveAs(f);
    });
    // The recent-file actions are made once, AppSettings::RecentCount of them, and get their text
    // and path later from updateRecentMenu. A path that fails to open is dropped from the list and
    // the menu rebuilt.
    for (int i = 0; i < AppSettings::RecentCount; ++i) {
        a = makeAction(QStringLiteral("mnuRecent%1").arg(i + 1), QString(), "Open this outline");
        connect(a, &QAction::triggered, this, [this, a] {
            const QString path = a->data().toString();
            if (!openFile(path)) {
                m_settings.removeRecentFile(path);
                updateRecentMenu();
            }
        });
        m_recentActions << a;
    }
    a = makeAction("mnuPreferences", "Preferences...", "Change the program preferences");
    connect(a, &QAction::triggered, this, &CMainFrame::preferences);
    a = makeAction("mnuExit", "E&xit", "Quit the program; asks to save modified outlines");
    // Closing the main window runs closeEvent, which asks about every modified outline.
    connect(a, &QAction::triggered, this, &QWidget::close);

    // Edit.
    a = makeAction("mnuUndo", "&Undo\tCtrl+Z", "Undo or redo the last change",
                   {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    onView(a, &CQuillmereView::undo);
    a = makeAction("mnuClear", "Clear\tDel", "Delete the selected items", {QKeySequence(Qt::Key_Delete)});
    onView(a, &CQuillmereView::deleteSelected);
    a = makeAction("mnuSelectAll", "Select All\tCtrl+A", "Select every top-level item",
                   {QKeySequence(Qt::CTRL | Qt::Key_A)});
    onView(a, &CQuillmereView::selectTopLevel);
    a = makeAction("mnuCut", "Cu&t\tCtrl+X", "Cut the selected items to the Clipboard",
                   {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    a->setIcon(EditIcons::cut());
    onView(a, &CQuillmereView::cutSelection);
    a = makeAction("mnuCopy", "&Copy\tCtrl+C", "Copy the selected items to the Clipboard",
                   {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    a->setIcon(EditIcons::copy());
    onView(a, &CQuillmereView::copySelection);
    a = makeAction("mnuPaste", "&Paste\tCtrl+V", "Insert the Clipboard contents",
                   {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    a->setIcon(EditIcons::paste());
    onView(a, &CQuillmereView::paste);
    // Paste's enabled state follows the clipboard, so any clipboard change re-runs updateCommands.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::updateCommands);
    // updateCommands finds this controller again by the object name findReplace, so that name must
    // stay as it is.
    auto *find = new FindReplaceController(this, view);
    find->setObjectName(QStringLiteral("findReplace"));
    connect(find, &FindReplaceController::stateChanged, this, &CMainFrame::updateCommands);
    a = makeAction("mnuFind", "Find...\tCtrl+F", "Find a text in the titles and notes",
                   {QKeySequence(Qt::CTRL | Qt::Key_F)});
    connect(a, &QAction::triggered, find, &FindReplaceController::showFind);
    a = makeAction("mnuFindAgain", "Find Again\tF3", "Find the next item with the same text",
                   {QKeySequence(Qt::Key_F3)});
    connect(a, &QAction::triggered, find, &FindReplaceController::findAgain);
    a = makeAction("mnuReplace", "Replace...", "Replace a text in the titles and notes");
    connect(a, &QAction::triggered, find, &FindReplaceController::showReplace);
    a = makeAction("mnuReplaceAll", "Replace All", "Replace the text everywhere in the tree");
    connect(a, &QAction::triggered, find, &FindReplaceController::replaceAll);

    // Tree and Show: the commands carried out by the active view.
    struct ViewCommand {
        const char *name;
        const char *text;
        const char *tip;
        QKeySequence key;
        void (CQuillmereView::*slot)();
    };
    // Each entry becomes one action routed to the active view; an empty key sequence in the table
    // yields an action without a shortcut.
    const ViewCommand viewCommands[] = {
        {"mnuNewBranch", "New &Branch\tCtrl+K", "Insert a new item after the current one",
         QKeySequence(Qt::CTRL | Qt::Key_K), &CQuillmereView::newBranch},
        {"mnuNewLeaf", "New &Leaf\tCtrl+Shift+K", "Insert a new item as the first child of the current one",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), &CQuillmereView::newLeaf},
        {"mnuDeleteBranch", "&Delete Branch/Leaf\tCtrl+D", "Delete the selected items with their subtrees",
         QKeySequence(Qt::CTRL | Qt::Key_D), &CQuillmereView::deleteSelected},
        {"mnuToggleAction", "Toggle Action\tCtrl+T", "Make the selected items action or regular items",
         QKeySequence(Qt::CTRL | Qt::Key_T), &CQuillmereView::toggleAction},
        {"mnuDetails", "Deta&ils...\tCtrl+I", "Change the details of the selected items",
         QKeySequence(Qt::CTRL | Qt::Key_I), &CQuillmereView::details},
        {"mnuAttachNote", "&Attach Note\tCtrl+H", "Attach a note to the selected item",
         QKeySequence(Qt::CTRL | Qt::Key_H), &CQuillmereView::attachNote},
        {"mnuDeleteNote", "Delete &Note\tCtrl+Shift+H", "Remove the note of the selected item",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &CQuillmereView::deleteNote},
        {"mnuExpandAll", "&Expand All\tCtrl+E", "Expand every item", QKeySequence(Qt::CTRL | Qt::Key_E),
         &CQuillmereView::expandAllItems},
        {"mnuCollapseAll", "&Collapse All\tCtrl+Shift+E", "Collapse every item",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &CQuillmereView::collapseAllItems},
        {"mnuExpandBranch", "E&xpand Branch\tCtrl+Right", "Expand the selected items and all below them",
         QKeySequence(Qt::CTRL | Qt::Key_Right), &CQuillmereView::expandBranch},
        {"mnuCollapseBranch", "Collapse &Branch\tCtrl+Left", "Collapse the selected items and all below them",
         QKeySequence(Qt::CTRL | Qt::Key_Left), &CQuillmereView::collapseBranch},
        {"mnuSelectUndone", "Select &Undone Items\tCtrl+U", "Select the action items not yet done",
         QKeySequence(Qt::CTRL | Qt::Key_U), &CQuillmereView::selectUndone},
        {"mnuSelectDueToday", "Select Items Due &Today", "Select the undone items due today", QKeySequence(),
         &CQuillmereView::selectDueToday},
        {"mnuSelectPurge", "Select Items to &Purge", "Select the done items that can be removed", QKeySequence(),
         &CQuillmereView::selectToPurge},
        {"mnuArrange", "&Arrange...", "Sort the items of every level", QKeySequence(), &CQuillmereView::arrangeCommand},
    };
    for (const ViewCommand &c : viewCommands) {
        a = makeAction(QLatin1String(c.name), QString::fromUtf8(c.text), QString::fromUtf8(c.tip),
                       c.key.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence> {c.key});
        onView(a, c.slot);
    }
    // The two that ask in a dialog of the main window first.
    a = makeAction("mnuTreePreferences", "Tree &Preferences...\tCtrl+B", "Change the settings of this tree",
                   {QKeySequence(Qt::CTRL | Qt::Key_B)});
    connect(a, &QAction::triggered, this, &CMainFrame::treePreferences);
    a = makeAction("mnuSelectDueOn", "Select Items Due &On...", "Select the undone items due on a chosen day");
    connect(a, &QAction::triggered, this, &CMainFrame::selectDueOn);

    // Window and Help.
    a = makeAction("mnuCascade", "&Cascade", "Arrange the windows overlapped");
    connect(a, &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    a = makeAction("mnuTile", "&Tile", "Arrange the windows side by side");
    connect(a, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    a = makeAction("mnuHelpTopics", "&Help Topics", "Open the manual", {QKeySequence(Qt::Key_F1)});
    a->setIcon(themed("help-contents", QStyle::SP_DialogHelpButton));
    connect(a, &QAction::triggered, this, &CMainFrame::helpTopics);
    a = makeAction("mnuAbout", "&About Quillmere Professional", "Show the program's name and version");
    connect(a, &QAction::triggered, this, &CMainFrame::about);
}

void CMainFrame::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    for (const char *n : {"mnuNew", "mnuOpen", "mnuOpenFromBackup", "mnuSelectUser", "mnuClose"})
        file->addAction(action(QLatin1String(n)));
    file->addSeparator();
    file->addAction(action("mnuSave"));
    file->addAction(action("mnuSaveAs"));
    // This separator marks where the recent files begin; the interchange commands go in front of
    // it, and updateRecentMenu hides it while the list is empty.
    m_recentSeparator = file->addSeparator();
    // Import, export and printing come before the recent files.
    m_interchange = new InterchangeCommands(
        this, m_settings, [this] { return activeView(); }, [this] { return m_handheld->settings().backupDir(); });
    // Registering the interchange actions in m_actions lets action() and the enable helper find
    // them by object name like the rest.
    for (QAction *a : m_interchange->actions())
        m_actions.insert(a->objectName(), a);
    m_interchange->addToFileMenu(file, m_recentSeparator);
    connect(m_interchange, &InterchangeCommands::outlineChanged, this, &CMainFrame::updateCommands);
    for (QAction *a : m_recentActions)
        file->addAction(a);
    file->addSeparator();
    file->addAction(action("mnuPreferences"));
    file->addSeparator();
    file->addAction(action("mnuExit"));
    // The handheld session's backup-folder state is refreshed each time the File menu opens,
    // before the commands are enabled from it.
    connect(file, &QMenu::aboutToShow, this, [this] {
        m_handheld->updateForOpenFromBackup(*m_ui);
        updateCommands();
    });
    updateRecentMenu();

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addAction(action("mnuUndo"));
    edit->addSeparator();
    for (const char *n : {"mnuCut", "mnuCopy", "mnuPaste", "mnuClear", "mnuSelectAll"})
        edit->addAction(action(QLatin1String(n)));
    edit->addSeparator();
    for (const char *n : {"mnuFind", "mnuFindAgain", "mnuReplace", "mnuReplaceAll"})
        edit->addAction(action(QLatin1String(n)));

    QMenu *tree = menuBar()->addMenu(QStringLiteral("&Tree"));
    tree->setObjectName(QStringLiteral("menuTree"));
    for (const char *n : {"mnuNewBranch", "mnuNewLeaf", "mnuDeleteBranch"})
        tree->addAction(action(QLatin1String(n)));
    tree->addSeparator();
    tree->addAction(action("mnuDetails"));
    tree->addAction(action("mnuAttachNote"));
    tree->addAction(action("mnuToggleAction"));
    tree->addAction(action("mnuDeleteNote"));
    tree->addSeparator();
    tree->addAction(action("mnuTreePreferences"));

    QMenu *show = menuBar()->addMenu(QStringLiteral("&Show"));
    show->setObjectName(QStringLiteral("menuShow"));
    for (const char *n : {"mnuExpandAll", "mnuCollapseAll", "mnuExpandBranch", "mnuCollapseBranch"})
        show->addAction(action(QLatin1String(n)));
    show->addSeparator();
    for (const char *n : {"mnuSelectUndone", "mnuSelectDueToday", "mnuSelectDueOn", "mnuSelectPurge"})
        show->addAction(action(QLatin1String(n)));
    show->addSeparator();
    show->addAction(action("mnuArrange"));

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("menuWindow"));
    // The Window menu is rebuilt on every opening so it lists the child windows as they are now.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::updateWindowMenu);
    updateWindowMenu();

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(action("mnuHelpTopics"));
    help->addSeparator();
    help->addAction(action("mnuAbout"));

    QToolBar *bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->addAction(action("mnuNew"));
    bar->addAction(action("mnuOpen"));
    bar->addAction(action("mnuSave"));
    bar->addSeparator();
    for (const char *n : {"mnuCut", "mnuCopy", "mnuPaste"})
        bar->addAction(action(QLatin1String(n)));
    bar->addSeparator();
    bar->addAction(action("mnuHelpTopics"));
}

void CMainFrame::updateWindowMenu()
{
    // QMenu::clear deletes the per-window actions the menu created itself, but not Cascade and
    // Tile, which belong to this window and are re-added.
    m_windowMenu->clear();
    m_windowMenu->addAction(action("mnuCascade"));
    m_windowMenu->addAction(action("mnuTile"));
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow *w : windows) {
        ++n;
        // Example: the second window titled 'Plans[*]' appears as '&2 Plans', its number serving
        // as accelerator; the active one is checked.
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle().remove("[*]")));
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
    }
}

void CMainFrame::updateRecentMenu()
{
    const QStringList files = m_settings.recentFiles();
    // Example: with two recent files, slots one and two show '&1 path' and '&2 path' with native
    // separators and carry the path in data(); the remaining slots are hidden.
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *a = m_recentActions[i];
        if (i < files.size()) {
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
            a->setData(files[i]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(!files.isEmpty());
}

CChildFrame *CMainFrame::activeFrame() const
{
    // When the window area itself is not active, activeSubWindow is null but currentSubWindow
    // still names the last active child, so commands keep their target.
    return qobject_cast<CChildFrame *>(m_mdi->activeSubWindow() ? m_mdi->activeSubWindow() : m_mdi->currentSubWindow());
}

CQuillmereView *CMainFrame::activeView() const
{
    CChildFrame *f = activeFrame();
    return f ? f->view() : nullptr;
}

QList<CChildFrame *> CMainFrame::frames() const
{
    QList<CChildFrame *> list;
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (auto *f = qobject_cast<CChildFrame *>(w))
            list << f;
    }
    return list;
}

QString CMainFrame::undoText() const
{
    CChildFrame *f = activeFrame();
    // Without a child window the Undo item falls back to its default text.
    return f ? f->document()->undo().menuText() : QStringLiteral("&Undo\tCtrl+Z");
}

void CMainFrame::updateCommands()
{
    CQuillmereView *v = activeView();
    CQuillmereDoc *doc = v ? v->document() : nullptr;
    const bool editing = v && v->isEditingTitle();
    auto enable = [this](const char *name, bool on) {
        if (QAction *a = action(QLatin1String(name)))
            a->setEnabled(on);
    };
    // These commands only need an open outline.
    for (const char *n : {"mnuClose", "mnuSaveAs", "mnuExpandAll", "mnuCollapseAll", "mnuSelectAll", "mnuSelectUndone",
                          "mnuSelectDueToday", "mnuSelectDueOn", "mnuSelectPurge", "mnuTreePreferences", "mnuFind",
                          "mnuFindAgain", "mnuReplace", "mnuArrange"})
        enable(n, v);
    enable("mnuSave", doc && doc->isModified());
    const bool selection = v && v->hasSelection();
    enable("mnuNewBranch", v && v->canInsert());
    // New Leaf needs a selected item to become the parent, in addition to the view allowing an
    // insert.
    enable("mnuNewLeaf", v && v->canInsert() && selection);
    enable("mnuDeleteBranch", selection);
    // While a title is edited, Delete belongs to the edit field.
    enable("mnuClear", selection && !editing);
    enable("mnuToggleAction", selection);
    enable("mnuCut", selection);
    enable("mnuCopy", selection);
    enable("mnuPaste", v && CQuillmereView::clipboardHasData());
    enable("mnuDetails", selection);
    auto *find = findChild<FindReplaceController *>(QStringLiteral("findReplace"));
    enable("mnuReplaceAll", v && find && find->replaceUsed());
    CQMTreeItem *single = v ? v->singleSelected() : nullptr;
    // Delete Note and Attach Note exclude each other for a single selected item: a present,
    // non-empty note enables only Delete Note, while no note or an empty one enables only Attach
    // Note; with zero or several items selected both are off.
    enable("mnuDeleteNote", single && single->hasNote() && !single->note().isEmpty());
    enable("mnuAttachNote", single && !(single->hasNote() && !single->note().isEmpty()));
    const bool branches = v && v->selectionHasChildren();
    enable("mnuExpandBranch", branches);
    enable("mnuCollapseBranch", branches);
    QAction *undo = action("mnuUndo");
    undo->setText(undoText());
    // One command serves undo and redo, so it is enabled when either is possible; its text comes
    // from the document's undo record.
    undo->setEnabled(doc && (doc->undo().canUndo() || doc->undo().canRedo()));
    enable("mnuSelectUser", m_handheld->selectUserEnabled());
    enable("mnuOpenFromBackup", m_handheld->openFromBackupEnabled());
    // m_interchange is set only in createMenus.
    if (m_interchange)
        m_interchange->updateCommands();
    updateCaption();
}

void CMainFrame::updateCaption()
{
    // The window area adds " - [outline]" while a child window is maximised.
    CChildFrame *f = activeFrame();
    // The plain title is set only when no maximised child is active, leaving the window area's
    // combined title alone otherwise.
    if (!f || !f->isMaximized())
        setWindowTitle(appTitle());
}

CChildFrame *CMainFrame::addFrame(CQuillmereDoc *doc)
{
    auto *frame = new CChildFrame(doc);
    frame->view()->setFont(viewFont(m_settings));
    QList<QAction *> context;
    // Empty names become null entries in the context list, between the three groups of commands.
    for (const char *n : {"mnuNewBranch", "mnuNewLeaf", "mnuDeleteBranch", "", "mnuDetails", "mnuAttachNote",
                          "mnuDeleteNote", "", "mnuCut", "mnuCopy", "mnuPaste"})
        context << (*n ? action(QLatin1String(n)) : nullptr);
    frame->view()->setContextActions(context);
    m_mdi->addSubWindow(frame);
    connect(frame, &CChildFrame::closeRequested, this, &CMainFrame::onCloseRequested);
    connect(frame->view(), &CQuillmereView::commandStateChanged, this, &CMainFrame::updateCommands);
    connect(doc, &CQuillmereDoc::modifiedChanged, this, &CMainFrame::updateCommands);
    connect(doc, &CQuillmereDoc::titleChanged, this, &CMainFrame::updateCaption);
    // Minimising is ignored, so only the choice between maximised and normal windows is stored for
    // later child windows.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (!now.testFlag(Qt::WindowMinimized))
            m_settings.storeWindowsZoomed(now.testFlag(Qt::WindowMaximized));
    });
    // The first child window is always maximised; later ones follow the stored preference, e.g.
    // with windowsZoomed false the second window opens at normal size.
    const bool maximise = m_framesMade == 0 || m_settings.placement().windowsZoomed;
    ++m_framesMade;
    if (maximise)
        frame->showMaximized();
    else
        frame->show();
    m_mdi->setActiveSubWindow(frame);
    frame->view()->setFocus();
    updateCommands();
    return frame;
}

CChildFrame *CMainFrame::newDocument()
{
    return addFrame(new CQuillmereDoc);
}

bool CMainFrame::openFile(const QString &path, bool reportFailure)
{
    // Paths are compared in absolute form; an outline already open is only brought to front and
    // returns true, without reopening it or touching the recent list.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CChildFrame *f : frames()) {
        if (!f->document()->path().isEmpty() && sameFilePath(f->document()->path(), absolute)) {
            m_mdi->setActiveSubWindow(f);
            return true;
        }
    }
    auto *doc = new CQuillmereDoc;
    const CQuillmereDoc::Result result = doc->open(absolute);
    if (!result.ok) {
        // The document is deleted here because no frame has taken ownership of it yet.
        delete doc;
        if (reportFailure)
            QMessageBox::warning(this, appTitle(), result.message);
        return false;
    }
    addFrame(doc);
    m_settings.addRecentFile(absolute);
    updateRecentMenu();
    return true;
}

void CMainFrame::fileOpen()
{
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Tree Files (*.pdb)"), QStringLiteral("All Files (*)")});
    const QString last = m_settings.lastOpenedDir();
    dialog.setDirectory(last.isEmpty() ? QDir::currentPath() : last);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    m_settings.rememberOpenedDir(QFileInfo(path).absolutePath(), m_handheld->settings().backupDir());
    openFile(path);
}

void CMainFrame::fileOpenFromBackup()
{
    const QString path = openFromBackupFolder(*m_handheld, *m_ui);
    if (!path.isEmpty())
        openFile(path);
}

void CMainFrame::selectUser()
{
    m_handheld->selectUser(*m_ui);
    updateCommands();
}

bool CMainFrame::save(CChildFrame *frame)
{
    CQuillmereDoc *doc = frame->document();
    if (doc->path().isEmpty())
        return saveAs(frame);
    // Any title edit in progress is ended first so its text is part of what gets saved.
    frame->view()->endTitleEdit();
    // The state update of Save: the handheld user is known before saving.
    if (!m_handheld->isLoaded())
        m_handheld->updateForSave(*m_ui);
    const CQuillmereDoc::Result result = doc->save(doc->path(), m_handheld.get(), m_ui);
    if (!result.ok) {
        // A failure with an empty message returns false without a message box.
        if (!result.message.isEmpty())
            QMessageBox::warning(this, appTitle(), result.message);
        return false;
    }
    m_settings.addRecentFile(doc->path());
    updateRecentMenu();
    updateCommands();
    return true;
}

bool CMainFrame::saveAs(CChildFrame *frame, const QString &chosenPath)
{
    CQuillmereDoc *doc = frame->document();
    frame->view()->endTitleEdit();
    // A given chosenPath skips the dialog; the dialog suggests the title with .pdb added and
    // appends that suffix when the user types none.
    QString path = chosenPath;
    if (path.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Save As"));
        dialog.setObjectName(QStringLiteral("dlgSaveAs"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(QStringLiteral("pdb"));
        dialog.setNameFilters({QStringLiteral("Tree Files (*.pdb)")});
        const QString last = m_settings.lastOpenedDir();
        dialog.setDirectory(last.isEmpty() ? QDir::currentPath() : last);
        dialog.selectFile(doc->title() + QStringLiteral(".pdb"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first();
    }
    m_settings.rememberOpenedDir(QFileInfo(path).absolutePath(), m_handheld->settings().backupDir());
    if (!m_handheld->isLoaded())
        m_handheld->updateForSave(*m_ui);
    const CQuillmereDoc::Result result = doc->save(path, m_handheld.get(), m_ui);
    if (!result.ok) {
        if (!result.message.isEmpty())
            QMessageBox::warning(this, appTitle(), result.message);
        return false;
    }
    // The recent entry is read from the document after saving rather than taken from path.
    m_settings.addRecentFile(doc->path());
    updateRecentMenu();
    updateCommands();
    return true;
}

bool CMainFrame::askToSave(CChildFrame *frame)
{
    CQuillmereDoc *doc = frame->document();
    if (!doc->isModified())
        return true;
    // The frame is activated first so the user sees which outline the question is about.
    m_mdi->setActiveSubWindow(frame);
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, appTitle(), QStringLiteral("Save changes to %1?").arg(doc->title()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // Yes returns the result of save, so a failed or cancelled save keeps the window open; No
    // allows closing without saving.
    return save(frame);
}

void CMainFrame::onCloseRequested(CChildFrame *frame, bool *allowed)
{
    *allowed = askToSave(frame);
    // The maximised state of a closing window is stored as the preference for later windows.
    if (*allowed)
        m_settings.storeWindowsZoomed(frame->isMaximized());
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // All questions come first; one Cancel stops the whole exit with every window still open.
    for (CChildFrame *f : frames()) {
        if (!askToSave(f)) {
            event->ignore();
            return;
        }
    }
    storePlacement();
    // Every question has been answered; the child windows close quietly.
    for (CChildFrame *f : frames()) {
        // Clearing the modified flag makes each child's own close request pass askToSave without a
        // second question.
        f->document()->setModified(false);
        f->close();
    }
    event->accept();
}

void CMainFrame::storePlacement()
{
    // normalGeometry keeps the restored size and position even while the window is maximised; both
    // are stored together with the maximised flag.
    const QRect r = normalGeometry();
    m_settings.storeMainPlacement(isMaximized(), r.top(), r.left(), r.width(), r.height());
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // State changes before the window is first shown are not stored, so setting the window up does
    // not overwrite the saved placement.
    if (event->type() == QEvent::WindowStateChange && isVisible())
        storePlacement();
}

void CMainFrame::showAsStored()
{
    const Startup::MainPlacement p = Startup::mainPlacement(m_settings.placement());
    // The default size of 900 by 640 stays whenever the stored placement is not applied: for
    // RestoreOnly and Default, and for a MoveTo rectangle that meets no screen's available area.
    resize(900, 640);
    switch (p.kind) {
    case Startup::MainPlacement::Maximised:
        showMaximized();
        return;
    case Startup::MainPlacement::MoveTo: {
        bool onScreen = false;
        for (QScreen *s : QGuiApplication::screens())
            onScreen = onScreen || s->availableGeometry().intersects(p.rect);
        if (onScreen)
            setGeometry(p.rect);
        break;
    }
    case Startup::MainPlacement::RestoreOnly:
    case Startup::MainPlacement::Default:
        break;
    }
    show();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying URLs are accepted; in dropEvent non-local URLs are passed over, and each
    // local file goes through openFile with its own failure message.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            openFile(url.toLocalFile());
    }
}

void CMainFrame::firstIdleChecks()
{
    // The flag makes these checks run once per window, however often this is called.
    if (m_checksDone)
        return;
    m_checksDone = true;
    if (!m_handheld->isLoaded())
        m_handheld->updateForSave(*m_ui);
    FileAssociation association = FileAssociation::forCurrentUser();
    // The association question is asked only when no choice was ever stored; check then records
    // the actual state whatever the answer, so the question does not come again.
    if (!m_settings.associate().has_value()) {
        CAssociateDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            association.change(m_settings, true);
    }
    association.check(m_settings);
    offerRecovery();
    updateCommands();
}

QString CMainFrame::recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

void CMainFrame::writeRecoveryCopies()
{
    QDir folder(recoveryFolder());
    QStringList index;
    // Example: three windows of which the second is unmodified produce 1.pdb and 2.pdb; a copy
    // that fails to write still uses up its number.
    int n = 0;
    for (CChildFrame *f : frames()) {
        CQuillmereDoc *doc = f->document();
        if (!doc->isModified())
            continue;
        folder.mkpath(QStringLiteral("."));
        const QString name = QStringLiteral("%1.pdb").arg(++n);
        QFile out(folder.filePath(name));
        const QByteArray image = UndoSnapshots::take(doc->outline());
        // The copy is the outline's undo snapshot image; an empty image or a failed write skips
        // that document and leaves it modified.
        if (image.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(image) != image.size())
            continue;
        // Index lines read 'name, tab, original path'; an untitled outline leaves the path part
        // empty.
        index << name + QLatin1Char('\t') + doc->path();
        // Clearing the flag treats the outline as kept in the recovery folder, so closing
        // afterwards does not ask about it.
        doc->setModified(false);
    }
    // With no copy written no index is made, so the next start offers nothing.
    if (index.isEmpty())
        return;
    QFile list(folder.filePath(QStringLiteral("index")));
    if (list.open(QIODevice::WriteOnly | QIODevice::Text))
        list.write(index.join(QLatin1Char('\n')).toUtf8());
}

void CMainFrame::offerRecovery()
{
    QDir folder(recoveryFolder());
    QFile list(folder.filePath(QStringLiteral("index")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList entries = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    list.close();
    const auto answer =
        QMessageBox::question(this, appTitle(),
                              QStringLiteral("Quillmere Professional was ended while outlines had unsaved changes.\n"
                                             "Open the recovered outlines?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        // Each copy is reopened, given back its original path from the index and marked modified
        // so the user is asked to save it; copies that fail to open are skipped.
        for (const QString &entry : entries) {
            auto *doc = new CQuillmereDoc;
            if (!doc->open(folder.filePath(entry.section(QLatin1Char('\t'), 0, 0))).ok) {
                delete doc;
                continue;
            }
            doc->setPath(entry.section(QLatin1Char('\t'), 1));
            doc->setModified(true);
            addFrame(doc);
        }
    }
    // The folder is removed after either answer, so recovery is offered only once.
    folder.removeRecursively();
}

void CMainFrame::preferences()
{
    // When the settings store cannot be reached the dialog is not shown at all.
    if (!m_settings.accessible()) {
        QMessageBox::warning(this, appTitle(),
                             QStringLiteral("Unable to access system registry so preferences are automatically set to "
                                            "defaults."));
        return;
    }
    CAppPrefsDialog dialog(m_settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only values that differ are written back.
    if (dialog.showSplash() != m_settings.showSplash())
        m_settings.setShowSplash(dialog.showSplash());
    if (dialog.warnSave() != m_settings.warnSave())
        m_settings.setWarnSave(dialog.warnSave());
    if (dialog.installOffer() != m_settings.installOffer())
        m_settings.setInstallOffer(dialog.installOffer());
    // value_or(true) makes an unstored setting compare as on, and the has_value test still runs
    // change in that case; e.g. nothing stored and the dialog on calls change(true), which records
    // the choice on Done.
    if (dialog.associate() != m_settings.associate().value_or(true) || !m_settings.associate().has_value()) {
        FileAssociation association = FileAssociation::forCurrentUser();
        switch (association.change(m_settings, dialog.associate())) {
        case FileAssociation::Change::Done:
            // Only a completed change updates the stored setting; NoOtherApplication warns and
            // Failed stays silent, both leaving it as it was.
            m_settings.setAssociate(dialog.associate());
            break;
        case FileAssociation::Change::NoOtherApplication:
            QMessageBox::warning(this, appTitle(), QStringLiteral("Cannot reassociate any other Application."));
            break;
        case FileAssociation::Change::Failed:
            break;
        }
    }
    // The view font is reapplied to every open outline after an accepted dialog, whether or not a
    // font setting changed.
    const QFont font = viewFont(m_settings);
    for (CChildFrame *f : frames())
        f->view()->applyFont(font);
}

void CMainFrame::treePreferences()
{
    CQuillmereView *v = activeView();
    if (!v)
        return;
    v->endTitleEdit();
    // The dialog starts from the outline's current tree flags; they are applied only on OK.
    CTreePrefsDialog dialog(v->document()->outline().settings().flags(), this);
    if (dialog.exec() == QDialog::Accepted)
        v->applyTreeFlags(dialog.flags());
    updateCommands();
}

void CMainFrame::selectDueOn()
{
    CQuillmereView *v = activeView();
    if (!v)
        return;
    v->endTitleEdit();
    // The day chooser starts at today; the chosen QDate is converted to the handheld date form
    // before selecting.
    CChooseDateDialog dialog(QDate::currentDate(), this);
    if (dialog.exec() == QDialog::Accepted)
        v->selectDueOn(HandheldDate::fromDate(dialog.date()));
}

void CMainFrame::helpTopics()
{
    // The manual is built into the program; the browser gets a copy.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    // The help copy lives in the cache folder, created here if needed.
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/quillmere.html");
    QFile source(QStringLiteral(":/quillmere/help/quillmere.html"));
    if (source.open(QIODevice::ReadOnly)) {
        QFile out(target);
        // The copy is rewritten on each call; if the resource cannot be read, whatever copy is
        // already there is opened.
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(source.readAll());
    }
    platform::Shell::open(target);
}

void CMainFrame::about()
{
    CAboutDialog dialog(this);
    dialog.exec();
}

} // namespace quillmere
