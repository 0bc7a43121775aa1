/*
 * Runs the main window. It holds a row of database tabs, a row of section tabs, a toolbar, and a
 * splitter with the note tree and the note editor. Opening a database fills the section tabs from
 * its sections record. Switching sections saves the previous section's tree and loads the next one
 * through SectionTree, and selecting a node shows its note. m_busy is raised around programmatic
 * changes to tabs and selection, and the section-tab, selection, collapse and database-tab
 * handlers ignore events while it is non-zero. Menu commands save the shown note first, and tree
 * edits are saved at once through treeChanged.
 */
#include "leafwise/ui/frm_main.h"

#include "leafwise/store/key_generator.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/store/rtf_document.h"
#include "leafwise/ui/frm_about.h"
#include "leafwise/ui/frm_site_title.h"

#include "platform/core/special_folders.h"

#include "platform/core/program_manual.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The pictures live in this static library: they must be named to be linked.
static void initLeafwiseResources()
{
    Q_INIT_RESOURCE(leafwise);
}

namespace leafwise {

namespace {

QString stripMarker(const QString &caption)
{
    // A caption starting with the marker character loses its first two characters. Other captions
    // come back unchanged, so tab texts can be stored plain.
    return caption.startsWith(QChar(0xB6)) ? caption.mid(2) : caption;
}

QString withMarker(const QString &caption)
{
    // kMarker is added only when the marker character isn't already first, so it is never doubled.
    return caption.startsWith(QChar(0xB6)) ? caption : frmMain::kMarker + caption;
}

QString captionOfPath(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // The last four characters of the file name are dropped: "My Notes.isd" becomes "My Notes".
    return name.left(name.size() - 4);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

QIcon picture(const QString &name, const QString &theme = QString())
{
    // Every picture has a bundled SVG. When a theme name is given, the desktop theme's icon is
    // used if present, with the bundled one as fallback.
    const QIcon bundled(QStringLiteral(":/leafwise/%1.svg").arg(name));
    return theme.isEmpty() ? bundled : QIcon::fromTheme(theme, bundled);
}

const QString kRootMessage = QStringLiteral("You cannot perform this operation on the 'Root' of the tree!");

} // namespace

frmMain::frmMain(LeafwiseSettings &settings, QWidget *parent) :
    QMainWindow(parent), m_settings(settings), m_db(&settings), m_sectionTree(m_db, m_model)
{
    initLeafwiseResources();
    m_sortedIcon = picture(QStringLiteral("sorted"));
    m_unsortedIcon = picture(QStringLiteral("unsorted"));
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kWindowTitle);
    setWindowIcon(picture(QStringLiteral("leafwise")));
    // The order follows TreePicture's 1-based numbers: search hit, root, folder, selected, note.
    m_model.setPictures({picture(QStringLiteral("tree_search_hit")), picture(QStringLiteral("tree_root")),
                         picture(QStringLiteral("tree_folder")), picture(QStringLiteral("tree_selected")),
                         picture(QStringLiteral("tree_note"))});
    buildWindow();
    buildMenus();
    // The design size serves as both the minimum and the initial size. restoreGeometrySettings
    // then applies any stored geometry over it.
    setMinimumSize(designSize());
    resize(designSize());
    restoreGeometrySettings();
    // With no database open yet, the section and note menus start disabled.
    updateCommands();
}

frmMain::~frmMain()
{
    // When closeEvent already ran saveAtExit, m_exitSaved makes this call return at once.
    saveAtExit();
    // The model goes before the view: the view must not report on it then.
    ++m_busy;
    m_tree->selectionModel()->disconnect(this);
    m_tree->disconnect(this);
    m_tree->setModel(nullptr);
}

QString frmMain::firstDatabasePath()
{
    return platform::SpecialFolders::documents() + QStringLiteral("/Leafwise/My Notes.isd");
}

// ---------------------------------------------------------------- window

void frmMain::buildWindow()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto *upper = new QHBoxLayout;
    m_databaseTabs = new QTabBar(central);
    m_databaseTabs->setObjectName(QStringLiteral("DatabaseTabs"));
    m_databaseTabs->setExpanding(false);
    m_databaseTabs->setDocumentMode(true);
    m_databaseTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    upper->addWidget(m_databaseTabs, 1);
    auto *upperBar = new QToolBar(central);
    upperBar->setObjectName(QStringLiteral("UpperBar"));
    upperBar->setIconSize(QSize(20, 20));
    upperBar->addAction(picture(QStringLiteral("open_database"), QStringLiteral("document-open")),
                        QStringLiteral("Open an existing Leafwise Database"), this, [this] { openDatabase(); });
    upperBar->addAction(picture(QStringLiteral("new_database"), QStringLiteral("document-new")),
                        QStringLiteral("Create a new Leafwise Database"), this, [this] { newDatabase(); });
    upperBar->addAction(picture(QStringLiteral("exit"), QStringLiteral("application-exit")),
                        QStringLiteral("Exit from Program"), this, [this] { close(); });
    upper->addWidget(upperBar);
    auto *phrase = new QLabel(QStringLiteral("\"Your Information Organizer\" ..."), central);
    phrase->setObjectName(QStringLiteral("lblPhrase"));
    upper->addWidget(phrase);
    layout->addLayout(upper);

    m_sectionTabs = new QTabBar(central);
    m_sectionTabs->setObjectName(QStringLiteral("DBTabs"));
    m_sectionTabs->setExpanding(false);
    m_sectionTabs->setMovable(true);
    m_sectionTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_sectionTabs);

    auto *lowerBar = new QToolBar(central);
    lowerBar->setObjectName(QStringLiteral("LowerBar"));
    lowerBar->setIconSize(QSize(20, 20));
    lowerBar->addAction(picture(QStringLiteral("new_note"), QStringLiteral("document-new")),
                        QStringLiteral("Define a New Note"), this, [this] { newNote(false); });
    lowerBar->addAction(picture(QStringLiteral("delete_note"), QStringLiteral("edit-delete")),
                        QStringLiteral("Delete The Selected Note"), this, [this] { deleteNote(); });
    lowerBar->addSeparator();
    lowerBar->addAction(picture(QStringLiteral("expand")), QStringLiteral("Expand Note Tablet"), this,
                        [this] { expandBranch(); });
    lowerBar->addAction(picture(QStringLiteral("collapse")), QStringLiteral("Collapse Note Tablet"), this,
                        [this] { collapseBranch(); });
    m_sortAction = lowerBar->addAction(picture(QStringLiteral("unsorted")), QStringLiteral("Change Sort Status"), this,
                                       [this] { sortStatus(); });
    m_sortAction->setObjectName(QStringLiteral("SortStatusButton"));
    layout->addWidget(lowerBar);

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->setChildrenCollapsible(false);
    m_tree = new NoteTreeView(splitter);
    m_tree->setObjectName(QStringLiteral("URLList"));
    m_tree->setModel(&m_model);
    m_splitter = splitter;
    m_editor = new NoteEditor(splitter);
    // m_text and m_editor point to the same editor, the right pane of the splitter.
    m_text = m_editor;
    applyPaneMinimum();
    splitter->addWidget(m_tree);
    splitter->addWidget(m_text);
    // The tree and editor share extra width 2 to 3, starting at 360 and 560 pixels.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({360, 560});
    layout->addWidget(splitter, 1);
    buildEditorAndLinks(layout, lowerBar);
    setCentralWidget(central);

    connect(m_databaseTabs, &QTabBar::tabBarClicked, this, &frmMain::databaseTabClicked);
    // Tab changes made by the code run with m_busy raised and don't switch here. selectSectionTab
    // calls sectionSwitch itself instead.
    connect(m_sectionTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_busy)
            sectionSwitch(index);
    });
    // Dragging a section tab rewrites the sections record at once, so the new order is kept.
    connect(m_sectionTabs, &QTabBar::tabMoved, this, [this](int, int) { savePages(); });
    connect(m_databaseTabs, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The file menu opens at the click point with its first action active.
        m_fileMenu->exec(m_databaseTabs->mapToGlobal(at), m_fileMenu->actions().value(0));
    });
    connect(m_sectionTabs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_sectionMenu->exec(m_sectionTabs->mapToGlobal(at)); });

    // Only a current-node change by the user loads a note here. selectNode raises m_busy and loads
    // the note itself, so the note isn't loaded twice.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!m_busy)
            loadNode(m_model.nodeOf(current));
    });
    // The node's expanded flag follows the view, so the saved tree reopens the same way.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (TreeNode *node = m_model.nodeOf(index))
            node->expanded = true;
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        TreeNode *node = m_model.nodeOf(index);
        if (!node)
            return;
        node->expanded = false;
        // A collapse by the user selects the collapsed node. During collapseBranch or programmatic
        // work no node is selected.
        if (!m_collapsing && !m_busy)
            selectNode(node);
    });
    connect(m_tree, &NoteTreeView::keyCommand, this, [this](NoteTreeView::Key key) {
        TreeNode *node = currentNode();
        if (!node)
            return;
        // Delete and NewSibling refuse the root with a message, Parent moves up one level, and
        // NewChild works on any node, the root included.
        switch (key) {
        case NoteTreeView::Key::Delete:
            if (node->isRoot())
                inform(kRootMessage);
            else
                deleteNote();
            break;
        case NoteTreeView::Key::Parent:
            selectParent();
            break;
        case NoteTreeView::Key::NewSibling:
            if (node->isRoot())
                inform(kRootMessage);
            else
                newNote(true);
            break;
        case NoteTreeView::Key::NewChild:
            newNote(false);
            break;
        }
    });
    connect(m_tree, &NoteTreeView::contextMenuAt, this,
            [this](const QModelIndex &, const QPoint &at) { m_noteMenu->popup(at); });
    connect(
        m_tree, &NoteTreeView::nodeDropped, this,
        [this](const QString &source, const QModelIndex &target, int position) {
            // The source arrives as a node key. dropNode looks up both the source and the target
            // again by key.
            if (TreeNode *node = m_model.nodeOf(target))
                dropNode(source, node->key, position);
        },
        Qt::QueuedConnection); // never a modal question inside the drag's own loop
}

QAction *frmMain::addCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut,
                             const std::function<void()> &run, const QString &objectName)
{
    // Every command of these menus changes the selection, the view or the
    // data: the note shown is saved first.
    QAction *action = menu->addAction(text, this, [this, run] {
        saveIfDirty();
        run();
    });
    // The window context lets the key work while any widget of this window has focus.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (!objectName.isEmpty())
        action->setObjectName(objectName);
    return action;
}

void frmMain::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    addCommand(
        m_fileMenu, QStringLiteral("Create a &New Database"), {}, [this] { newDatabase(); },
        QStringLiteral("mnuNewDatabase"));
    addCommand(
        m_fileMenu, QStringLiteral("&Open An Existing Database"), {}, [this] { openDatabase(); },
        QStringLiteral("mnuOpenDatabase"));
    addCommand(
        m_fileMenu, QStringLiteral("C&lose The Current Databae"), {}, [this] { closeDatabase(); },
        QStringLiteral("mnuCloseDatabase"));
    m_fileMenu->addSeparator();
    addCommand(
        m_fileMenu, QStringLiteral("Close The Current Database and &Remove Its Tab"), {},
        [this] { closeDatabaseAndRemoveTab(); }, QStringLiteral("mnuRemoveDatabase"));
    m_fileMenu->addSeparator();
    addCommand(
        m_fileMenu, QStringLiteral("P&roperties"), {}, [this] { showDatabaseProperties(); },
        QStringLiteral("mnuProperties"));
    m_fileMenu->addSeparator();
    addCommand(
        m_fileMenu, QStringLiteral("E&xit"), {}, [this] { close(); }, QStringLiteral("mnuExit"));

    m_sectionMenu = menuBar()->addMenu(QStringLiteral("&Section"));
    m_sectionMenu->setObjectName(QStringLiteral("mnuSection"));
    addCommand(
        m_sectionMenu, QStringLiteral("&New Section"), {}, [this] { newSection(); }, QStringLiteral("mnuNewSection"));
    addCommand(
        m_sectionMenu, QStringLiteral("&Edit Selected Section's Title"), {}, [this] { editSectionTitle(); },
        QStringLiteral("mnuEditSection"));
    m_sectionMenu->addSeparator();
    addCommand(
        m_sectionMenu, QStringLiteral("&Delete Selected Section"), {}, [this] { deleteSection(); },
        QStringLiteral("mnuDeleteSection"));

    m_noteMenu = menuBar()->addMenu(QStringLiteral("&Note"));
    m_noteMenu->setObjectName(QStringLiteral("mnuNote"));
    QMenu *newMenu = m_noteMenu->addMenu(QStringLiteral("&New Note"));
    addCommand(
        newMenu, QStringLiteral("&Child Note"), QKeySequence(Qt::Key_F11), [this] { newNote(false); },
        QStringLiteral("mnuChildNote"));
    addCommand(
        newMenu, QStringLiteral("&Sibling Note"), QKeySequence(Qt::Key_F12), [this] { newNote(true); },
        QStringLiteral("mnuSiblingNote"));
    m_noteMenu->addSeparator();
    addCommand(
        m_noteMenu, QStringLiteral("&Edit Selected Note's Title"), QKeySequence(Qt::Key_F2),
        [this] { editNoteTitle(); }, QStringLiteral("mnuEditNoteTitle"));
    m_noteMenu->addSeparator();
    addCommand(
        m_noteMenu, QStringLiteral("&Delete Selected Note"), {}, [this] { deleteNote(); },
        QStringLiteral("mnuDeleteNote"));
    m_noteMenu->addSeparator();
    QMenu *clipMenu = m_noteMenu->addMenu(QStringLiteral("&Cut, Copy, Paste ..."));
    addCommand(
        clipMenu, QStringLiteral("&Cut Selected Note"), QKeySequence(Qt::Key_F7), [this] { cutNote(); },
        QStringLiteral("mnuCutNote"));
    addCommand(
        clipMenu, QStringLiteral("Co&py Selected Note"), QKeySequence(Qt::Key_F8), [this] { copyNote(); },
        QStringLiteral("mnuCopyNote"));
    QMenu *pasteMenu = clipMenu->addMenu(QStringLiteral("&Paste Note"));
    // Paste positions are numbered 0 inside, 1 below and 2 above. pasteAt and dropNode use these
    // numbers to choose the Place and the words of their question.
    addCommand(
        pasteMenu, QStringLiteral("Just &Above Selected Note"), QKeySequence(Qt::CTRL | Qt::Key_F9),
        [this] { pasteNote(2); }, QStringLiteral("mnuPasteAbove"));
    addCommand(
        pasteMenu, QStringLiteral("&Inside Of Selected Note"), QKeySequence(Qt::Key_F9), [this] { pasteNote(0); },
        QStringLiteral("mnuPasteInside"));
    addCommand(
        pasteMenu, QStringLiteral("Just &Below Selected Note"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
        [this] { pasteNote(1); }, QStringLiteral("mnuPasteBelow"));
    m_noteMenu->addSeparator();
    addNoteMenuLinkCommands(m_noteMenu);
    addCommand(
        m_noteMenu, QStringLiteral("Sort &Status For The Selected Note"), {}, [this] { sortStatus(); },
        QStringLiteral("mnuSortStatus"));
    addCommand(
        m_noteMenu, QStringLiteral("P&roperties Of Selected Note"), QKeySequence(Qt::Key_F4),
        [this] { showNoteProperties(); }, QStringLiteral("mnuNoteProperties"));
    buildEditorMenus();

    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(
        helpMenu, QStringLiteral("&Contents"), QKeySequence(Qt::Key_F1),
        [] {
            const QUrl page =
                platform::ProgramManual::page(QStringLiteral("leafwise"), QStringLiteral("leafwise.html"));
            // The manual page opens only when the lookup returned one. Otherwise the command does
            // nothing.
            if (!page.isEmpty())
                QDesktopServices::openUrl(page);
        },
        QStringLiteral("mnuContents"));
    addCommand(
        helpMenu, QStringLiteral("&About"), {},
        [this] {
            saveIfDirty();
            // The About buttons route their addresses through launchLink.
            frmAbout about(
                windowTitle(), windowIcon(), [this](const QString &value) { launchLink(value); }, this);
            about.exec();
        },
        QStringLiteral("mnuAbout"));
}

void frmMain::inform(const QString &text)
{
    QMessageBox::information(this, kWindowTitle, text);
}

bool frmMain::ask(const QString &text)
{
    return QMessageBox::question(this, kWindowTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes;
}

QString frmMain::chooseFile(const QString &title, const QString &folder, const QString &filter, bool forNew)
{
    // A chooser set in m_chooseFile replaces the dialog entirely.
    if (m_chooseFile)
        return m_chooseFile(title, folder, filter, forNew);
    QFileDialog dialog(this, title, folder, filter);
    // Saving accepts any name, while opening accepts only an existing file. isd is added when the
    // name has no suffix.
    dialog.setAcceptMode(forNew ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("isd"));
    // Cancelling or selecting nothing gives an empty string, which every caller treats as no
    // choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void frmMain::updateCommands()
{
    // Section commands need an open database, and note commands need a non-empty tree.
    const bool open = m_db.isOpen();
    const bool nodes = !m_model.isEmpty();
    m_sectionMenu->setEnabled(open);
    m_noteMenu->setEnabled(nodes);
    m_editor->setReadOnly(m_currentKey.isEmpty()); // text typed with no note shown would go nowhere
    TreeNode *node = currentNode();
    const bool sorted = node && node->sorted;
    // The icon is swapped only when the sorted state changed or no icon is set yet. The state is
    // kept in the action's dynamic "sorted" property.
    if (m_sortAction->property("sorted").toBool() != sorted || m_sortAction->icon().isNull()) {
        m_sortAction->setIcon(sorted ? m_sortedIcon : m_unsortedIcon);
        m_sortAction->setProperty("sorted", sorted);
    }
    // With no current node the tooltip names no state. Otherwise it tells whether the current node
    // is sorted.
    m_sortAction->setToolTip(!node        ? QStringLiteral("Change Sort Status")
                                 : sorted ? QStringLiteral("Change Sort Status ... Currently Sorted")
                                          : QStringLiteral("Change Sort Status ... Currently Unsorted"));
}

// ---------------------------------------------------------------- start and exit

void frmMain::startUp()
{
    // A first start is recognised by the missing DatabaseList entry, checked before anything
    // writes it.
    const bool firstStart = !m_settings.contains(LeafwiseSettings::kMain, QStringLiteral("DatabaseList"));
    const DatabaseList list = m_settings.databaseList();
    m_startingUp = true;
    ++m_busy;
    while (m_databaseTabs->count() > 0)
        m_databaseTabs->removeTab(0);
    for (const DatabaseTab &tab : list.tabs) {
        // Missing files and duplicate paths get no tab. databaseTabOf compares paths ignoring
        // case.
        if (!QFileInfo::exists(tab.path) || databaseTabOf(tab.path) >= 0)
            continue;
        const int index = m_databaseTabs->addTab(tab.caption.isEmpty() ? captionOfPath(tab.path) : tab.caption);
        m_databaseTabs->setTabData(index, tab.path);
    }
    --m_busy;
    // list.current is 1-based, and an out-of-range value falls back to the first tab. For example,
    // current 4 with three tabs left selects tab 1.
    int select = list.current;
    if (select < 1 || select > m_databaseTabs->count())
        select = 1;
    // With no tabs, the sample database opens if it exists. Otherwise, only on a first start, a
    // new database is opened in the documents folder. Neither case on a later start leaves nothing
    // open.
    if (m_databaseTabs->count() == 0) {
        if (QFileInfo::exists(NoteDatabase::samplePath())) {
            openDesiredDB(NoteDatabase::samplePath());
        } else if (firstStart) {
            // A new user gets a database with a first section to write in.
            QDir().mkpath(QFileInfo(firstDatabasePath()).absolutePath());
            openDesiredDB(firstDatabasePath());
        }
    } else {
        openDesiredDB(m_databaseTabs->tabData(select - 1).toString());
    }
    if (!m_db.isOpen()) {
        showNoDatabases();
        // A zero-delay timer shows the message once the event loop runs, after startup has
        // returned.
        QTimer::singleShot(0, this, [this] {
            inform(QStringLiteral("We could not open any startup database ... ") +
                   QStringLiteral("Please use the File/Open facility to locate your desired database."));
        });
    }
    // Rewriting the list drops the skipped tabs from the settings too.
    writeDatabaseList();
    m_startingUp = false;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    saveAtExit();
    event->accept();
}

void frmMain::saveAtExit()
{
    // Both closeEvent and the destructor call this; m_exitSaved makes only the first call do the
    // work.
    if (m_exitSaved)
        return;
    // Order matters here. The shown note is saved before the tree, the tree and section number
    // before the flush, and the database closes last. The tab list is written even when no
    // database is open.
    saveIfDirty();
    m_exitSaved = true;
    storeGeometry();
    if (m_db.isOpen()) {
        if (!m_model.isEmpty())
            saveCurrentTree();
        writeWhichSection();
        m_db.flush();
        m_settings.setLastOpenedDatabase(m_db.path());
        m_db.close();
    }
    writeDatabaseList();
}

void frmMain::writeDatabaseList()
{
    DatabaseList list;
    list.current = 1;
    for (int i = 0; i < m_databaseTabs->count(); ++i) {
        const QString path = m_databaseTabs->tabData(i).toString();
        // Tabs without a path, such as the placeholder, are skipped.
        if (path.isEmpty())
            continue;
        list.tabs.append({path, stripMarker(m_databaseTabs->tabText(i))});
        // list.current counts only the kept tabs, 1-based. For example, tabs a, placeholder, b
        // with b current give 2.
        if (i == m_databaseTabs->currentIndex())
            list.current = int(list.tabs.size());
    }
    m_settings.setDatabaseList(list);
}

// ---------------------------------------------------------------- databases

int frmMain::databaseTabOf(const QString &path) const
{
    for (int i = 0; i < m_databaseTabs->count(); ++i) {
        // toUpper on both sides makes "C:/x.isd" and "c:/X.ISD" the same tab.
        if (m_databaseTabs->tabData(i).toString().toUpper() == path.toUpper())
            return i;
    }
    return -1;
}

void frmMain::markCurrentTab(QTabBar *bar, int index)
{
    for (int i = 0; i < bar->count(); ++i) {
        const QString plain = stripMarker(bar->tabText(i));
        // Every tab loses its marker, and only the tab at index gets kMarker back.
        bar->setTabText(i, i == index ? kMarker + plain : plain);
    }
}

void frmMain::showNoDatabases()
{
    ++m_busy;
    while (m_databaseTabs->count() > 0)
        m_databaseTabs->removeTab(0);
    // Both bars end with one placeholder tab whose data is an empty path or key. Other methods
    // recognise placeholders by that empty data.
    m_databaseTabs->setTabData(m_databaseTabs->addTab(kNoDatabases), QString());
    while (m_sectionTabs->count() > 0)
        m_sectionTabs->removeTab(0);
    m_sectionTabs->setTabData(m_sectionTabs->addTab(kNoDatabases), QString());
    --m_busy;
    m_model.clear();
    m_editor->clearBody();
    m_sectionKey.clear();
    m_currentKey.clear();
    setWindowTitle(kWindowTitle);
    updateCommands();
}

bool frmMain::openDesiredDB(const QString &path)
{
    const StoreResult result = m_db.openDatabaseFiles(path);
    // When the open fails, the user is told and the tabs, tree and title stay as they were.
    if (result != StoreResult::Ok || !m_db.isOpen()) {
        inform(QStringLiteral("The database \"%1\" could not be opened ... %2").arg(path, m_db.openError()));
        return false;
    }
    const QString caption = captionOfPath(m_db.path());
    ++m_busy;
    int index = databaseTabOf(m_db.path());
    if (index < 0) {
        // A lone placeholder tab is reused for the database instead of adding a second tab.
        if (m_databaseTabs->count() == 1 && m_databaseTabs->tabData(0).toString().isEmpty()) {
            index = 0; // the "No Databases Found" tab gives way
            m_databaseTabs->setTabText(0, caption);
        } else {
            index = m_databaseTabs->addTab(caption);
        }
        m_databaseTabs->setTabData(index, m_db.path());
    }
    // Walking from the end keeps the tabs still to be checked in place. A removal before index
    // moves index down by one: a placeholder at 0 with the new tab at 2 leaves the new tab at 1.
    for (int i = m_databaseTabs->count() - 1; i >= 0; --i) {
        if (stripMarker(m_databaseTabs->tabText(i)) == kNoDatabases && i != index) {
            m_databaseTabs->removeTab(i);
            if (i < index)
                --index;
        }
    }
    m_databaseTabs->setCurrentIndex(index);
    markCurrentTab(m_databaseTabs, index);
    --m_busy;

    getScreenReady();
    m_sectionKey.clear();
    int which = 0;
    NoteRecord record;
    // The stored section number is 1-based. A zero or out-of-range number selects the first tab.
    if (m_db.store()->get(RecordKeys::kWhichSection, record) == StoreResult::Ok)
        which = decodeWhichSection(record.title);
    selectSectionTab(which > 0 && which <= m_sectionTabs->count() ? which - 1 : 0);
    // If the chosen section still left an empty tree, the first section is selected instead.
    if (m_model.isEmpty() && m_sectionTabs->count() > 0)
        selectSectionTab(0);
    setWindowTitle(kWindowTitle + QStringLiteral(" - ") + caption);
    writeDatabaseList();
    updateCommands();
    return true;
}

void frmMain::getScreenReady()
{
    m_model.clear();
    m_editor->clearBody();
    m_currentKey.clear();
    getSections();
    updateCommands();
}

void frmMain::getSections()
{
    ++m_busy;
    while (m_sectionTabs->count() > 0)
        m_sectionTabs->removeTab(0);
    NoteRecord record;
    const bool found = m_db.store()->get(RecordKeys::kSections, record) == StoreResult::Ok;
    // A missing or unreadable sections record counts as no sections.
    const QList<SectionEntry> sections = found ? decodeSectionList(record.body).sections : QList<SectionEntry> {};
    for (const SectionEntry &section : sections)
        m_sectionTabs->setTabData(m_sectionTabs->addTab(section.title), section.key);
    --m_busy;
    if (!sections.isEmpty())
        return;
    // A database without sections gets its first one, and keeps it: the
    // list is written now, so the section's notes are found again.
    const QString key = m_db.newSectionKey();
    const QString caption = QStringLiteral("Section 1");
    ++m_busy;
    m_sectionTabs->setTabData(m_sectionTabs->addTab(kMarker + caption), key);
    --m_busy;
    // The new root's caption carries the marker, like its tab. savePages below strips it for the
    // stored list.
    m_sectionTree.addRoot(key, kMarker + caption);
    m_editor->clearBody();
    savePages();
}

void frmMain::savePages()
{
    if (!m_db.isOpen())
        return;
    QList<SectionEntry> sections;
    // Only tabs with a key are written, in the bar's current order and with captions stripped of
    // the marker.
    for (int i = 0; i < m_sectionTabs->count(); ++i) {
        const QString key = m_sectionTabs->tabData(i).toString();
        if (!key.isEmpty())
            sections.append({key, stripMarker(m_sectionTabs->tabText(i))});
    }
    QString error;
    const std::optional<QString> body = encodeSectionList(sections, &error);
    // When encoding fails, the reason is shown and the stored list stays as it was.
    if (!body) {
        inform(error);
        return;
    }
    NoteRecord record;
    record.kindTag = RecordKeys::kKindSections;
    record.body = *body;
    m_db.put(RecordKeys::kSections, record);
}

void frmMain::writeWhichSection()
{
    if (!m_db.isOpen() || m_sectionTabs->currentIndex() < 0)
        return;
    NoteRecord record;
    record.kindTag = RecordKeys::kKindWhichSection;
    // The current tab position is stored 1-based. openDesiredDB reads it back when the database
    // opens again.
    record.title = encodeWhichSection(m_sectionTabs->currentIndex() + 1);
    m_db.put(RecordKeys::kWhichSection, record);
}

void frmMain::storeDatabaseState()
{
    if (!m_db.isOpen())
        return;
    // The shown note, the section list, the tree and the section number are written before the
    // flush.
    saveIfDirty();
    savePages();
    saveCurrentTree();
    writeWhichSection();
    m_db.flush();
}

void frmMain::closeOpenDatabase()
{
    storeDatabaseState();
    // The database is remembered in the settings before it closes. Its tabs stay for the caller to
    // adjust.
    m_settings.setLastOpenedDatabase(m_db.path());
    m_db.close();
    m_model.clear();
    m_editor->clearBody();
    m_sectionKey.clear();
    m_currentKey.clear();
}

void frmMain::newDatabase()
{
    const QString path = chooseFile(QStringLiteral("Specify a name for your new Leafwise Database."),
                                    platform::SpecialFolders::programFolder() + QStringLiteral("/Databases"),
                                    QStringLiteral("Leafwise Files (*.ISD *.isd)"), true);
    if (path.isEmpty())
        return;
    QString file = path;
    // The extension is added unless the name already has it in any letter case: "Work" becomes
    // "Work.isd", while "Work.ISD" stays.
    if (QFileInfo(file).suffix().compare(QStringLiteral("isd"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".isd");
    // The open database is stored and closed before the new one is opened.
    if (m_db.isOpen())
        closeOpenDatabase();
    openDesiredDB(file);
}

void frmMain::openDatabase()
{
    QString folder = m_settings.openFolder();
    if (folder.isEmpty())
        folder = platform::SpecialFolders::programFolder() + QStringLiteral("/Databases");
    const QString path = chooseFile(QStringLiteral("Select an existing file."), folder,
                                    QStringLiteral("Leafwise Database Files (*.ISD *.isd)"), false);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (m_db.isOpen())
        closeOpenDatabase();
    // The folder is remembered only after a successful open.
    if (openDesiredDB(path))
        m_settings.setOpenFolder(folderOf(path));
}

void frmMain::databaseTabClicked(int index)
{
    // Clicks are ignored while busy, on placeholder tabs, and on the tab of the database already
    // open.
    if (m_busy || index < 0)
        return;
    const QString path = m_databaseTabs->tabData(index).toString();
    if (path.isEmpty() || stripMarker(m_databaseTabs->tabText(index)) == kNoDatabases)
        return;
    if (m_db.isOpen() && m_db.path().toUpper() == path.toUpper())
        return;
    if (m_db.isOpen())
        closeOpenDatabase();
    if (openDesiredDB(path))
        m_settings.setOpenFolder(folderOf(path));
}

void frmMain::closeDatabase()
{
    if (!m_db.isOpen())
        return;
    closeOpenDatabase();
    ++m_busy;
    // The section tabs shrink to one tab with the closed text and an empty key. sectionSwitch and
    // editSectionTitle treat that tab as no section.
    while (m_sectionTabs->count() > 1)
        m_sectionTabs->removeTab(1);
    if (m_sectionTabs->count() == 0)
        m_sectionTabs->addTab(QString());
    m_sectionTabs->setTabText(0, kDatabaseClosed);
    m_sectionTabs->setTabData(0, QString());
    --m_busy;
    setWindowTitle(kWindowTitle);
    updateCommands();
}

void frmMain::closeDatabaseAndRemoveTab()
{
    // index is read before closeDatabase, which leaves the database tabs as they are.
    const int index = m_databaseTabs->currentIndex();
    if (index < 0 || stripMarker(m_databaseTabs->tabText(index)) == kNoDatabases)
        return;
    closeDatabase();
    // When the closed tab was the last, the placeholder is shown. Otherwise the tab goes and the
    // first remaining database opens.
    if (m_databaseTabs->count() <= 1) {
        showNoDatabases();
    } else {
        ++m_busy;
        m_databaseTabs->removeTab(index);
        --m_busy;
        openDesiredDB(m_databaseTabs->tabData(0).toString());
    }
    writeDatabaseList();
}

void frmMain::showDatabaseProperties()
{
    if (!m_db.isOpen() || m_model.isEmpty())
        return;
    inform(databasePropertiesText(QDir::toNativeSeparators(m_db.path())));
}

// ---------------------------------------------------------------- sections

QString frmMain::sectionCaption(int index) const
{
    return stripMarker(m_sectionTabs->tabText(index));
}

void frmMain::selectSectionTab(int index)
{
    if (index < 0 || index >= m_sectionTabs->count())
        return;
    ++m_busy;
    m_sectionTabs->setCurrentIndex(index);
    --m_busy;
    sectionSwitch(index);
}

bool frmMain::saveCurrentTree()
{
    // Nothing is written with no section, an empty tree or no database.
    if (m_sectionKey.isEmpty() || m_model.isEmpty() || !m_db.isOpen())
        return false;
    TreeNode *node = currentNode();
    QString error;
    // The current node's key is saved as the section's selected node. A failure is shown to the
    // user and returns false.
    if (!m_sectionTree.saveSectionTree(m_sectionKey, node ? node->key : QString(), &error)) {
        inform(QStringLiteral("The tree of this section could not be saved ... ") + error);
        return false;
    }
    return true;
}

void frmMain::sectionSwitch(int index)
{
    if (index < 0 || !m_db.isOpen())
        return;
    const QString caption = sectionCaption(index);
    const QString key = m_sectionTabs->tabData(index).toString();
    if (caption == kNoDatabases || caption == kDatabaseClosed || key.isEmpty())
        return;
    // The shown note is saved, and so is the previous section's tree when the section changes,
    // before m_sectionKey moves on.
    saveIfDirty();
    if (!m_sectionKey.isEmpty() && m_sectionKey != key)
        saveCurrentTree();
    // Reselecting the section already shown with a tree keeps the model as is.
    const bool sameSection = m_sectionKey == key && !m_model.isEmpty();
    m_sectionKey = key;
    SectionTree::Loaded loaded;
    ++m_busy;
    if (!sameSection) {
        loaded = m_sectionTree.getTree(key, kMarker + caption);
        // getTree leaves the model untouched when there is neither a tree record nor legacy
        // categories.
        if (!loaded.found && !loaded.legacy) {
            // A section without a tree record starts from its own root,
            // never from the tree of the section shown before.
            const TreeNode *root = m_model.root();
            // The root's record key equals the section key, so a model still holding this
            // section's root is kept.
            if (!root || RecordKeys::recordKeyOfNode(root->key) != key)
                m_sectionTree.addRoot(key, kMarker + caption);
        }
    }
    --m_busy;
    // The error box appears after m_busy drops, over whatever part of the tree was loaded.
    if (!loaded.error.isEmpty())
        QMessageBox::critical(this, kTreeBlobErrorCaption, treeBlobErrorMessage(loaded.error));
    markCurrentTab(m_sectionTabs, index);
    applyExpansion();
    TreeNode *select = m_model.root();
    if (select) {
        select->expanded = true;
        m_tree->expand(m_model.indexOf(select));
    }
    // The node saved as selected takes precedence over the root. An empty or unknown key leaves
    // the root selected.
    if (TreeNode *named = m_model.find(loaded.selectedKey))
        select = named;
    m_currentKey.clear();
    selectNode(select);
    m_tree->setFocus(); // the tree's keys work straight away
    updateCommands();
    emit sectionShown();
}

void frmMain::newSection()
{
    // A new section needs an open database and a tree. The current tree is saved before the title
    // is asked.
    if (!m_db.isOpen() || m_model.isEmpty())
        return;
    saveCurrentTree();
    bool ok = false;
    const QString title = frmSiteTitle::ask(this, QStringLiteral("Section Title"), QString(), &ok, 30);
    if (!ok)
        return;
    QString error;
    const QString key = m_db.newSectionKey(&error);
    if (key.isEmpty()) {
        inform(QStringLiteral("A new section could not be made ... ") + error);
        return;
    }
    ++m_busy;
    const int index = m_sectionTabs->addTab(title);
    m_sectionTabs->setTabData(index, key);
    --m_busy;
    // Selecting the new tab makes its root through sectionSwitch. The sections record and the new
    // tree are saved afterwards.
    selectSectionTab(index);
    savePages();
    saveCurrentTree();
}

void frmMain::editSectionTitle()
{
    const int index = m_sectionTabs->currentIndex();
    if (!m_db.isOpen() || index < 0 || m_sectionTabs->tabData(index).toString().isEmpty())
        return;
    bool ok = false;
    const QString title = frmSiteTitle::ask(this, QStringLiteral("Edit Section Title"), sectionCaption(index), &ok, 30);
    if (!ok)
        return;
    // The tab and the root get the same new title with the marker.
    m_sectionTabs->setTabText(index, kMarker + title);
    if (TreeNode *root = m_model.root())
        m_model.setText(root, kMarker + title);
    savePages();
    saveCurrentTree();
}

void frmMain::deleteSection()
{
    const int index = m_sectionTabs->currentIndex();
    if (!m_db.isOpen() || index < 0)
        return;
    // A section can be removed only when its tree holds just the root and another section remains.
    if (m_model.nodeCount() >= 2) {
        inform(QStringLiteral("Sorry, there are still notes stored for this Section ... ") +
               QStringLiteral("They must be deleted before the Section can be removed."));
        return;
    }
    if (m_sectionTabs->count() == 1) {
        inform(QStringLiteral("Sorry, there is only one Section left ... ") +
               QStringLiteral("You cannot remove all Sections."));
        return;
    }
    if (!ask(QStringLiteral("Delete '") + sectionCaption(index) + QStringLiteral("' ... Are You Sure?")))
        return;
    saveCurrentTree();
    ++m_busy;
    m_sectionTabs->removeTab(index);
    --m_busy;
    // Clearing the key and the model stops sectionSwitch from saving the removed section's tree
    // and forces it to load the next one.
    m_sectionKey.clear();
    m_model.clear();
    savePages();
    // After removeTab, the bar's current index points at the tab that became current.
    selectSectionTab(m_sectionTabs->currentIndex());
}

// ---------------------------------------------------------------- the tree

TreeNode *frmMain::currentNode() const
{
    return m_model.nodeOf(m_tree->currentIndex());
}

void frmMain::applyExpansion()
{
    ++m_busy;
    for (TreeNode *node : m_model.branchNodes(m_model.root())) {
        // Only nodes that are flagged expanded and have children are opened, with m_busy raised.
        if (node->expanded && !node->children.empty())
            m_tree->expand(m_model.indexOf(node));
    }
    --m_busy;
}

void frmMain::selectNode(TreeNode *node)
{
    if (!node)
        return;
    const QModelIndex index = m_model.indexOf(node);
    // The view changes with m_busy raised, so the currentChanged handler stays silent and the note
    // is loaded once, below.
    ++m_busy;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    --m_busy;
    loadNode(node);
}

void frmMain::loadNode(TreeNode *node)
{
    // Any edits to the previous note are saved before m_currentKey changes. With no node, the
    // editor shows no note.
    saveIfDirty();
    if (!node) {
        m_currentKey.clear();
        showNote(false);
        updateCommands();
        return;
    }
    m_currentKey = node->key;
    // The record is fetched fresh, and showNote learns whether it was found.
    m_db.clearRecordInMemory();
    showNote(m_db.get(RecordKeys::recordKeyOfNode(node->key)) == NoteDatabase::kFound);
    updateCommands();
}

void frmMain::treeChanged()
{
    // Written at once, so a change never waits for the section to be left.
    saveCurrentTree();
    updateCommands();
}

bool frmMain::refuseRoot(TreeNode *node)
{
    // Returns true after the root message both for the root and for a null node.
    if (node && !node->isRoot())
        return false;
    inform(kRootMessage);
    return true;
}

void frmMain::newNote(bool sibling)
{
    TreeNode *node = currentNode();
    if (!node || m_model.isEmpty())
        return;
    // The root accepts only child notes, since it has no parent to hold a sibling.
    if (sibling && node->isRoot()) {
        inform(QStringLiteral("You can only add 'Child Notes' to the Root of the Tree!"));
        return;
    }
    bool ok = false;
    const QString title = frmSiteTitle::ask(
        this, sibling ? QStringLiteral("New Sibling Note") : QStringLiteral("New Child Note"), QString(), &ok);
    if (!ok)
        return;
    QString error;
    TreeNode *added = m_sectionTree.newNote(node, sibling, title, m_sectionKey, &error);
    if (!added) {
        inform(QStringLiteral("The note could not be stored ... ") + error);
        return;
    }
    // Expanding the parent in the view matches the expanded flag that SectionTree set on it.
    m_tree->expand(m_model.indexOf(added->parent));
    selectNode(added);
    treeChanged();
}

void frmMain::editNoteTitle()
{
    TreeNode *node = currentNode();
    if (!node)
        return;
    bool ok = false;
    QString title = frmSiteTitle::ask(this, QStringLiteral("Edit Note Title"), node->text, &ok);
    if (!ok)
        return;
    // The root's title keeps its marker prefix.
    if (node->isRoot())
        title = withMarker(title);
    QString error;
    // When the store fails, the node's text stays unchanged, but the tree is still saved.
    if (!m_sectionTree.rename(node, title, &error))
        inform(QStringLiteral("The title could not be stored ... ") + error);
    selectNode(node);
    treeChanged();
}

void frmMain::deleteNote()
{
    TreeNode *node = currentNode();
    if (!node)
        return;
    if (node->isRoot()) {
        inform(QStringLiteral("You cannot delete the Root of the Tree!"));
        return;
    }
    deleteNode(node, true);
    treeChanged();
}

void frmMain::deleteNode(TreeNode *node, bool confirm)
{
    saveIfDirty();
    // There are two questions: the optional confirmation, then, for a node with children, whether
    // to delete the whole tablet. Answering No to either changes nothing.
    if (confirm && !ask(QStringLiteral("Delete '") + node->text + QStringLiteral("' ... Are You Sure?"))) {
        m_tree->setFocus();
        return;
    }
    if (!node->children.empty() &&
        !ask(QStringLiteral("This Note Tablet has Notes stored within it ... ") +
             QStringLiteral("Do you want to delete the entire Note Tablet?")))
        return;
    // The parent is taken before deleteBranch frees the node, and it is selected afterwards.
    TreeNode *parent = node->parent;
    ++m_busy;
    m_sectionTree.deleteBranch(node);
    --m_busy;
    selectNode(parent);
}

void frmMain::sortStatus()
{
    TreeNode *node = currentNode();
    if (!node)
        return;
    if (!ask(node->text + QStringLiteral(" ... ") +
             (node->sorted ? QStringLiteral("Currently Sorted") : QStringLiteral("Currently UnSorted")) +
             QStringLiteral(" ...  Change the Status?")))
        return;
    // The branch question is asked only when there are children. A node without children changes
    // only itself.
    const bool sorted = !node->sorted;
    bool whole = false;
    if (!node->children.empty())
        whole = ask(QStringLiteral("There are notes below this note ... should we change there status accordingly?"));
    m_sectionTree.setSortStatus(node, sorted, whole);
    selectNode(node);
    treeChanged();
}

void frmMain::expandBranch()
{
    TreeNode *node = currentNode();
    if (!node)
        return;
    for (TreeNode *each : m_model.branchNodes(node)) {
        if (!each->children.empty())
            m_tree->expand(m_model.indexOf(each));
    }
}

void frmMain::collapseBranch()
{
    TreeNode *node = currentNode();
    if (!node)
        return;
    // m_collapsing stops the collapsed handler from selecting each node. The list is walked from
    // its end to its start.
    m_collapsing = true;
    const QList<TreeNode *> nodes = m_model.branchNodes(node);
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
        m_tree->collapse(m_model.indexOf(*it));
    m_collapsing = false;
    // A collapsed root is reopened one level and selected, so its top-level notes stay in view.
    if (node->isRoot()) {
        m_tree->expand(m_model.indexOf(node));
        selectNode(node);
    }
}

void frmMain::selectParent()
{
    TreeNode *node = currentNode();
    if (node && node->parent)
        selectNode(node->parent);
}

bool frmMain::copyBranchOf(TreeNode *node)
{
    saveIfDirty();
    QString error;
    const QString path = branchFileName(&error);
    if (path.isEmpty() || !m_sectionTree.copyBranch(node, path, &error)) {
        inform(QStringLiteral("Node not selected!") + (error.isEmpty() ? QString() : QStringLiteral(" ... ") + error));
        return false;
    }
    // The branch file is remembered with its source section. Fresh keys start off false.
    m_branch.remember({path, m_sectionKey, false});
    return true;
}

void frmMain::copyNote()
{
    TreeNode *node = currentNode();
    if (!node || refuseRoot(node))
        return;
    copyBranchOf(node);
}

void frmMain::cutNote()
{
    TreeNode *node = currentNode();
    if (!node || refuseRoot(node))
        return;
    const QString kind = node->children.empty() ? QStringLiteral("Note") : QStringLiteral("Note Tablet");
    if (!ask(QStringLiteral("Cut '") + node->text + QStringLiteral("' ... Are You Sure? ... If this ") + kind +
             QStringLiteral(" contains other ") + QStringLiteral("Notes") + QStringLiteral(" they will also be cut!")))
        return;
    if (!copyBranchOf(node))
        return;
    // The branch counts as cut only if nodes really went. If the user declined, the clipboard
    // keeps plain copy behaviour.
    const qsizetype before = m_model.nodeCount();
    deleteNode(node, true);
    if (m_model.nodeCount() < before)
        m_branch.setNewKeys(true);
    treeChanged();
}

void frmMain::pasteNote(int position)
{
    pasteAt(currentNode(), position, true);
}

void frmMain::pasteAt(TreeNode *target, int position, bool askFirst)
{
    if (!target)
        return;
    const BranchClipboard::State branch = m_branch.current();
    if (branch.branchPath.isEmpty() || !QFileInfo::exists(branch.branchPath)) {
        inform(QStringLiteral("You must first cut/copy either a Note or Note Tablet."));
        return;
    }
    // Positions 1 and 2 are refused on the root, which has no siblings.
    if (position != 0 && target->isRoot()) {
        inform(kRootMessage);
        return;
    }
    static const QStringList words {QStringLiteral("Inside Of"), QStringLiteral("Just Below"),
                                    QStringLiteral("Just Above")};
    if (askFirst &&
        !ask(QStringLiteral("You are about to Paste your ") + QStringLiteral("Note(s)") + QStringLiteral(" ... ") +
             words.value(position) + QStringLiteral(" ... '") + target->text + QStringLiteral("' ... Continue?")))
        return;
    if (position != 0 && target->parent && target->parent->sorted)
        inform(QStringLiteral("You are pasting within a 'Sorted Note Tablet'; ") +
               QStringLiteral("thus this Note will be placed accordingly."));
    // Fresh keys are used when the clipboard asks for them or when the branch came from another
    // section than the one shown.
    const bool newKeys = branch.newKeys || branch.sectionKey != m_sectionKey;
    const NoteTreeModel::Place place = position == 1 ? NoteTreeModel::Place::After
        : position == 2                              ? NoteTreeModel::Place::Before
                                                     : NoteTreeModel::Place::Child;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_busy;
    const SectionTree::Pasted pasted = m_sectionTree.pasteBranch(branch.branchPath, target, place, newKeys);
    --m_busy;
    QApplication::restoreOverrideCursor();
    // The request lasts one paste. A later paste of the same file switches to fresh keys by itself
    // once it meets a key already on the tree.
    if (branch.newKeys)
        m_branch.setNewKeys(false);
    // The tree is saved even after a failed paste, so the nodes that were added are kept on
    // record.
    saveCurrentTree();
    if (!pasted.error.isEmpty())
        inform(QStringLiteral("Error Loading ") + QFileInfo(branch.branchPath).fileName() + QStringLiteral(" ... ") +
               pasted.error);
    if (pasted.first) {
        // The stored expansion is applied first. Then the parent and the first pasted node are
        // opened in the view before that node is selected.
        applyExpansion();
        m_tree->expand(m_model.indexOf(pasted.first->parent));
        m_tree->expand(m_model.indexOf(pasted.first));
        selectNode(pasted.first);
    }
    updateCommands();
}

void frmMain::dropNode(const QString &sourceKey, const QString &targetKey, int position)
{
    TreeNode *source = m_model.find(sourceKey);
    TreeNode *target = m_model.find(targetKey);
    // An unknown key or a drop onto itself does nothing.
    if (!source || !target || source == target)
        return;
    if (position != 0 && (source->isRoot() || target->isRoot())) {
        inform(kRootMessage);
        return;
    }
    // A root source or a target inside the source would move a branch into itself.
    if (source->isRoot() || NoteTreeModel::isWithin(target, source)) {
        inform(QStringLiteral("You cannot move an ") + source->text + QStringLiteral(" to within itself!"));
        return;
    }
    static const QStringList words {QStringLiteral("Inside Of"), QStringLiteral("Just Below"),
                                    QStringLiteral("Just Above")};
    if (!ask(QStringLiteral("You are about to Move '") + source->text + QStringLiteral("' ... ") +
             words.value(position) + QStringLiteral(" ... '") + target->text + QStringLiteral("' ... Continue?")))
        return;
    // The move works by copy and paste. The branch goes to the branch file, its nodes leave the
    // tree, and pasteAt puts them back without asking.
    if (!copyBranchOf(source))
        return;
    const QString targetName = target->text;
    ++m_busy;
    // Keys are kept on the paste: copyBranchOf resets fresh keys, and the removed nodes free their
    // node keys.
    m_model.remove(source); // its records stay: the paste below reuses them
    --m_busy;
    // The target is looked up again by key after the removal. If it can't be found, the branch
    // goes inside the root.
    TreeNode *at = m_model.find(targetKey);
    if (!at) {
        inform(QStringLiteral("Target ") + targetName +
               QStringLiteral(" is no longer on the Tree ... Pasting to the Root."));
        at = m_model.root();
        position = 0;
    }
    pasteAt(at, position, false);
}

} // namespace leafwise
