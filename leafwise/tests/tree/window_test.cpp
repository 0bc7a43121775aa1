// The main window with real widgets: what the user does through tabs, menus
// and keys, checked in the database files.
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/store/tree_blob.h"
#include "leafwise/ui/frm_main.h"
#include "window_fixture.h"

#include <QDir>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// The current database tab, the current section tab and the root's title carry this prefix, so the
// texts expected below are built with it.
const QString kMarker = frmMain::kMarker;

// Reads a database as it is on disk, through a store of its own.
struct OnDisk {
    // Null when the file could not be opened; record() then hands back an empty record instead of
    // failing.
    std::unique_ptr<NoteStore> store;
    explicit OnDisk(const QString &path)
    {
        // Tests release the window before building one of these, so what is read is the file as
        // the window left it.
        StoreResult result;
        store = NoteStore::open(path, StoreOpenMode::ReadOnly, &result);
    }
    // A missing key or a missing store both give a default-constructed record, because the result
    // of get is ignored.
    NoteRecord record(const QString &key) const
    {
        NoteRecord r;
        if (store)
            store->get(key, r);
        return r;
    }
    // Decoded afresh on every call from the body of the record stored under RecordKeys::kSections.
    QList<SectionEntry> sections() const { return decodeSectionList(record(RecordKeys::kSections).body).sections; }
    // Each section keeps its tree in a record of its own, whose key is derived from the section
    // key.
    QList<TreeBlobEntry> tree(const QString &sectionKey) const
    {
        return decodeTreeBlob(record(RecordKeys::treeKey(sectionKey)).body).entries;
    }
};

// Adds to the fixture a file chooser with a settable answer and helpers that drive the window
// through keys and look nodes up by title.
class WindowTest : public leafwise::testing::WindowFixture {
protected:
    // The fixture calls prepare before startUp, so the chooser is in place before anything could
    // ask for a file.
    void prepare(frmMain &w) override
    {
        // Every file dialog gets nextFile back, whatever caption, folder, filter or flag it
        // passes.
        w.setFileChooser([this](const QString &, const QString &, const QString &, bool) { return nextFile; });
    }
    // The settings object and its registry folder outlive the window, so the database list and the
    // current database carry over into the new window.
    void restart()
    {
        window.reset();
        start();
    }
    QStringList tabTexts(QTabBar *bar) const
    {
        QStringList list;
        for (int i = 0; i < bar->count(); ++i)
            list << bar->tabText(i);
        return list;
    }
    // The key goes to the tree view after it takes focus, so window shortcuts and the tree's own
    // keys both see it.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Window shortcuts act only in the active window; after a dialog the
        // window manager gives activation back a moment later.
        window->activateWindow();
        // A failed ASSERT here leaves only this helper; the calling test carries on and reports
        // the failure at its end.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->tree()->setFocus();
        QTest::keyClick(window->tree(), Qt::Key(k), mods);
    }
    // Searches only the branch under the model's root() in pre-order and returns the first title
    // that matches, or nullptr; tests therefore keep their titles distinct.
    TreeNode *node(const QString &title) const
    {
        for (TreeNode *n : window->treeModel().branchNodes(window->treeModel().root()))
            if (n->text == title)
                return n;
        return nullptr;
    }
    // Empty until a test sets it, so a file dialog before that gets an empty path.
    QString nextFile;
};

} // namespace

TEST_F(WindowTest, FirstStartCreatesADatabaseWithOneSectionToWriteIn)
{
    frmMain &w = start();
    const QString path = frmMain::firstDatabasePath();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(tabTexts(w.databaseTabs()), QStringList {kMarker + "My Notes"});
    EXPECT_EQ(tabTexts(w.sectionTabs()), QStringList {kMarker + "Section 1"});
    ASSERT_TRUE(w.currentNode());
    EXPECT_EQ(w.currentNode()->text, kMarker + "Section 1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Leafwise v1.0 - My Notes"));
    // The first section is stored at once, so its notes are found again.
    OnDisk disk(path);
    // One section on disk straight after the first start, before any note is written.
    ASSERT_EQ(disk.sections().size(), 1);
    EXPECT_EQ(disk.sections().first().title, QStringLiteral("Section 1"));
}

TEST_F(WindowTest, DatabaseTabsAfterAddRemoveAndRestart)
{
    start();
    // Given without an extension; the check below shows the database is created as "Second.isd".
    nextFile = dir.filePath(QStringLiteral("Second"));
    window->newDatabase();
    EXPECT_EQ(tabTexts(window->databaseTabs()), (QStringList {"My Notes", kMarker + "Second"}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Second.isd"))));

    // After the restart the same two tabs come back and the second database is still the open one.
    restart();
    EXPECT_EQ(tabTexts(window->databaseTabs()), (QStringList {"My Notes", kMarker + "Second"}));
    EXPECT_EQ(window->database().path(), dir.filePath(QStringLiteral("Second.isd")));

    // Clicking the other tab opens it.
    QTest::mouseClick(window->databaseTabs(), Qt::LeftButton, {}, window->databaseTabs()->tabRect(0).center());
    EXPECT_EQ(window->database().path(), frmMain::firstDatabasePath());
    EXPECT_EQ(tabTexts(window->databaseTabs()), (QStringList {kMarker + "My Notes", "Second"}));

    // Closes the current database, "My Notes" after the click, and drops its tab from the list.
    window->closeDatabaseAndRemoveTab();
    EXPECT_EQ(tabTexts(window->databaseTabs()), (QStringList {kMarker + "Second"}));
    restart();
    EXPECT_EQ(tabTexts(window->databaseTabs()), (QStringList {kMarker + "Second"}));

    // A listed database that vanished is dropped; none left shows the message.
    window.reset();
    QFile::remove(dir.filePath(QStringLiteral("Second.isd")));
    // Queued before start because the message box opens during startUp; start(false) then skips
    // waiting for an active window, which the box would prevent.
    answers.ok();
    start(false);
    // Polls, since the box may still be opening when start returns.
    QTRY_VERIFY(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("We could not open any startup database ... Please use the "
                             "File/Open facility to locate your desired database."));
    EXPECT_EQ(tabTexts(window->databaseTabs()), QStringList {"No Databases Found"});
    EXPECT_EQ(tabTexts(window->sectionTabs()), QStringList {"No Databases Found"});
}

TEST_F(WindowTest, TreeBuiltByKeysEditedAndReloadedIdentical)
{
    start();
    // Each queued title answers the next title dialog, in order; the first F11 adds Shopping under
    // the selected root.
    answers.title("Shopping");
    key(Qt::Key_F11);
    answers.title("Milk");
    key(Qt::Key_F11);
    answers.title("Bread");
    key(Qt::Key_Equal); // sibling of Milk
    answers.title("Apples");
    key(Qt::Key_F12);
    // All four titles were taken, so every key opened exactly one title dialog.
    ASSERT_TRUE(answers.allAnswered());
    TreeNode *shopping = node("Shopping");
    ASSERT_TRUE(shopping);
    // The root is sorted, and so is what is made under it.
    QStringList under;
    for (const auto &child : shopping->children)
        under << child->text;
    EXPECT_EQ(under, (QStringList {"Apples", "Bread", "Milk"}));

    // Sort status off for Shopping only, then a new note goes last.
    window->selectNode(shopping);
    // sortStatus asks two questions; with yes then no, Shopping ends with its sort flag off.
    answers.yes().no();
    window->sortStatus();
    EXPECT_FALSE(shopping->sorted);
    answers.title("Eggs");
    key(Qt::Key_F11);
    // An unsorted parent keeps insertion order, so Eggs lands after Milk.
    EXPECT_EQ(shopping->children.back()->text, QStringLiteral("Eggs"));

    // Ctrl+P goes to the parent; F2 renames.
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(window->currentNode(), shopping);
    answers.title("Weekly shopping");
    key(Qt::Key_F2);
    EXPECT_EQ(shopping->text, QStringLiteral("Weekly shopping"));

    // Delete a tablet: two questions, then every record of it is gone.
    answers.title("Chores");
    window->selectNode(window->treeModel().root());
    key(Qt::Key_F11);
    answers.title("Dishes");
    key(Qt::Key_F11);
    TreeNode *chores = node("Chores");
    ASSERT_TRUE(chores);
    ASSERT_TRUE(node("Dishes"));
    // The record key is taken here as the node key without its first character, which the disk
    // checks below rely on.
    const QString choresKey = chores->key.mid(1);
    const QString dishesKey = node("Dishes")->key.mid(1);
    window->selectNode(chores);
    // One yes for each of the two questions whose texts are checked after the key.
    answers.yes().yes();
    key(Qt::Key_Delete);
    EXPECT_FALSE(node("Chores"));
    EXPECT_EQ(answers.texts.mid(answers.texts.size() - 2),
              (QStringList {"Delete 'Chores' ... Are You Sure?",
                            "This Note Tablet has Notes stored within it ... Do you want to delete the entire Note "
                            "Tablet?"}));
    // The root refuses deletion and siblings.
    window->selectNode(window->treeModel().root());
    // One ok for each of the two refusals that follow.
    answers.ok().ok();
    key(Qt::Key_Delete);
    key(Qt::Key_Equal);
    EXPECT_EQ(answers.texts.mid(answers.texts.size() - 2),
              (QStringList {"You cannot perform this operation on the 'Root' of the tree!",
                            "You cannot perform this operation on the 'Root' of the tree!"}));

    // Bread is selected before the window goes, so the restart below can show the selection is
    // restored.
    const QList<TreeBlobEntry> before = window->treeModel().entries();
    const QString section = window->sectionKey();
    const QString path = window->database().path();
    window->selectNode(node("Bread"));
    window.reset();

    OnDisk disk(path);
    // The stored tree equals the in-memory entries, and neither record of the deleted tablet is
    // left.
    EXPECT_EQ(disk.tree(section), before);
    EXPECT_FALSE(disk.store->contains(choresKey));
    EXPECT_FALSE(disk.store->contains(dishesKey));
    // Closes this reader before the window opens the same file again.
    disk.store.reset();

    restart();
    EXPECT_EQ(window->treeModel().entries(), before);
    ASSERT_TRUE(window->currentNode());
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Bread"));
}

TEST_F(WindowTest, SectionsAddRenameDeleteWithTheirRefusals)
{
    start();
    answers.title("Ideas");
    window->newSection();
    EXPECT_EQ(tabTexts(window->sectionTabs()), (QStringList {"Section 1", kMarker + "Ideas"}));
    EXPECT_EQ(window->treeModel().root()->text, kMarker + "Ideas");
    answers.title("Spark");
    key(Qt::Key_F11);

    // With Spark stored, deleting the section is refused with a single message.
    answers.ok();
    window->deleteSection();
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("Sorry, there are still notes stored for this Section ... They must "
                             "be deleted before the Section can be removed."));
    answers.title("Big ideas");
    window->editSectionTitle();
    EXPECT_EQ(tabTexts(window->sectionTabs()), (QStringList {"Section 1", kMarker + "Big ideas"}));
    EXPECT_EQ(window->treeModel().root()->text, kMarker + "Big ideas");

    // Switching away and back restores the tree and the selected note.
    const QList<TreeBlobEntry> ideas = window->treeModel().entries();
    window->selectNode(node("Spark"));
    // Changing the tab index alone switches the shown section.
    window->sectionTabs()->setCurrentIndex(0);
    EXPECT_EQ(window->treeModel().root()->text, kMarker + "Section 1");
    window->sectionTabs()->setCurrentIndex(1);
    EXPECT_EQ(window->treeModel().entries(), ideas);
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Spark"));

    // Section 1 has no notes: it can go, after the question.
    window->sectionTabs()->setCurrentIndex(0);
    answers.yes();
    window->deleteSection();
    EXPECT_EQ(answers.texts.last(), QStringLiteral("Delete 'Section 1' ... Are You Sure?"));
    EXPECT_EQ(tabTexts(window->sectionTabs()), QStringList {kMarker + "Big ideas"});
    answers.yes().yes(); // remove Spark, then the last section is refused
    window->selectNode(node("Spark"));
    window->deleteNote();
    answers.ok();
    window->deleteSection();
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("Sorry, there is only one Section left ... You cannot remove all Sections."));
    const QString path = window->database().path();
    window.reset();
    OnDisk disk(path);
    ASSERT_EQ(disk.sections().size(), 1);
    EXPECT_EQ(disk.sections().first().title, QStringLiteral("Big ideas"));
}

TEST_F(WindowTest, BranchCopiedToAnotherSectionAndDatabaseCarriesBodiesAndLinks)
{
    start();
    answers.title("Recipes");
    key(Qt::Key_F11);
    answers.title("Soup");
    key(Qt::Key_F11);
    // Bodies and links are written straight into the store, so the copy must carry what the UI
    // never touched.
    for (const QString &title : {QStringLiteral("Recipes"), QStringLiteral("Soup")}) {
        const QString recordKey = node(title)->key.mid(1);
        NoteRecord r;
        window->database().store()->get(recordKey, r);
        r.body = QStringLiteral("{\\rtf1\\ansi text of %1\\par}").arg(title);
        r.links = QStringLiteral("01link of %1").arg(title);
        ASSERT_EQ(window->database().put(recordKey, r), StoreResult::Ok);
    }
    window->selectNode(node("Recipes"));
    // Selecting a note shows its body in the text editor.
    EXPECT_TRUE(window->noteText()->toPlainText().contains(QStringLiteral("text of Recipes")));
    // F8 takes the Recipes branch; each F9 below pastes it after one yes.
    key(Qt::Key_F8);

    // Into another section of the same database.
    answers.title("Kitchen");
    window->newSection();
    answers.yes();
    key(Qt::Key_F9);
    ASSERT_TRUE(node("Recipes"));
    ASSERT_TRUE(node("Soup"));
    // Root plus Recipes and Soup: three entries.
    const QString sectionTwo = window->sectionKey();
    const QList<TreeBlobEntry> pastedTree = window->treeModel().entries();

    // Into another database.
    nextFile = dir.filePath(QStringLiteral("Other.isd"));
    window->newDatabase();
    answers.yes();
    key(Qt::Key_F9);
    ASSERT_TRUE(node("Soup"));
    EXPECT_TRUE(window->noteText()->toPlainText().contains(QStringLiteral("text of Recipes")));
    const QString otherSection = window->sectionKey();
    window.reset();

    // Both targets must hold the root and the two notes, each with the body and links written for
    // its title.
    for (const auto &[path, section] : {std::pair {frmMain::firstDatabasePath(), sectionTwo},
                                        std::pair {dir.filePath(QStringLiteral("Other.isd")), otherSection}}) {
        OnDisk disk(path);
        const QList<TreeBlobEntry> tree = disk.tree(section);
        ASSERT_EQ(tree.size(), 3) << path.toStdString();
        // The first entry is the root, for which no body or links were written.
        for (const TreeBlobEntry &entry : tree.mid(1)) {
            const NoteRecord r = disk.record(entry.nodeKey.mid(1));
            EXPECT_EQ(r.body, QStringLiteral("{\\rtf1\\ansi text of %1\\par}").arg(entry.title));
            EXPECT_EQ(r.links, QStringLiteral("01link of %1").arg(entry.title));
        }
    }
    EXPECT_EQ(pastedTree.size(), 3);
}

TEST_F(WindowTest, CutThenPasteRestoresTheTree)
{
    start();
    answers.title("Tablet");
    key(Qt::Key_F11);
    answers.title("Leaf");
    key(Qt::Key_F11);
    window->selectNode(window->treeModel().root());
    answers.title("Other");
    key(Qt::Key_F11);
    const QList<TreeBlobEntry> before = window->treeModel().entries();

    window->selectNode(node("Tablet"));
    // Four titles make the tree Root, Tablet, Leaf under it, and Other.
    answers.yes().yes().yes(); // cut, delete, delete the tablet
    key(Qt::Key_F7);
    EXPECT_FALSE(node("Tablet"));
    // The cut question is third from the end, before the two delete questions.
    EXPECT_EQ(answers.texts.at(answers.texts.size() - 3),
              QStringLiteral("Cut 'Tablet' ... Are You Sure? ... If this Note Tablet contains other Notes they will "
                             "also be cut!"));
    window->selectNode(window->treeModel().root());
    answers.yes();
    key(Qt::Key_F9);
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("You are about to Paste your Note(s) ... Inside Of ... '") + kMarker +
                  "Section 1' ... Continue?");
    // Titles and sort flags must match by position; keys are not compared.
    const QList<TreeBlobEntry> after = window->treeModel().entries();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].title, before[i].title);
        EXPECT_EQ(after[i].sorted, before[i].sorted);
    }
    // Every note on the tree has its record.
    for (const TreeBlobEntry &entry : after.mid(1))
        EXPECT_TRUE(window->database().store()->contains(entry.nodeKey.mid(1))) << entry.title.toStdString();
}

TEST_F(WindowTest, DragOntoOwnDescendantIsRefusedAndAShiftDropMovesBelow)
{
    start();
    // A goes under the root, A1 under A, and B under the root again after it is selected.
    answers.title("A").title("A1").title("B");
    key(Qt::Key_F11);
    key(Qt::Key_F11);
    window->selectNode(window->treeModel().root());
    key(Qt::Key_F11);
    ASSERT_TRUE(answers.allAnswered());
    window->tree()->expandAll();
    // Lets the view lay out the expanded rows before visualRect is asked for their positions.
    QTest::qWait(0);

    // Builds the payload as mimeData would, the source node key under kNodeMime, and sends a drag
    // enter and then the drop to the viewport, as a real drag does.
    auto drop = [this](TreeNode *source, TreeNode *target, Qt::KeyboardModifiers mods) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(NoteTreeModel::kNodeMime), source->key.toUtf8());
        const QPoint at = window->tree()->visualRect(window->treeModel().indexOf(target)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(window->tree()->viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(window->tree()->viewport(), &event);
    };
    const QString aKey = node("A")->key;
    // Dropping A onto its own child A1 is refused with a message.
    answers.ok();
    drop(node("A"), node("A1"), Qt::NoModifier);
    QTRY_VERIFY(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), QStringLiteral("You cannot move an A to within itself!"));
    answers.ok();
    // A Shift drop, which places below, is refused when the target is the root.
    drop(node("A"), window->treeModel().root(), Qt::ShiftModifier);
    QTRY_VERIFY(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), QStringLiteral("You cannot perform this operation on the 'Root' of the tree!"));

    // A plain drop on B asks once and, with yes, moves A inside B together with A1.
    answers.yes();
    drop(node("A"), node("B"), Qt::NoModifier);
    QTRY_VERIFY(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), QStringLiteral("You are about to Move 'A' ... Inside Of ... 'B' ... Continue?"));
    ASSERT_TRUE(node("A"));
    EXPECT_EQ(node("A")->parent, node("B"));
    EXPECT_EQ(node("A")->key, aKey); // moved, not copied: same note
    EXPECT_EQ(node("A1")->parent, node("A"));
    const QString path = window->database().path();
    const QString section = window->sectionKey();
    window.reset();
    // On disk in pre-order: Root, B, A, A1, so A comes third with B as its parent.
    OnDisk disk(path);
    const QList<TreeBlobEntry> tree = disk.tree(section);
    ASSERT_EQ(tree.size(), 4);
    EXPECT_EQ(tree[1].title, QStringLiteral("B"));
    EXPECT_EQ(tree[2].title, QStringLiteral("A"));
    EXPECT_EQ(tree[2].parentKey, tree[1].nodeKey);
}

TEST_F(WindowTest, DamagedTreeRecordLoadsWhatPrecedesTheDamageWithTheMessage)
{
    start();
    answers.title("First").title("Second");
    key(Qt::Key_F11);
    window->selectNode(window->treeModel().root());
    key(Qt::Key_F11);
    const QString path = window->database().path();
    const QString section = window->sectionKey();
    window.reset();
    {
        StoreResult result;
        auto store = NoteStore::open(path, StoreOpenMode::ReadWrite, &result);
        ASSERT_TRUE(store);
        NoteRecord tree;
        store->get(RecordKeys::treeKey(section), tree);
        tree.body.chop(4);
        store->put(RecordKeys::treeKey(section), tree);
        store->flush();
    }
    answers.ok();
    // The error box opens during start, so the window is not waited on to be active.
    start(false);
    QTRY_VERIFY(answers.allAnswered());
    EXPECT_EQ(answers.captions.last(), QStringLiteral("LoadDatabaseBlob"));
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("Error Loading Note ... ")));
    // Root, First, Second are stored in that order; the cut damages the last, so Root and First
    // load.
    EXPECT_EQ(window->treeModel().nodeCount(), 2);
    EXPECT_TRUE(node("First"));
}

TEST_F(WindowTest, BranchCopiedInOneRunningCopyPastesInAnother)
{
    start();
    answers.title("Shared").title("Inside");
    key(Qt::Key_F11);
    key(Qt::Key_F11);
    window->selectNode(node("Shared"));
    key(Qt::Key_F8);

    // The other copy: its own settings and database.
    QTemporaryDir otherRegistry;
    LeafwiseSettings otherSettings {platform::RegistryStore(otherRegistry.path())};
    frmMain other(otherSettings);
    other.openDesiredDB(dir.filePath(QStringLiteral("Elsewhere.isd")));
    other.show();
    answers.yes();
    // The branch copied by the first window is pasted into the root of this other database.
    other.pasteNote(0);
    ASSERT_TRUE(answers.allAnswered());
    const QList<TreeBlobEntry> tree = other.treeModel().entries();
    ASSERT_EQ(tree.size(), 3);
    EXPECT_EQ(tree[1].title, QStringLiteral("Shared"));
    EXPECT_EQ(tree[2].title, QStringLiteral("Inside"));
    EXPECT_NE(tree[1].nodeKey, node("Shared")->key); // another database: new keys

    // Collapsing the branch, then closing: the database reads "Database Closed".
    other.selectNode(other.treeModel().find(tree[1].nodeKey));
    other.collapseBranch();
    EXPECT_FALSE(other.treeModel().find(tree[1].nodeKey)->expanded);
    // Collapsing before closing, so the stored tree must show the branch collapsed.
    other.closeDatabase();
    EXPECT_EQ(tabTexts(other.sectionTabs()), QStringList {"Database Closed"});
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Leafwise v1.0"));
    OnDisk disk(dir.filePath(QStringLiteral("Elsewhere.isd")));
    // The file holds the root and both pasted notes after the close.
    EXPECT_EQ(disk.tree(disk.sections().first().key).size(), 3);
    EXPECT_EQ(disk.tree(disk.sections().first().key)[1].expanded, false);
}
