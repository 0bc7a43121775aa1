/*
 * Drives the outline view with key presses and direct command calls, then checks the outline's
 * shape, the saved bytes, the undo entry and the selection. Each test opens an outline from a
 * compact shape text through the fixture, selects items by title and sends keys. The result is
 * read either from the document in memory or, through saved() and PdbFile::load, from the file on
 * disk. key() sends each press to whichever widget is taking keys: the visible title editor while
 * a title is being edited, and the view otherwise.
 */
#include "outline_view_fixture.h"
#include "view_test_support.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/pdb/pdb_file.h"
#include "quillmere/view/outline_model.h"
#include "quillmere/view/quillmere_view.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// Adds key routing to the outline view fixture, so the same call works whether or not a title is
// being edited.
class ViewEditing : public OutlineViewFixture {
protected:
    // The open title editor, found among the view's widgets rather than by
    // the focus, which a loaded window manager may hand over a moment late.
    QWidget *titleEditor() const
    {
        // Takes the first visible plain-text editor below the view, since only the title editor is
        // shown while editing.
        for (auto *editor : view->findChildren<QPlainTextEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        // Null when no title editor is visible.
        return nullptr;
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The view decides where the key goes, so a Tab typed during title editing reaches the
        // editor, not the tree.
        QWidget *target = view->isEditingTitle() ? titleEditor() : static_cast<QWidget *>(view.get());
        QTest::keyClick(target, Qt::Key(k), mods);
        // Keys in the title editor run their command once the key is done.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ViewEditing, IndentAndOutdentAtTheEdges)
{
    open("A B(C) D");
    struct Step {
        QStringList selection;
        int key;
        Qt::KeyboardModifiers mods;
        QString shape;
    };
    // The first three steps leave the shape unchanged: A has no earlier sibling to go under, A has
    // no parent to leave, and C has no earlier sibling inside B.
    const Step steps[] = {
        {{"A"}, Qt::Key_Tab, Qt::NoModifier, "A B(C) D"}, // first child: stays
        {{"A"}, Qt::Key_Backtab, Qt::ShiftModifier, "A B(C) D"}, // top level: stays
        {{"C"}, Qt::Key_Tab, Qt::NoModifier, "A B(C) D"}, // first among its siblings
        {{"B", "C"}, Qt::Key_Tab, Qt::NoModifier, "A(B(C)) D"}, // the branch moves, its child with it
    };
    // The step index is streamed into each failure so the failing step can be told apart.
    for (size_t i = 0; i < std::size(steps); ++i) {
        select(steps[i].selection);
        key(steps[i].key, steps[i].mods);
        EXPECT_EQ(shapeOf(doc->outline()), steps[i].shape) << i;
    }
    select({"D"});
    // D goes under its previous sibling A as the last child, after B(C).
    key(Qt::Key_Tab);
    EXPECT_EQ(saved(), QStringLiteral("A(B(C) D)"));
    // Outdent puts the item right after its parent; later siblings stay.
    select({"B"});
    // From A(B(C) D), B leaves A and lands right after it with its child C, while D stays under A.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(saved(), QStringLiteral("A(D) B(C)"));
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Move"));
}

TEST_F(ViewEditing, OutdentKeepsTheOrderOfSeveralItems)
{
    // Outdenting B and C together keeps B before C, both placed after P.
    open("P(A B C)");
    select({"B", "C"});
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(saved(), QStringLiteral("P(A) B C"));
}

TEST_F(ViewEditing, DeletingABranchWithASelectedChildDeletesItOnce)
{
    open("A(B C) D E");
    // C is inside the selected A, so it goes with A and is not deleted a second time; only D is
    // left.
    select({"A", "C", "E"});
    key(Qt::Key_Delete);
    EXPECT_EQ(saved(), QStringLiteral("D"));
    EXPECT_EQ(doc->undo().menuText(), QStringLiteral("Undo Clear\tCtrl+Z"));
}

TEST_F(ViewEditing, UndoThenRedoRestoresTheExactBytes)
{
    open("A(B C) D");
    const QByteArray before = fileBytes(path);
    select({"B"});
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    select({"D"});
    key(Qt::Key_Delete);
    saved();
    const QByteArray after = fileBytes(path);
    ASSERT_NE(after, before);

    // Undo holds one level: undoing the delete turns the entry into a redo of the same step.
    view->undo();
    EXPECT_EQ(doc->undo().menuText(), QStringLiteral("Redo Clear\tCtrl+Z"));
    saved();
    // Undo holds one step: the outline just before the delete.
    EXPECT_EQ(shapeOfFile(path), QStringLiteral("A(C) B D"));
    // The second undo acts as a redo and must give back the very bytes saved after the delete.
    view->undo();
    saved();
    EXPECT_EQ(fileBytes(path), after);
    EXPECT_EQ(doc->undo().menuText(), QStringLiteral("Undo Clear\tCtrl+Z"));
}

TEST_F(ViewEditing, UndoOfASingleCommandGivesTheFileBack)
{
    open("A(B) C");
    const QByteArray before = fileBytes(path);
    select({"C"});
    key(Qt::Key_Tab);
    view->undo();
    saved();
    EXPECT_EQ(fileBytes(path), before);
    // The items selected before the command are selected again.
    ASSERT_EQ(view->selectedItems().size(), 1u);
    EXPECT_EQ(view->selectedItems().front()->titleText(), QStringLiteral("C"));
}

TEST_F(ViewEditing, NewItemsAndTitleEditing)
{
    open("A B");
    select({"A"});
    // Return on A makes a new empty item after A and opens its title for editing.
    key(Qt::Key_Return);
    ASSERT_TRUE(view->isEditingTitle());
    // The title edit recorded its own step over the new item's.
    EXPECT_EQ(doc->undo().menuText(), QStringLiteral("Undo Change Title\tCtrl+Z"));
    QTest::keyClicks(titleEditor(), QStringLiteral("Milk"));
    // With the editor open, Tab indents the new item under A and leaves the editor open.
    key(Qt::Key_Tab); // indents while editing, and editing goes on
    ASSERT_TRUE(view->isEditingTitle());
    QTest::keyClicks(titleEditor(), QStringLiteral("s"));
    // Shift+Return makes a leaf under the item being edited, so Oat becomes a child of Milks.
    key(Qt::Key_Return, Qt::ShiftModifier); // new leaf below the edited item
    QTest::keyClicks(titleEditor(), QStringLiteral("Oat"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(view->isEditingTitle());
    EXPECT_EQ(saved(), QStringLiteral("A(Milks(Oat)) B"));
    // Undo returns to the state just after the new item was made.
    view->undo();
    // The "-" is how the shape text shows the empty title of the new child.
    EXPECT_EQ(shapeOf(doc->outline()), QStringLiteral("A(Milks(-)) B"));
}

TEST_F(ViewEditing, NewBranchInAnEmptyOutlineAndNewLeafNeedsASelection)
{
    open("");
    // With nothing selected, newLeaf adds nothing; newBranch still adds one item and opens its
    // title.
    view->newLeaf();
    EXPECT_EQ(doc->outline().itemCount(), 0);
    view->newBranch();
    EXPECT_EQ(doc->outline().itemCount(), 1);
    EXPECT_TRUE(view->isEditingTitle());
}

TEST_F(ViewEditing, TitlesStopAt255Characters)
{
    open("A");
    select({"A"});
    view->editTitle(item("A"));
    auto *editor = qobject_cast<QPlainTextEdit *>(titleEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // After selecting all, 255 x's replace the title and the extra y is refused at the limit.
    QTest::keyClicks(editor, QString(255, 'x'));
    QTest::keyClicks(editor, QStringLiteral("y"));
    key(Qt::Key_Escape);
    // An item found by a title of exactly 255 x's shows the y was dropped.
    EXPECT_EQ(item(QString(255, 'x')) != nullptr, true);
    EXPECT_EQ(doc->outline().root()->child(0)->title().size(), 255);
}

TEST_F(ViewEditing, CompletionKeys)
{
    struct Case {
        quint16 flags;
        int start;
        Qt::KeyboardModifiers mods;
        int expected;
    };
    // Space moves the completion forward and Shift+Space back; the expected values follow the
    // cases' own comments, e.g. a project item at 30 goes to 40.
    const Case cases[] = {
        {0x8206, 0, Qt::NoModifier, 100}, // standard: done
        {0x8206, 100, Qt::ShiftModifier, 0}, // standard: back to not done
        {0x8306, 30, Qt::NoModifier, 40}, // project: steps of ten
        {0x8306, 100, Qt::NoModifier, 0}, // project: 100 wraps to 0
        {0x8306, 0, Qt::ShiftModifier, 100}, // project: 0 wraps to 100
    };
    // Each case opens a fresh outline with these flags, makes A an action at the start value,
    // presses Space, then reloads the saved file.
    for (const Case &c : cases) {
        open("A", c.flags);
        item("A")->setAction(true);
        item("A")->setCompletion(c.start);
        select({"A"});
        key(Qt::Key_Space, c.mods);
        saved();
        Outline reread;
        ASSERT_TRUE(PdbFile::load(path, reread).ok);
        // The flags and start value are streamed into failures to tell the cases apart.
        EXPECT_EQ(reread.root()->child(0)->completion(), c.expected) << c.flags << ' ' << c.start;
    }
}

TEST_F(ViewEditing, ToggleActionAndDeleteNote)
{
    open("A(B) C");
    item("C")->setNoteText(QStringLiteral("remember"));
    select({"A", "C"});
    // Both A and C become actions; B, not selected, stays a regular item even though its parent
    // changed.
    view->toggleAction();
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Toggle Action"));
    select({"C"});
    view->deleteNote();
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Delete Note"));
    saved();
    Outline reread;
    ASSERT_TRUE(PdbFile::load(path, reread).ok);
    EXPECT_TRUE(findItem(reread, "A")->isAction());
    EXPECT_FALSE(findItem(reread, "B")->isAction());
    EXPECT_TRUE(findItem(reread, "C")->isAction());
    EXPECT_FALSE(findItem(reread, "C")->hasNote());
}

TEST_F(ViewEditing, SelectionCommands)
{
    open("A(B C) D");
    item("B")->setAction(true);
    item("C")->setAction(true);
    item("C")->setCompletion(100);
    item("D")->setAction(true);
    item("D")->setStartDate(HandheldDate::today());
    item("D")->setDueDate(HandheldDate::today());
    // All branches are collapsed first; B, inside the collapsed A, is still selected below.
    view->collapseAllItems();
    // Undone actions are B and D; C is done at 100, and A is not an action.
    view->selectUndone();
    QStringList titles;
    for (CQMTreeItem *i : view->selectedItems())
        titles << i->titleText();
    EXPECT_EQ(titles, QStringList({"B", "D"}));
    view->selectDueToday();
    ASSERT_EQ(view->selectedItems().size(), 1u);
    EXPECT_EQ(view->selectedItems().front()->titleText(), QStringLiteral("D"));
    // Only C, completed, is picked for purging.
    view->selectToPurge();
    ASSERT_EQ(view->selectedItems().size(), 1u);
    EXPECT_EQ(view->selectedItems().front()->titleText(), QStringLiteral("C"));
    // The two top-level items are A and D.
    view->selectTopLevel();
    EXPECT_EQ(view->selectedItems().size(), 2u);
}

TEST_F(ViewEditing, ExpandAndCollapseAreSaved)
{
    open("A(B(C)) D");
    // Collapsing is written to the file: A reads back as not expanded.
    view->collapseAllItems();
    saved();
    Outline reread;
    ASSERT_TRUE(PdbFile::load(path, reread).ok);
    EXPECT_FALSE(findItem(reread, "A")->isExpanded());
    select({"A"});
    // Expanding A's branch also expands its descendant B.
    view->expandBranch();
    saved();
    ASSERT_TRUE(PdbFile::load(path, reread).ok);
    EXPECT_TRUE(findItem(reread, "A")->isExpanded());
    EXPECT_TRUE(findItem(reread, "B")->isExpanded());
}
