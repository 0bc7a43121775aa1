/*
 * Ties searching into the main window. It adds the search commands to the File menu and the lower
 * toolbar, then runs either the search form or one of the index and due-date shortcuts. It marks
 * the hits in the tree and moves between hits, and between occurrences of the search text in the
 * shown note. A search is active from activate() until leaveResults(), and while it is active,
 * showing another section reruns it there. processSearchResults stores the result and search text
 * that the hit and occurrence commands read, and noteShown selects the first occurrence whenever a
 * different note becomes current.
 */
#include "leafwise/search/search_controller.h"

#include "leafwise/search/frm_find.h"
#include "leafwise/search/frm_find_shortcut.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

// Kept at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initSearchResources()
{
    Q_INIT_RESOURCE(search);
}

namespace leafwise {

namespace {

QIcon searchPicture(bool results)
{
    return QIcon(results ? QStringLiteral(":/leafwise/search_results.svg") : QStringLiteral(":/leafwise/search.svg"));
}

const QString kSectionTabsTip = QStringLiteral("Section Tabs ... Click to open the desired database section");
const QString kDatabaseTabsTip = QStringLiteral("Database Tabs ... Click to open the desired database");

} // namespace

SearchController::SearchController(frmMain &window, LeafwiseSettings &settings) :
    QObject(&window), m_window(window), m_settings(settings)
{
    // The resources are loaded before addCommands creates the toolbar buttons whose icons come
    // from them.
    initSearchResources();
    m_caption = new QLabel(&window);
    m_caption->setObjectName(QStringLiteral("lblTreeCaption"));
    // Stretch factor 1 lets the hit-count caption take the spare width of the status bar.
    window.statusBar()->addWidget(m_caption, 1);
    addCommands();
    updateShortcutTexts();
    // When another section is shown during an active search, the search reruns on its tree and the
    // first hit is selected, or the root when there is none.
    connect(&window, &frmMain::sectionShown, this, [this] {
        if (!m_active)
            return;
        processSearchResults();
        const QList<TreeNode *> nodes = nodesInOrder();
        TreeNode *first = m_result.first() >= 0 ? nodes.value(m_result.first()) : m_window.treeModel().root();
        goTo(first);
    });
    // After the window has loaded the note the user moved to.
    connect(window.tree()->selectionModel(), &QItemSelectionModel::currentChanged, this, &SearchController::noteShown,
            Qt::QueuedConnection);
}

SearchController::~SearchController() = default;

void SearchController::addCommands()
{
    QMenu *file = m_window.menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"));
    QAction *before = file ? file->findChild<QAction *>(QStringLiteral("mnuExit")) : nullptr;
    // Without a File menu, no command or toolbar button is added. Without an Exit item, before is
    // null and the commands are appended at the end of the menu.
    if (!file)
        return;
    // Builds one command that saves the shown note before running its member function; the
    // window-wide context lets its key work wherever focus is in the window.
    const auto command = [this](QMenu *menu, QAction *at, const QString &text, const QString &name,
                                const QKeySequence &key, void (SearchController::*run)()) {
        auto *action = new QAction(text, menu);
        action->setObjectName(name);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // Like every command of the window, the note shown is saved first.
        connect(action, &QAction::triggered, this, [this, run] {
            m_window.saveIfDirty();
            (this->*run)();
        });
        menu->insertAction(at, action);
        return action;
    };
    m_searchAction =
        command(file, before, QStringLiteral("&Search"), QStringLiteral("mnuSearch"), {}, &SearchController::newSearch);
    m_resultsMenu = new QMenu(QStringLiteral("&Working With Search Results"), file);
    m_resultsMenu->setObjectName(QStringLiteral("mnuSearchResults"));
    file->insertMenu(before, m_resultsMenu);
    // The results submenu stays hidden until a search produces hits; setResultsShown swaps it with
    // the Search command.
    m_resultsMenu->menuAction()->setVisible(false);
    // The movement keys work while the results are shown, menu open or not.
    QMenu *r = m_resultsMenu;
    QAction *leave = r->addAction(QStringLiteral("&Return From Search Results"));
    leave->setObjectName(QStringLiteral("mnuReturnFromSearch"));
    // Returning through the menu passes false, so the tab tooltips stay cleared; only the toolbar
    // path restores them.
    connect(leave, &QAction::triggered, this, [this] {
        m_window.saveIfDirty();
        leaveResults(false);
    });
    r->addSeparator();
    command(r, nullptr, QStringLiteral("Move To &Next Note That Met Search Criteria"), QStringLiteral("mnuNextHit"),
            QKeySequence(Qt::Key_F5), &SearchController::nextHit);
    command(r, nullptr, QStringLiteral("Move To &Previous Note That Met Search Criteria"),
            QStringLiteral("mnuPreviousHit"), QKeySequence(Qt::Key_F6), &SearchController::previousHit);
    command(r, nullptr, QStringLiteral("Move To The &First Note That Met Search Criteria"),
            QStringLiteral("mnuFirstHit"), QKeySequence(Qt::CTRL | Qt::Key_F6), &SearchController::firstHit);
    command(r, nullptr, QStringLiteral("Move To The &Last Note That Met Search Criteria"), QStringLiteral("mnuLastHit"),
            QKeySequence(Qt::CTRL | Qt::Key_F5), &SearchController::lastHit);
    r->addSeparator();
    command(r, nullptr, QStringLiteral("Move To Ne&xt Text Occurence Within Selected Note"),
            QStringLiteral("mnuNextOccurrence"), QKeySequence(Qt::Key_F3), &SearchController::nextOccurrence);
    command(r, nullptr, QStringLiteral("Move To Pre&vious Text Occurence Within Selected Note"),
            QStringLiteral("mnuPreviousOccurrence"), QKeySequence(Qt::CTRL | Qt::Key_F3),
            &SearchController::previousOccurrence);
    // The movement keys work while the menu is closed too.
    for (QAction *a : r->actions())
        m_window.addAction(a);
    m_indexAction = command(file, before, QStringLiteral("Find Notes With An &Index Value Of ???"),
                            QStringLiteral("mnuFindIndex"), {}, &SearchController::findByIndex);
    m_dueAction = command(file, before, QStringLiteral("Find Notes With A &Due Date Within The Next n Days"),
                          QStringLiteral("mnuFindDueDate"), {}, &SearchController::findByDueDate);
    file->insertSeparator(before);

    // The buttons exist only when the window has a LowerBar; otherwise the m_tool pointers stay
    // null, and each later use checks them.
    if (auto *bar = m_window.findChild<QToolBar *>(QStringLiteral("LowerBar"))) {
        bar->addSeparator();
        m_toolSearch = bar->addAction(searchPicture(false), kNewSearchTip, this, [this] {
            m_window.saveIfDirty();
            toolbarSearch();
        });
        m_toolSearch->setObjectName(QStringLiteral("SearchButton"));
        m_toolIndex = bar->addAction(QIcon(QStringLiteral(":/leafwise/find_index.svg")), QString(), this, [this] {
            m_window.saveIfDirty();
            toolbarIndexSearch();
        });
        m_toolIndex->setObjectName(QStringLiteral("IndexSearchButton"));
        m_toolDue = bar->addAction(QIcon(QStringLiteral(":/leafwise/find_due_date.svg")), QString(), this, [this] {
            m_window.saveIfDirty();
            toolbarDueDateSearch();
        });
        m_toolDue->setObjectName(QStringLiteral("DueDateSearchButton"));
    }
}

void SearchController::updateShortcutTexts()
{
    const auto shown = [this](const QString &name) {
        const QString value = m_settings.value(LeafwiseSettings::kMain, name);
        // An unset default shows as "Not Configured" in the tooltip.
        return value.isEmpty() ? QStringLiteral("Not Configured") : value;
    };
    const QString index =
        QStringLiteral("Find Notes With An Index Value of '") + shown(kDefaultIndex) + QStringLiteral("'.");
    const QString due = QStringLiteral("Find Notes With A Due Date Within The Next '") + shown(kDefaultDueDateDays) +
        QStringLiteral("' Days.");
    if (m_toolIndex)
        m_toolIndex->setToolTip(index);
    if (m_toolDue)
        m_toolDue->setToolTip(due);
}

void SearchController::inform(const QString &text)
{
    QMessageBox::information(&m_window, frmMain::kWindowTitle, text);
}

QStringList SearchController::indexValues() const
{
    NoteRecord record;
    const NoteStore *store = m_window.database().store();
    // The index values come from the title of one special record; with no open store, or when that
    // record can't be read, the list is empty.
    if (!store || store->get(RecordKeys::kStatusValues, record) != StoreResult::Ok)
        return {};
    return decodeIndexValueList(record.title);
}

QList<TreeNode *> SearchController::nodesInOrder() const
{
    NoteTreeModel &model = m_window.treeModel();
    // The hit indices from runNoteSearch point into this list, so they stay valid only while the
    // tree is unchanged.
    return model.root() ? model.branchNodes(model.root()) : QList<TreeNode *>();
}

// Forgets the one-off shortcut values and the use-the-default flags, so a later search starts
// without them.
void SearchController::clearShortcut()
{
    m_shortcutIndex.clear();
    m_shortcutDays.clear();
    m_useDefaultIndex = false;
    m_useDefaultDays = false;
}

void SearchController::showSearchButton(bool results)
{
    if (!m_toolSearch)
        return;
    m_toolSearch->setIcon(searchPicture(results));
    m_toolSearch->setToolTip(results ? kReturnTip : kNewSearchTip);
    m_toolSearch->setText(results ? kReturnTip : kNewSearchTip);
}

void SearchController::setResultsShown(bool shown)
{
    // Results mode hides the Search command and shows the results submenu; leaving it does the
    // reverse.
    m_resultsShown = shown;
    if (m_searchAction)
        m_searchAction->setVisible(!shown);
    if (m_resultsMenu)
        m_resultsMenu->menuAction()->setVisible(shown);
    showSearchButton(shown);
}

void SearchController::newSearch()
{
    if (m_window.treeModel().isEmpty())
        return;
    clearShortcut();
    m_active = false;
    m_form.reset(); // starts empty
    m_caption->clear();
    noteSearch(Shortcut::None);
}

void SearchController::toolbarSearch()
{
    if (m_resultsShown)
        leaveResults(true);
    else
        newSearch();
}

void SearchController::activate()
{
    m_active = true;
    showSearchButton(true);
    // The tab tooltips are cleared while a search is active; leaveResults restores them only when
    // leaving from the toolbar.
    m_window.sectionTabs()->setToolTip(QString());
    m_window.databaseTabs()->setToolTip(QString());
    // The form is only hidden, not destroyed, so its criteria stay available for reruns when
    // another section is shown.
    m_form->hide();
}

void SearchController::noteSearch(Shortcut shortcut)
{
    // Any search started while results are shown just leaves them, so the same button acts as
    // Return.
    if (m_resultsShown) {
        leaveResults(true);
        return;
    }
    m_searchText.clear();
    m_result = {};
    // The form and its index value list are kept between runs; newSearch, leaveResults and a
    // cancel reset the form, so the next search starts empty.
    if (!m_form)
        m_form = std::make_unique<frmFind>(indexValues(), frmMain::kWindowTitle, &m_window);
    if (shortcut == Shortcut::Index) {
        // A shortcut fills one field and searches without showing the form. It takes the stored
        // default when the user chose it or the toolbar ran, otherwise the value typed for this
        // search.
        m_form->setIndexValue(m_useDefaultIndex ? m_settings.value(LeafwiseSettings::kMain, kDefaultIndex)
                                                : m_shortcutIndex);
        // When find() returns false, the search is not activated and nothing is marked.
        if (!m_form->find())
            return;
        activate();
    } else if (shortcut == Shortcut::DueDate) {
        QString days =
            m_useDefaultDays ? m_settings.value(LeafwiseSettings::kMain, kDefaultDueDateDays) : m_shortcutDays;
        // With no days given, 5 is used; a non-numeric text makes toInt() return 0.
        if (days.isEmpty())
            days = QStringLiteral("5");
        m_form->setDueWithin(days.toInt());
        if (!m_form->find())
            return;
        activate();
    } else {
        // Cancelling the form discards it, so the next search starts empty.
        if (m_form->exec() != QDialog::Accepted) {
            m_searchText.clear();
            m_active = false;
            m_form.reset();
            return;
        }
        activate();
    }
    processSearchResults();
    // With no hits, the current note stays selected.
    if (m_result.first() >= 0)
        goTo(nodesInOrder().value(m_result.first()));
}

void SearchController::resetPictures()
{
    m_window.treeModel().updateImages();
    m_window.tree()->viewport()->update();
}

void SearchController::processSearchResults()
{
    // Without an active search, a form or an open store nothing runs, so leaving results also
    // stops the reruns on section change.
    if (!m_active || !m_form || !m_window.database().store())
        return;
    // No step between here and the restore below returns early, so the wait cursor is always
    // restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SearchCriteria criteria = m_form->criteria();
    m_searchText = criteria.text;
    const QList<TreeNode *> nodes = nodesInOrder();
    QStringList keys;
    keys.reserve(nodes.size());
    for (const TreeNode *node : nodes)
        keys << node->key;
    m_result = runNoteSearch(*m_window.database().store(), keys, criteria);
    // The tree's images are refreshed before the new hits are marked. nextHit and previousHit find
    // hits by this SearchHit picture, not by m_result.
    resetPictures();
    NoteTreeModel &model = m_window.treeModel();
    for (int i : m_result.hits) {
        nodes.at(i)->image = TreePicture::SearchHit;
        // Each hit is scrolled to in turn, so the view ends at the last hit.
        m_window.tree()->scrollTo(model.indexOf(nodes.at(i)));
    }
    m_window.tree()->viewport()->update();
    QApplication::restoreOverrideCursor();
    const QString produced = QStringLiteral("Search criteria produced ");
    // Hits show the count and enter results mode. Zero hits while results are already shown, as in
    // a rerun on another section, keeps results mode with "0 hits". Otherwise the search text is
    // dropped, so no occurrence gets selected.
    if (m_result.count() > 0) {
        m_caption->setText(produced + QLocale::system().toString(m_result.count()) + QStringLiteral(" hits ..."));
        setResultsShown(true);
    } else if (m_resultsShown) {
        m_caption->setText(produced + QStringLiteral("0 hits ..."));
    } else {
        m_caption->clear();
        m_searchText.clear();
    }
    // Clearing the key makes noteShown recompute the occurrences even when the current note hasn't
    // changed.
    m_occurrenceKey.clear();
    noteShown();
}

void SearchController::leaveResults(bool fromToolbar)
{
    // Undoes every part of the search, including the shortcut values, flags, caption, results
    // mode, hits and their pictures, the form and the occurrence state.
    clearShortcut();
    m_active = false;
    m_caption->clear();
    setResultsShown(false);
    m_searchText.clear();
    m_result = {};
    resetPictures();
    m_form.reset();
    m_occurrenceKey.clear();
    if (fromToolbar) {
        m_window.sectionTabs()->setToolTip(kSectionTabsTip);
        m_window.databaseTabs()->setToolTip(kDatabaseTabsTip);
    }
}

void SearchController::goTo(TreeNode *node)
{
    if (!node)
        return;
    m_window.selectNode(node);
    m_window.tree()->setFocus();
    // goTo computes the occurrences itself; any queued currentChanged call for the same note then
    // finds the key unchanged and returns.
    m_occurrenceKey.clear();
    noteShown();
}

void SearchController::nextHit()
{
    const QList<TreeNode *> nodes = nodesInOrder();
    // indexOf gives -1 when no node is current, so the scan starts from the first node.
    const qsizetype at = nodes.indexOf(m_window.currentNode());
    for (qsizetype i = at + 1; i < nodes.size(); ++i) {
        if (nodes.at(i)->image == TreePicture::SearchHit)
            return goTo(nodes.at(i));
    }
}

void SearchController::previousHit()
{
    const QList<TreeNode *> nodes = nodesInOrder();
    const qsizetype at = nodes.indexOf(m_window.currentNode());
    // With no current node, at is -1 and the loop doesn't run.
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (nodes.at(i)->image == TreePicture::SearchHit)
            return goTo(nodes.at(i));
    }
}

void SearchController::firstHit()
{
    // First and last use the stored result indices, unlike next and previous, which read the tree
    // pictures.
    if (m_result.first() >= 0)
        goTo(nodesInOrder().value(m_result.first()));
}

void SearchController::lastHit()
{
    if (m_result.last() >= 0)
        goTo(nodesInOrder().value(m_result.last()));
}

void SearchController::noteShown()
{
    TreeNode *node = m_window.currentNode();
    // Occurrences are recomputed only when a different note becomes current, so reselecting the
    // same note keeps the stepper's position.
    if (m_searchText.isEmpty() || !node || node->key == m_occurrenceKey)
        return;
    m_occurrenceKey = node->key;
    QTextEdit *editor = m_window.noteText();
    m_occurrences = OccurrenceStepper(m_searchText, editor->document()->toPlainText());
    if (m_occurrences.current() < 0)
        return;
    QTextCursor cursor(editor->document());
    // Selects the occurrence from its start to its end, so it is highlighted and its selection
    // start is where next() resumes.
    cursor.setPosition(m_occurrences.current());
    cursor.setPosition(m_occurrences.current() + m_occurrences.length(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void SearchController::nextOccurrence()
{
    QTextEdit *editor = m_window.noteText();
    // Needs a note with at least one occurrence; the editor's selection start is passed, so moving
    // the cursor makes the step continue from there.
    if (m_searchText.isEmpty() || m_occurrences.current() < 0)
        return;
    const int at = m_occurrences.next(editor->textCursor().selectionStart());
    if (at < 0)
        return;
    QTextCursor cursor(editor->document());
    cursor.setPosition(at);
    cursor.setPosition(at + m_occurrences.length(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void SearchController::previousOccurrence()
{
    QTextEdit *editor = m_window.noteText();
    if (m_searchText.isEmpty())
        return;
    // Steps back only through positions already found; the editor's cursor is not consulted.
    const int at = m_occurrences.previous();
    if (at < 0)
        return;
    QTextCursor cursor(editor->document());
    cursor.setPosition(at);
    cursor.setPosition(at + m_occurrences.length(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void SearchController::findByIndex()
{
    if (m_window.treeModel().isEmpty())
        return;
    clearShortcut();
    frmFindShortcut dialog(frmFindShortcut::Kind::Index, m_window.windowTitle(),
                           m_settings.value(LeafwiseSettings::kMain, kDefaultIndex), indexValues(), &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Making it the default stores the value in the settings and flags the search to read it from
    // there; otherwise the value is kept for this search only.
    if (dialog.makeDefault()) {
        m_settings.setValue(LeafwiseSettings::kMain, kDefaultIndex, dialog.value());
        m_useDefaultIndex = true;
    } else {
        m_shortcutIndex = dialog.value();
    }
    const QString text = QStringLiteral("Find Notes With An Index Value of '") + m_shortcutIndex + QStringLiteral("'.");
    m_indexAction->setText(text);
    if (m_toolIndex)
        m_toolIndex->setToolTip(text);
    noteSearch(Shortcut::Index);
}

void SearchController::findByDueDate()
{
    if (m_window.treeModel().isEmpty())
        return;
    clearShortcut();
    QString prefill = m_settings.value(LeafwiseSettings::kMain, kDefaultDueDateDays);
    // Prefills 5 when no default is stored, matching the fallback in noteSearch.
    if (prefill.isEmpty())
        prefill = QStringLiteral("5");
    frmFindShortcut dialog(frmFindShortcut::Kind::DueDate, m_window.windowTitle(), prefill, {}, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.makeDefault()) {
        m_settings.setValue(LeafwiseSettings::kMain, kDefaultDueDateDays, dialog.value());
        m_useDefaultDays = true;
    } else {
        m_shortcutDays = dialog.value();
    }
    const QString text =
        QStringLiteral("Find Notes With A Due Date Within The Next '") + m_shortcutDays + QStringLiteral("' Days.");
    m_dueAction->setText(text);
    if (m_toolDue)
        m_toolDue->setToolTip(text);
    noteSearch(Shortcut::DueDate);
}

void SearchController::toolbarIndexSearch()
{
    toolbarShortcutSearch(Shortcut::Index,
                          QStringLiteral("You must first configure your Default Index Value for ") +
                              QStringLiteral("this facility ... please refer to the ... Find Notes With An ") +
                              QStringLiteral("Index of ??? ... option under the File Menu."));
}

void SearchController::toolbarDueDateSearch()
{
    toolbarShortcutSearch(Shortcut::DueDate,
                          QStringLiteral("You must first configure your Default Due Date Days for ") +
                              QStringLiteral("this facility ... please refer to the ... Find Notes With A ") +
                              QStringLiteral("Due Date Within The Next n Days ... option under the File Menu."));
}

void SearchController::toolbarShortcutSearch(Shortcut shortcut, const QString &unconfigured)
{
    // While results are shown, the toolbar shortcut asks the user to return first instead of
    // leaving them.
    if (m_resultsShown)
        return inform(kMustReturn);
    if (m_window.treeModel().isEmpty())
        return;
    const bool byIndex = shortcut == Shortcut::Index;
    // The toolbar shortcuts never ask for a value, so they refuse to run until a default is
    // stored.
    if (m_settings.value(LeafwiseSettings::kMain, byIndex ? kDefaultIndex : kDefaultDueDateDays).isEmpty())
        return inform(unconfigured);
    clearShortcut();
    (byIndex ? m_useDefaultIndex : m_useDefaultDays) = true;
    noteSearch(shortcut);
    // With no hits, the tree root is selected.
    if (m_result.count() == 0)
        goTo(m_window.treeModel().root());
}

} // namespace leafwise
