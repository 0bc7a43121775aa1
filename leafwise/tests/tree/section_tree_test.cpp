/*
 * Tests SectionTree over a real database in a temporary folder, with NoteTreeModel as the view of
 * the tree. The fixture opens the database, builds the tree on it, and offers helpers to add notes
 * and read records. Each test edits the tree and then checks both the model and the stored
 * records. Together they cover saving and reloading, the placement of new notes, damaged tree and
 * branch data, deleting, copying and pasting branches between databases, conversion of legacy
 * category lists, and the clipboard state file that BranchClipboard shares.
 */
#include "leafwise/store/key_generator.h"
#include "leafwise/store/note_database.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/tree/branch_clipboard.h"
#include "leafwise/tree/note_tree_model.h"
#include "leafwise/tree/section_tree.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;
using Place = NoteTreeModel::Place;

namespace {

// One open database with a tree model over it, as the window holds them.
struct Fixture {
    // The folder is declared first, so it exists before the database opens in it and is removed
    // only after the database is destroyed.
    QTemporaryDir dir;
    NoteDatabase db;
    NoteTreeModel model;
    // Members are built in the order they are declared, so db and model exist before the tree
    // takes them.
    SectionTree tree {db, model};

    explicit Fixture(const QString &name = QStringLiteral("notes.isd"))
    {
        EXPECT_EQ(db.openDatabaseFiles(dir.filePath(name)), StoreResult::Ok);
    }
    NoteRecord record(const QString &key)
    {
        NoteRecord r;
        // The result of get is ignored, so a missing key yields a record with default fields,
        // which lets tests compare titles without checking first.
        db.store()->get(key, r);
        return r;
    }
    TreeNode *note(TreeNode *parent, const QString &title, const QString &section = QStringLiteral("S1"))
    {
        QString error;
        // false asks for a child of parent; true, as used further down, places the note as a
        // sibling just below it.
        TreeNode *node = tree.newNote(parent, false, title, section, &error);
        EXPECT_TRUE(node) << error.toStdString();
        return node;
    }
    QStringList titles(TreeNode *node) const
    {
        QStringList list;
        // Only direct children are listed, in the order the model keeps them, which is how the
        // ordering tests see sorting.
        for (const auto &child : node->children)
            list << child->text;
        return list;
    }
};

QString recordKeyOf(const TreeNode *node)
{
    // Tests address records through this mapping from node key to record key.
    return RecordKeys::recordKeyOfNode(node->key);
}

} // namespace

TEST(SectionTree, TreeSavedAndReloadedIsIdenticalWithExpansionSortAndSelection)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("\u00B6 Work"));
    TreeNode *a = f.note(root, QStringLiteral("Beta"));
    TreeNode *b = f.note(root, QStringLiteral("alpha"));
    f.note(a, QStringLiteral("child"));
    // This turns sorting off on "Beta" and collapses it, so the save must carry a non-default sort
    // flag and expansion state.
    f.tree.setSortStatus(a, false, false);
    a->expanded = false;
    // The selected node's key is saved with the tree and returned by getTree as selectedKey.
    ASSERT_TRUE(f.tree.saveSectionTree(QStringLiteral("S1"), b->key));
    const QList<TreeBlobEntry> before = f.model.entries();

    NoteTreeModel other;
    SectionTree reader(f.db, other);
    const SectionTree::Loaded loaded = reader.getTree(QStringLiteral("S1"), QString());
    EXPECT_TRUE(loaded.found);
    EXPECT_TRUE(loaded.error.isEmpty());
    EXPECT_EQ(loaded.selectedKey, b->key);
    // The reload goes into a separate model, so equal entries come from the stored blob and not
    // from shared memory.
    EXPECT_EQ(other.entries(), before);
    // The sorted root put "alpha" before "Beta" (letter case ignored).
    EXPECT_EQ(f.titles(other.root()), (QStringList {"alpha", "Beta"}));
}

TEST(SectionTree, NewChildOfSortedNoteIsPlacedInOrderAndSortedOfUnsortedGoesLast)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *sorted = f.note(root, QStringLiteral("sorted"));
    TreeNode *plain = f.note(root, QStringLiteral("plain"));
    f.tree.setSortStatus(plain, false, false);
    // Each title goes under both parents in the order m, c, x, so any difference between the two
    // lists comes from sorting.
    for (const QString &title : {QStringLiteral("m"), QStringLiteral("c"), QStringLiteral("x")}) {
        f.note(sorted, title);
        f.note(plain, title);
    }
    EXPECT_EQ(f.titles(sorted), (QStringList {"c", "m", "x"}));
    // A new child takes its parent's sort flag: children under the sorted note are sorted and
    // those under the unsorted one are not.
    EXPECT_TRUE(sorted->children.front()->sorted);
    EXPECT_EQ(f.titles(plain), (QStringList {"m", "c", "x"}));
    EXPECT_FALSE(plain->children.front()->sorted);
    // A sibling lands just below its note, in an unsorted parent.
    TreeNode *sibling = f.tree.newNote(plain->children.front().get(), true, QStringLiteral("after m"), "S1");
    ASSERT_TRUE(sibling);
    EXPECT_EQ(f.titles(plain), (QStringList {"m", "after m", "c", "x"}));
    // Every node's record was written, with the note's title.
    for (TreeNode *node : f.model.branchNodes(plain))
        EXPECT_EQ(f.record(recordKeyOf(node)).title, node->text);
    // Pictures follow the node's role: the root has its own picture, a note with children shows a
    // folder, and a leaf shows a note.
    EXPECT_EQ(f.model.root()->image, TreePicture::Root);
    EXPECT_EQ(plain->image, TreePicture::Folder);
    EXPECT_EQ(sibling->image, TreePicture::Note);
}

TEST(SectionTree, DamagedBlobLoadsWhatPrecedesTheDamage)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    f.note(root, QStringLiteral("one"));
    f.note(root, QStringLiteral("two"));
    ASSERT_TRUE(f.tree.saveSectionTree(QStringLiteral("S1"), QString()));
    NoteRecord record = f.record(RecordKeys::treeKey(QStringLiteral("S1")));
    // Chopping 5 characters breaks the last entry, "two", while the entry for "one" before it
    // stays whole.
    record.body.chop(5); // the last entry loses its tail
    ASSERT_EQ(f.db.put(RecordKeys::treeKey(QStringLiteral("S1")), record), StoreResult::Ok);

    NoteTreeModel other;
    SectionTree reader(f.db, other);
    const SectionTree::Loaded loaded = reader.getTree(QStringLiteral("S1"), QString());
    EXPECT_FALSE(loaded.error.isEmpty());
    // Two nodes are the root and "one": what decoded before the damage is kept and an error is
    // reported as well.
    EXPECT_EQ(other.nodeCount(), 2);
    EXPECT_EQ(f.titles(other.root()), QStringList {"one"});
}

TEST(SectionTree, DeleteBranchRemovesEveryRecordOfTheBranch)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *tablet = f.note(root, QStringLiteral("tablet"));
    TreeNode *inner = f.note(tablet, QStringLiteral("inner"));
    TreeNode *deep = f.note(inner, QStringLiteral("deep"));
    TreeNode *kept = f.note(root, QStringLiteral("kept"));
    // The keys are taken before the delete, because the nodes are freed along with the branch.
    const QStringList gone {recordKeyOf(tablet), recordKeyOf(inner), recordKeyOf(deep)};
    const QString keptKey = recordKeyOf(kept);
    f.tree.deleteBranch(tablet);
    for (const QString &key : gone)
        EXPECT_FALSE(f.db.store()->contains(key)) << key.toStdString();
    EXPECT_TRUE(f.db.store()->contains(keptKey));
    // What remains is the root and "kept". The root keeps its root picture after losing a child.
    EXPECT_EQ(f.model.nodeCount(), 2);
    EXPECT_EQ(f.model.root()->image, TreePicture::Root);
}

TEST(SectionTree, BranchCopiedToAnotherDatabaseCarriesEveryBodyAndLink)
{
    Fixture source;
    TreeNode *root = source.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *top = source.note(root, QStringLiteral("top"));
    TreeNode *child = source.note(top, QStringLiteral("child"));
    for (TreeNode *node : {top, child}) {
        NoteRecord r = source.record(recordKeyOf(node));
        r.body = QStringLiteral("{\\rtf1 body of %1}").arg(node->text);
        r.links = QStringLiteral("link of %1").arg(node->text);
        r.indexValue = QStringLiteral("idx");
        ASSERT_EQ(source.db.put(recordKeyOf(node), r), StoreResult::Ok);
    }
    const QString branchPath = source.dir.filePath(QStringLiteral("branch.Itv"));
    // copyBranch writes the branch, with each note's body, links and index value, to a file that
    // another database can read.
    ASSERT_TRUE(source.tree.copyBranch(top, branchPath));

    Fixture target(QStringLiteral("other.isd"));
    TreeNode *otherRoot = target.tree.addRoot(QStringLiteral("S9"), QStringLiteral("other root"));
    // The last argument true asks for new record keys, so the pasted notes must not reuse the
    // source keys checked below.
    const SectionTree::Pasted pasted = target.tree.pasteBranch(branchPath, otherRoot, Place::Child, true);
    ASSERT_TRUE(pasted.error.isEmpty()) << pasted.error.toStdString();
    ASSERT_TRUE(pasted.first);
    EXPECT_EQ(pasted.added, 2);
    ASSERT_EQ(pasted.first->children.size(), 1u);
    for (TreeNode *node : {pasted.first, pasted.first->children.front().get()}) {
        const NoteRecord r = target.record(recordKeyOf(node));
        EXPECT_EQ(r.body, QStringLiteral("{\\rtf1 body of %1}").arg(node->text));
        EXPECT_EQ(r.links, QStringLiteral("link of %1").arg(node->text));
        EXPECT_EQ(r.indexValue, QStringLiteral("idx"));
        // The target database is a separate file, but new keys were requested, so both source keys
        // must differ.
        EXPECT_NE(recordKeyOf(node), recordKeyOf(top));
        EXPECT_NE(recordKeyOf(node), recordKeyOf(child));
    }
}

TEST(SectionTree, CopyPastedInItsOwnSectionCollidesAndSwitchesToNewKeys)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *top = f.note(root, QStringLiteral("top"));
    f.note(top, QStringLiteral("child"));
    const QString path = f.dir.filePath(QStringLiteral("b.Itv"));
    ASSERT_TRUE(f.tree.copyBranch(top, path));
    // The count is taken after the copy, so the check below measures only what the paste adds.
    const qsizetype records = f.db.store()->count();
    // false keeps the copied keys, but top and child still own them in this database, so the paste
    // switches to new keys instead of overwriting them.
    const SectionTree::Pasted pasted = f.tree.pasteBranch(path, root, Place::Child, false);
    ASSERT_TRUE(pasted.error.isEmpty());
    // Five nodes: the root, the original top and child, and their pasted copies.
    EXPECT_EQ(f.model.nodeCount(), 5);
    EXPECT_NE(pasted.first, top);
    // The two new records belong to the pasted copies; the original records are untouched.
    EXPECT_EQ(f.db.store()->count(), records + 2);
    EXPECT_EQ(f.record(recordKeyOf(pasted.first)).title, QStringLiteral("top"));
}

TEST(SectionTree, CutThenPasteRestoresTheBranchWithItsRecords)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *top = f.note(root, QStringLiteral("top"));
    f.note(top, QStringLiteral("a"));
    f.note(top, QStringLiteral("b"));
    TreeNode *elsewhere = f.note(root, QStringLiteral("elsewhere"));
    NoteRecord body = f.record(recordKeyOf(top));
    body.body = QStringLiteral("kept text");
    ASSERT_EQ(f.db.put(recordKeyOf(top), body), StoreResult::Ok);
    const QString topKey = recordKeyOf(top);
    const QString path = f.dir.filePath(QStringLiteral("cut.Itv"));
    ASSERT_TRUE(f.tree.copyBranch(top, path));
    // A cut is a copy to a file followed by deleteBranch, so the records leave the store and the
    // file becomes their only copy.
    f.tree.deleteBranch(top);
    ASSERT_EQ(f.model.nodeCount(), 2);

    const SectionTree::Pasted pasted = f.tree.pasteBranch(path, elsewhere, Place::Child, true);
    ASSERT_TRUE(pasted.error.isEmpty());
    EXPECT_EQ(f.titles(pasted.first), (QStringList {"a", "b"}));
    EXPECT_EQ(f.record(recordKeyOf(pasted.first)).body, QStringLiteral("kept text"));
    // A second paste of the same cut (keys kept) writes the records back too.
    const SectionTree::Pasted again = f.tree.pasteBranch(path, root, Place::Child, false);
    ASSERT_TRUE(again.error.isEmpty());
    // The first paste used new keys, so the original keys are free again. A paste that keeps keys
    // restores the record under its old key and rewrites its body from the file.
    EXPECT_EQ(recordKeyOf(again.first), topKey);
    EXPECT_EQ(f.record(recordKeyOf(again.first)).body, QStringLiteral("kept text"));
}

TEST(SectionTree, PasteOfDamagedBranchKeepsWhatWasAddedAndSaysWhy)
{
    Fixture f;
    TreeNode *root = f.tree.addRoot(QStringLiteral("S1"), QStringLiteral("root"));
    TreeNode *top = f.note(root, QStringLiteral("top"));
    f.note(top, QStringLiteral("child"));
    const QString path = f.dir.filePath(QStringLiteral("d.Itv"));
    ASSERT_TRUE(f.tree.copyBranch(top, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Removing the last 3 bytes damages the final record in the file, the child, while the top
    // note before it stays readable.
    file.resize(file.size() - 3);
    file.close();
    Fixture other(QStringLiteral("o.isd"));
    TreeNode *otherRoot = other.tree.addRoot(QStringLiteral("S2"), QStringLiteral("root"));
    const SectionTree::Pasted pasted = other.tree.pasteBranch(path, otherRoot, Place::Child, true);
    EXPECT_FALSE(pasted.error.isEmpty());
    // One note was added, the top, and it stays in the tree with its record even though an error
    // is reported.
    EXPECT_EQ(pasted.added, 1);
    // Everything on the tree has its record.
    for (TreeNode *node : other.model.branchNodes(pasted.first))
        EXPECT_TRUE(other.db.store()->contains(recordKeyOf(node)));
}

TEST(SectionTree, LegacyCategoriesBecomeATreeOfNineWithTheirNotes)
{
    Fixture f;
    const QString section = QStringLiteral("LFWOLD");
    NoteRecord categories;
    QString list;
    for (int i = 1; i <= 9; ++i) {
        const QString name = QStringLiteral("Cat %1").arg(i);
        // Each category name is stored as a two-digit length followed by the name; "Cat 1" has 5
        // characters and becomes "05Cat 1".
        list += QStringLiteral("%1").arg(name.size(), 2, 10, QChar('0')) + name;
    }
    categories.body = list;
    ASSERT_EQ(f.db.put(RecordKeys::legacyCategoriesKey(section), categories), StoreResult::Ok);
    NoteRecord note;
    note.kindTag = RecordKeys::legacyCategoryNoteTag(section, 3);
    note.title = QStringLiteral("old note");
    // The note belongs to category 3 through its kind tag alone; the key it is stored under is not
    // tied to the category.
    ASSERT_EQ(f.db.put(QStringLiteral("36000.5"), note), StoreResult::Ok);

    const SectionTree::Loaded loaded = f.tree.getTree(section, QStringLiteral("\u00B6 Old"));
    EXPECT_TRUE(loaded.legacy);
    TreeNode *root = f.model.root();
    ASSERT_TRUE(root);
    // The converted root takes "R" plus the section key, is sorted, and holds one child for each
    // of the nine categories.
    EXPECT_EQ(root->key, QStringLiteral("R") + section);
    EXPECT_TRUE(root->sorted);
    ASSERT_EQ(root->children.size(), 9u);
    // A category node's key is "K" plus the record key of that category, which getTree also writes
    // with the category name as its title.
    TreeNode *third = f.model.find(QStringLiteral("K") + RecordKeys::legacyCategoryKey(section, 3));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->text, QStringLiteral("Cat 3"));
    EXPECT_EQ(f.titles(third), QStringList {"old note"});
    EXPECT_EQ(f.record(section).kindTag, QStringLiteral("R") + section);
    EXPECT_EQ(f.record(RecordKeys::legacyCategoryKey(section, 3)).title, QStringLiteral("Cat 3"));
    // No tree record yet: it is written when the section is left.
    EXPECT_FALSE(f.db.store()->contains(RecordKeys::treeKey(section)));
}

TEST(BranchClipboard, StateIsSharedThroughItsFile)
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString branch = dir.filePath(QStringLiteral("x.Itv"));
    // The branch file is created empty, so that remember is given a path that exists.
    QFile(branch).open(QIODevice::WriteOnly);
    BranchClipboard one(state);
    BranchClipboard two(state);
    // The state is written through a file, not held in memory, so a second object on the same path
    // sees it at once.
    one.remember({branch, QStringLiteral("S1"), true});
    const BranchClipboard::State seen = two.current();
    EXPECT_EQ(seen.branchPath, branch);
    EXPECT_EQ(seen.sectionKey, QStringLiteral("S1"));
    EXPECT_TRUE(seen.newKeys);
    // The change goes both ways: a change made through the second object is read back through the
    // first.
    two.setNewKeys(false);
    EXPECT_FALSE(one.current().newKeys);
}

// Without a runtime folder the state goes to the user's own data folder,
// never the shared temporary folder where another user could plant a link.
TEST(BranchClipboard, WithoutRuntimeFolderStateStaysInTheUsersOwnFolder)
{
    QTemporaryDir home;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // The runtime folder is unset and the data folder points into a temporary home, so statePath
    // has to fall back to the data folder.
    const QString path = BranchClipboard().statePath();
    // The saved values are put back right after the call, so the changed environment does not leak
    // into later tests.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedData);
    EXPECT_EQ(path, home.filePath(QStringLiteral("leafwise/leafwise-branch")));
    // statePath also creates the leafwise folder, not only the path to the file.
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("leafwise"))).isDir());
}
