// Searching from the main window with real widgets: the search form, the
// marked hits, stepping through hits and occurrences, and the shortcuts.
#include "../tree/window_fixture.h"
#include "leafwise/search/frm_find.h"
#include "leafwise/search/frm_find_shortcut.h"
#include "leafwise/search/search_controller.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/ui/frm_main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

class SearchWindowTest : public leafwise::testing::WindowFixture {
protected:
    SearchController *search = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        start();
        // Root: Home (Shopping, Recipes), Work
        addNote(QStringLiteral("Home"), false, QString());
        // The body holds the word twice through RTF hex escapes, once in capitals, so a
        // case-insensitive search finds two occurrences in this note; its index value is Home.
        addNote(QStringLiteral("Shopping"), false, QStringLiteral("Buy bread, CAF\\'c9 beans and more caf\\'e9."),
                "Home");
        // Recipes is added as a sibling of Shopping, so it also sits under Home, with no index
        // value and a fixed due date.
        addNote(QStringLiteral("Recipes"), true, QStringLiteral("Soup with leeks"), QString(), QDate(2026, 3, 10));
        // Selecting the root before adding Work places Work at the top level; the second selection
        // leaves the root current when each test starts.
        window->selectNode(window->treeModel().root());
        addNote(QStringLiteral("Work Café"), false, QStringLiteral("Budget review"), "Work");
        window->selectNode(window->treeModel().root());
    }
    // Called by the fixture with the window it creates, so the controller exists before any test
    // body runs.
    void prepare(frmMain &w) override { search = new SearchController(w, settings); }
    void addNote(const QString &title, bool sibling, const QString &body, const QString &index = QString(),
                 const QDate &due = QDate())
    {
        // The body goes through rtf(); the lambda fills the record fields the shortcuts search:
        // the given index value, which stays empty when none is passed, and, for a valid date, its
        // long date text, otherwise an empty due date.
        WindowFixture::addNote(title, rtf(body), sibling, [&](NoteRecord &r) {
            r.indexValue = index;
            r.dueDate = due.isValid() ? longDateText(due) : QString();
        });
    }
    // Returns the titles of nodes drawn with the search-hit picture, in the order branchNodes
    // yields them from the root, since that picture is how marked results show in the tree.
    QStringList hits() const
    {
        QStringList out;
        for (TreeNode *n : window->treeModel().branchNodes(window->treeModel().root()))
            if (n->image == TreePicture::SearchHit)
                out << n->text;
        return out;
    }
    // Answers the search form with a text and Find.
    ModalAnswers::Answer findText(const QString &text)
    {
        // If the modal shown is not the search form, closing it and returning the close result
        // lets the answer queue move on without typing into the wrong widget.
        return [text](QWidget *w) {
            auto *form = qobject_cast<frmFind *>(w);
            if (!form)
                return w->close();
            form->searchText()->setText(text);
            form->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
            return true;
        };
    }
    // Text of the current selection in the note view, where the controller selects each occurrence
    // it steps to.
    QString selectedText() const { return window->noteText()->textCursor().selectedText(); }
};

} // namespace

TEST_F(SearchWindowTest, TextSearchMarksHitsAndStepsThroughHitsAndOccurrences)
{
    // Shopping matches through its body and Work Café through its title; Home and Recipes contain
    // no café.
    answers.then(findText(QStringLiteral("café")));
    search->newSearch();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(hits(), (QStringList {"Shopping", "Work Café"})); // body in capitals, title
    EXPECT_EQ(search->caption()->text(), QStringLiteral("Search criteria produced 2 hits ..."));
    // While results are shown, the search action is hidden and the results menu takes its place.
    EXPECT_FALSE(search->searchAction()->isVisible());
    EXPECT_TRUE(search->resultsMenu()->menuAction()->isVisible());
    ASSERT_EQ(window->currentNode()->text, QStringLiteral("Shopping")); // the first hit is shown
    // QTRY_COMPARE keeps processing events until the selection is applied; the first occurrence
    // found is the capitalised CAFÉ.
    QTRY_COMPARE(selectedText(), QStringLiteral("CAFÉ"));
    const int first = window->noteText()->textCursor().selectionStart();

    // Stepping forward selects the lower-case café further on, so its start must lie after the
    // first one.
    search->nextOccurrence();
    EXPECT_EQ(selectedText(), QStringLiteral("café"));
    EXPECT_GT(window->noteText()->textCursor().selectionStart(), first);
    search->nextOccurrence(); // no third: stays
    EXPECT_EQ(selectedText(), QStringLiteral("café"));
    search->previousOccurrence();
    EXPECT_EQ(window->noteText()->textCursor().selectionStart(), first);

    // Hits are stepped in tree order, and the current node moves to the next marked note.
    search->nextHit();
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Work Café"));
    search->nextHit(); // none after the last
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Work Café"));
    search->firstHit();
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Shopping"));
    // With only two hits, stepping back from the last lands on the first again.
    search->lastHit();
    search->previousHit();
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Shopping"));

    search->toolbarSearch(); // the same button leaves the results
    // Leaving the results clears the marks and the caption, shows the search action again, ends
    // the search and removes the form.
    EXPECT_TRUE(hits().isEmpty());
    EXPECT_TRUE(search->caption()->text().isEmpty());
    EXPECT_TRUE(search->searchAction()->isVisible());
    EXPECT_FALSE(search->isActive());
    EXPECT_FALSE(search->form());
}

TEST_F(SearchWindowTest, SearchSavesTheEditedNoteFirstSoItsNewTextIsFound)
{
    TreeNode *work = nullptr;
    for (TreeNode *n : window->treeModel().branchNodes(window->treeModel().root()))
        if (n->text == QStringLiteral("Work Café"))
            work = n;
    ASSERT_TRUE(work);
    // The edit is only made in the editor and marked dirty, so the stored body still says Budget
    // review until something saves it.
    window->selectNode(work);
    window->editor()->selectAll();
    window->editor()->insertPlainText(QStringLiteral("Budget zucchini"));
    window->editor()->setDirty(true);
    answers.then(findText(QStringLiteral("zucchini")));
    // Triggering the menu action goes through the window's own command path rather than calling
    // newSearch directly.
    window->findChild<QAction *>(QStringLiteral("mnuSearch"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    // The editor is clean again, and the only hit is the note whose new text was stored before the
    // search ran.
    EXPECT_FALSE(window->editor()->isDirty());
    EXPECT_EQ(hits(), QStringList {QStringLiteral("Work Café")});
}

TEST_F(SearchWindowTest, FindWithoutCriteriaAsksForOneAndCancelEndsTheSearch)
{
    // The queued ok() answers the warning raised by the first click, before the lambda goes on to
    // click Cancel.
    answers
        .then([](QWidget *w) {
            // Find with nothing filled in: the message (answered below), then Cancel.
            w->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
            w->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            return true;
        })
        .ok();
    search->newSearch();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), QStringLiteral("You must supply at least one Search Criteria value."));
    // Cancelling without any successful Find leaves no active search and no marks.
    EXPECT_FALSE(search->isActive());
    EXPECT_TRUE(hits().isEmpty());
}

TEST_F(SearchWindowTest, SearchWithoutHitsStaysActiveAndKeepsSearchVisible)
{
    answers.then(findText(QStringLiteral("nowhere")));
    search->newSearch();
    // Finding nothing keeps the search active with an empty result, but no caption is set and the
    // search action stays visible so another search can be started.
    EXPECT_TRUE(search->isActive());
    EXPECT_EQ(search->result().count(), 0);
    EXPECT_TRUE(search->searchAction()->isVisible());
    EXPECT_TRUE(search->caption()->text().isEmpty());
}

TEST_F(SearchWindowTest, IndexShortcutWithDefaultAndToolbarButtons)
{
    // Without a default the toolbar button explains where to set one.
    answers.ok();
    // ok() answers the message that explains where the default index value is configured.
    search->toolbarIndexSearch();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("You must first configure your Default Index Value")));

    answers.then([](QWidget *w) {
        auto *d = qobject_cast<frmFindShortcut *>(w);
        if (!d)
            return w->close();
        // Home is the index value of Shopping only; ticking the default box stores it under
        // kDefaultIndex in the main settings.
        d->indexBox()->setEditText(QStringLiteral("Home"));
        d->defaultBox()->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        return true;
    });
    search->findByIndex();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, SearchController::kDefaultIndex), QStringLiteral("Home"));
    EXPECT_EQ(hits(), QStringList {"Shopping"}); // "Work" does not contain it
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Shopping"));

    answers.ok(); // refused while results are shown
    // While the index results are shown, the toolbar button refuses with kMustReturn instead of
    // searching again.
    search->toolbarIndexSearch();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), SearchController::kMustReturn);

    // Leaving the results first lets the next toolbar click use the stored default Home without
    // showing the dialog, giving the same single hit.
    search->leaveResults(true);
    search->toolbarIndexSearch(); // runs with the default at once
    EXPECT_EQ(hits(), QStringList {"Shopping"});
}

TEST_F(SearchWindowTest, DueDateShortcutFindsNotesDueWithinTheDays)
{
    // Recipes is due on 10 March 2026: relative to today it is far away or
    // past, so give it a due date within the next days first.
    TreeNode *recipes = nullptr;
    for (TreeNode *n : window->treeModel().branchNodes(window->treeModel().root()))
        if (n->text == QLatin1String("Recipes"))
            recipes = n;
    ASSERT_TRUE(recipes);
    NoteDatabase &db = window->database();
    // The record key derived from the node key lets the test read and rewrite the stored record
    // directly, outside the editor.
    const QString key = RecordKeys::recordKeyOfNode(recipes->key);
    ASSERT_EQ(db.get(key), NoteDatabase::kFound);
    NoteRecord r = db.record();
    // Three days from today lies inside a three-day window and outside a two-day one on any date
    // the test runs.
    r.dueDate = longDateText(QDate::currentDate().addDays(3));
    ASSERT_EQ(db.put(key, r), StoreResult::Ok);

    answers.then([](QWidget *w) {
        auto *d = qobject_cast<frmFindShortcut *>(w);
        if (!d)
            return w->close();
        EXPECT_EQ(d->daysBox()->text(), QStringLiteral("5")); // proposed when unset
        d->daysBox()->setText(QStringLiteral("2"));
        d->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        return true;
    });
    search->findByDueDate();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(hits().isEmpty()); // 3 days away is not within 2
    // The default box was left unticked, so the two-day value is not stored.
    EXPECT_TRUE(settings.value(LeafwiseSettings::kMain, SearchController::kDefaultDueDateDays).isEmpty());

    // The search found nothing and stays active; the next shortcut replaces
    // its due date filter.
    answers.then([](QWidget *w) {
        auto *d = qobject_cast<frmFindShortcut *>(w);
        if (!d)
            return w->close();
        // A three-day window includes the day three days away, so Recipes becomes the only hit,
        // and ticking the default stores 3.
        d->daysBox()->setText(QStringLiteral("3"));
        d->defaultBox()->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        return true;
    });
    search->findByDueDate();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(hits(), QStringList {"Recipes"});
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, SearchController::kDefaultDueDateDays), QStringLiteral("3"));
}
