#pragma once

#include "leafwise/search/note_search.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace leafwise {

class frmFind;
class frmMain;
class LeafwiseSettings;
struct TreeNode;

// Searching the notes of the main window's current section: the search
// form, marking the hits in the tree, stepping from hit to hit and from
// occurrence to occurrence in the shown note, the index and due-date
// shortcuts, and running the search again when another section is shown.
class SearchController : public QObject {
    Q_OBJECT

public:
    static inline const QString kDefaultIndex = QStringLiteral("DefaultIndex");
    static inline const QString kDefaultDueDateDays = QStringLiteral("DefaultDueDateDays");
    static inline const QString kReturnTip = QStringLiteral("Return From Search Results");
    static inline const QString kNewSearchTip = QStringLiteral("Specify A New Search Criteria");
    static inline const QString kMustReturn = QStringLiteral("You must return from your current search results.");

    SearchController(frmMain &window, LeafwiseSettings &settings);
    ~SearchController() override;

    // Commands.
    void newSearch();
    void leaveResults(bool fromToolbar);
    void nextHit();
    void previousHit();
    void firstHit();
    void lastHit();
    void nextOccurrence();
    void previousOccurrence();
    void findByIndex();
    void findByDueDate();
    void toolbarIndexSearch();
    void toolbarDueDateSearch();
    void toolbarSearch();

    // Evaluates the criteria over the current section's tree and shows the
    // result; nothing unless a search is active.
    void processSearchResults();

    bool isActive() const { return m_active; }
    bool resultsShown() const { return m_resultsShown; }
    const SearchResult &result() const { return m_result; }
    QString searchText() const { return m_searchText; }
    QLabel *caption() const { return m_caption; }
    frmFind *form() const { return m_form.get(); }
    QAction *searchAction() const { return m_searchAction; }
    QMenu *resultsMenu() const { return m_resultsMenu; }

private:
    enum class Shortcut { None, Index, DueDate };

    void addCommands();
    void updateShortcutTexts();
    void noteSearch(Shortcut shortcut);
    // The toolbar's shortcut searches, which only run with a stored default.
    void toolbarShortcutSearch(Shortcut shortcut, const QString &unconfigured);
    void activate();
    void setResultsShown(bool shown);
    void clearShortcut();
    void showSearchButton(bool results);
    QList<TreeNode *> nodesInOrder() const;
    void goTo(TreeNode *node);
    void noteShown();
    void inform(const QString &text);
    QStringList indexValues() const;
    void resetPictures();

    frmMain &m_window;
    LeafwiseSettings &m_settings;
    std::unique_ptr<frmFind> m_form;

    bool m_active = false;
    bool m_resultsShown = false;
    QString m_searchText;
    SearchResult m_result;
    OccurrenceStepper m_occurrences;
    QString m_occurrenceKey; // the note the occurrences belong to

    QString m_shortcutIndex; // for this search only
    QString m_shortcutDays;
    bool m_useDefaultIndex = false;
    bool m_useDefaultDays = false;

    QLabel *m_caption = nullptr;
    QAction *m_searchAction = nullptr;
    QMenu *m_resultsMenu = nullptr;
    QAction *m_indexAction = nullptr;
    QAction *m_dueAction = nullptr;
    QAction *m_toolSearch = nullptr;
    QAction *m_toolIndex = nullptr;
    QAction *m_toolDue = nullptr;
};

} // namespace leafwise
