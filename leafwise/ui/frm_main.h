#pragma once

#include "leafwise/editor/note_editor.h"
#include "leafwise/links/frm_link.h"
#include "leafwise/links/link_launcher.h"
#include "leafwise/links/link_value.h"
#include "leafwise/store/leafwise_settings.h"
#include "leafwise/store/note_database.h"
#include "leafwise/tree/branch_clipboard.h"
#include "leafwise/tree/note_tree_model.h"
#include "leafwise/tree/section_tree.h"
#include "leafwise/ui/note_tree_view.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSplitter;
class QTabBar;
class QTextEdit;
class QToolBar;
class QVBoxLayout;

namespace leafwise {

// The main window: the database tabs of the databases the user keeps, the
// section tabs of the open database, the current section's note tree and
// the selected note's text. It decides what is open, writes each section's
// tree back when the section is left (and after each change of it), and
// runs the tree's editing commands with their questions and messages.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    static inline const QString kWindowTitle = QStringLiteral("Leafwise v1.0");
    static inline const QString kNoDatabases = QStringLiteral("No Databases Found");
    static inline const QString kDatabaseClosed = QStringLiteral("Database Closed");
    // Put in front of the current tab's caption and the root's title.
    static inline const QString kMarker = QStringLiteral("\u00B6 ");

    // Asks for a database file: title, start folder, filter, whether for a
    // new file. Empty when cancelled.
    using FileChooser =
        std::function<QString(const QString &title, const QString &folder, const QString &filter, bool forNew)>;

    explicit frmMain(LeafwiseSettings &settings, QWidget *parent = nullptr);
    ~frmMain() override;

    // Opens the databases of "DatabaseList" (or, at the very first start,
    // a new one in the documents folder) and the last section.
    void startUp();
    // Where the first start puts the new user's database.
    static QString firstDatabasePath();

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Database and section commands.
    bool openDesiredDB(const QString &path);
    void newDatabase();
    void openDatabase();
    void closeDatabase();
    void closeDatabaseAndRemoveTab();
    void newSection();
    void editSectionTitle();
    void deleteSection();
    void showDatabaseProperties();

    // Note tree commands.
    void newNote(bool sibling);
    void editNoteTitle();
    void deleteNote();
    void cutNote();
    void copyNote();
    void pasteNote(int position); // 0 inside, 1 just below, 2 just above
    void sortStatus();
    void expandBranch();
    void collapseBranch();
    void selectParent();
    void dropNode(const QString &sourceKey, const QString &targetKey, int position);

    // Writes everything that lives only in the window (the tree of the
    // current section, the selected section, the database list) as the
    // program does when it ends.
    void saveAtExit();

    NoteDatabase &database() { return m_db; }
    NoteTreeModel &treeModel() { return m_model; }
    NoteTreeView *tree() const { return m_tree; }
    QTabBar *databaseTabs() const { return m_databaseTabs; }
    QTabBar *sectionTabs() const { return m_sectionTabs; }
    QTextEdit *noteText() const { return m_text; }

    // The note editor and the links of the note (frm_main_editor.cpp).
    NoteEditor *editor() const { return m_editor; }
    class LinkPanel *linkPanel() const { return m_linkPanel; }
    class RunOpenBar *runOpenBar() const { return m_runOpen; }
    QAction *indexValueButton() const { return m_indexAction; }
    QAction *dueDateButton() const { return m_dueAction; }
    // Writes the note shown when it changed since it was loaded or saved.
    void saveIfDirty();
    void saveRecord();
    void eliminateChanges();
    void setIndexValue();
    void setDueDate();
    void showNoteProperties();
    QString notePropertiesMessage();
    void chooseSelectionColor();
    void chooseSelectionFont();
    void chooseDefaultFont();
    void addLink(bool selectionAsDescription = false);
    void editLink();
    void deleteLink();
    void copyLink();
    void pasteLink();
    void activateLink();
    void launchLink(const QString &value);
    void runOpen(const QString &text);
    void openSelectedText();
    void toggleLinksPanel();
    void toggleTreePanel();
    // The one mail folder browser, made when a link dialog first needs it.
    class frmOutlookFolders *mailFolders();
    void setLinkFilesChooser(frmLink::FilesChooser chooser) { m_linkFiles = std::move(chooser); }
    TreeNode *currentNode() const;
    QString sectionKey() const { return m_sectionKey; }
    void selectNode(TreeNode *node);

signals:
    // A section's tree has been shown (after every section switch).
    void sectionShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    QAction *addCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut,
                        const std::function<void()> &run, const QString &objectName = QString());
    void buildWindow();
    void buildEditorAndLinks(QVBoxLayout *layout, QToolBar *lowerBar);
    void buildEditorMenus();
    void addNoteMenuLinkCommands(QMenu *noteMenu);
    void showNote(bool found);
    void showNoteState();
    void showLinks(bool visible);
    void storeGeometry();
    void storeFrame();
    // The window's size as designed, within the screen it opens on; it is
    // never made smaller.
    QSize designSize() const;
    // Neither tree nor editor gets narrower than 200 twips on this screen.
    void applyPaneMinimum();
    void restoreGeometrySettings();
    void addLinksAndSave(const QList<LinkEntry> &links, bool reload, int picture = -1);
    TreeNode *loadedNode() const;

    void inform(const QString &text);
    bool ask(const QString &text);

    // Databases.
    void getScreenReady();
    void getSections();
    void savePages();
    void storeDatabaseState();
    void closeOpenDatabase();
    void databaseTabClicked(int index);
    int databaseTabOf(const QString &path) const;
    void markCurrentTab(QTabBar *bar, int index);
    void writeDatabaseList();
    void showNoDatabases();
    QString chooseFile(const QString &title, const QString &folder, const QString &filter, bool forNew);

    // Sections.
    void sectionSwitch(int index);
    void selectSectionTab(int index);
    bool saveCurrentTree();
    void writeWhichSection();
    QString sectionCaption(int index) const;

    // The tree.
    void applyExpansion();
    void loadNode(TreeNode *node);
    void treeChanged();
    void updateCommands();
    bool refuseRoot(TreeNode *node);
    bool copyBranchOf(TreeNode *node);
    void pasteAt(TreeNode *target, int position, bool ask);
    void deleteNode(TreeNode *node, bool confirm);

    LeafwiseSettings &m_settings;
    NoteDatabase m_db;
    NoteTreeModel m_model;
    SectionTree m_sectionTree;
    BranchClipboard m_branch;
    FileChooser m_chooseFile;

    QTabBar *m_databaseTabs = nullptr;
    QTabBar *m_sectionTabs = nullptr;
    NoteTreeView *m_tree = nullptr;
    QTextEdit *m_text = nullptr;
    NoteEditor *m_editor = nullptr;
    class LinkPanel *m_linkPanel = nullptr;
    class RunOpenBar *m_runOpen = nullptr;
    QSplitter *m_splitter = nullptr;
    QMenu *m_editorMenu = nullptr;
    QMenu *m_linksMenu = nullptr;
    QAction *m_indexAction = nullptr;
    QAction *m_dueAction = nullptr;
    QAction *m_linksPanelAction = nullptr;
    class frmOutlookFolders *m_mailFolders = nullptr;
    frmLink::FilesChooser m_linkFiles;
    std::optional<LinkEntry> m_copiedLink;
    QString m_indexValue; // of the note shown, as the toolbar shows it
    QString m_dueDate;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_sectionMenu = nullptr;
    QMenu *m_noteMenu = nullptr;
    QAction *m_sortAction = nullptr;
    QIcon m_sortedIcon;
    QIcon m_unsortedIcon;

    QString m_sectionKey;
    QString m_currentKey; // node whose record is shown
    int m_busy = 0; // tab and selection changes made by the program
    bool m_startingUp = false; // the link panel stays hidden until start-up ends
    bool m_followsScreen = false; // pane minimum tied to the window's screen
    bool m_collapsing = false;
    bool m_exitSaved = false;
};

} // namespace leafwise
