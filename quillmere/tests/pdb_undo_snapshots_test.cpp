/*
 * Tests UndoSnapshots, which saves an outline's whole state as a byte image and restores it into
 * an outline. A static take and restore pair is checked for exact equality of items, settings,
 * header and expanded state. A one-step undo object is then checked: its undo call alternates
 * between undoing and redoing, and its menu text follows. The last test shows that a restored
 * snapshot keeps branch completions exactly as they were, while PdbReader reading the same image
 * rolls them up.
 */
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"
#include "quillmere/pdb/undo_snapshots.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// A small outline touching every stored value.
Outline sample()
{
    Outline o;
    o.settings().setTreeName("Plans");
    o.settings().setProject(true);
    o.settings().setNumberStyle(1, TreeSettings::UpperLetters);
    o.settings().setCategoryByte(0x93);
    // The title holds a LF, so line ends in titles pass through the snapshot too.
    CQMTreeItem *a = o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "Alpha\nsecond line", "note"));
    a->setAction(true);
    CQMTreeItem *b = a->appendChild(std::make_unique<CQMTreeItem>(nullptr, "Beta", QByteArrayView()));
    b->setAction(true);
    b->setCompletion(60);
    b->setPriority(2);
    b->setStartDate(HandheldDate::pack(2026, 1, 2));
    b->setDueDate(HandheldDate::pack(2026, 3, 4));
    CQMTreeItem *c = b->appendChild(std::make_unique<CQMTreeItem>(nullptr, "Gamma", QByteArrayView()));
    c->setRepeatType(CQMTreeItem::RepeatWeekly);
    c->setRepeatDay(0x2A);
    a->setExpanded(true);
    b->setExpanded(false);
    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "Delta", QByteArrayView()));
    // Completions are rolled up so the sample starts consistent; the last test relies on this.
    o.rollUpAll();
    return o;
}

// The stored state of one item; comparing pre-order lists of these compares whole trees, and level
// catches wrong nesting.
struct Shape {
    QByteArray title, note;
    ItemAttributes attr;
    bool expanded;
    int level;
    bool operator==(const Shape &) const = default;
};

std::vector<Shape> shape(const Outline &o)
{
    std::vector<Shape> out;
    for (const CQMTreeItem *i : o.preOrder())
        out.push_back({i->title(), i->note(), i->attributes(), i->isExpanded(), i->level()});
    return out;
}

} // namespace

TEST(UndoSnapshots, RestoreGivesBackTheSavedOutline)
{
    Outline o = sample();
    // restore must rebuild everything from this image alone, into a different outline.
    const QByteArray image = UndoSnapshots::take(o);
    const std::vector<Shape> before = shape(o);
    const TreeSettings settings = o.settings();
    const DatabaseHeader header = o.header();

    Outline other;
    ASSERT_TRUE(UndoSnapshots::restore(image, other));
    EXPECT_EQ(shape(other), before);
    EXPECT_EQ(other.settings(), settings);
    EXPECT_EQ(other.header(), header);
    EXPECT_TRUE(other.root()->child(0)->isExpanded());
    EXPECT_FALSE(other.root()->child(0)->child(0)->isExpanded());
}

TEST(UndoSnapshots, UndoAndRedoAlternate)
{
    Outline o = sample();
    UndoSnapshots undo;
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(undo.menuText(), QStringLiteral("&Undo\tCtrl+Z"));
    EXPECT_FALSE(undo.undo(o));

    // The step name and the selection (rows 0 and 2, caret on row 2) are stored with the snapshot
    // and given back on undo.
    ASSERT_TRUE(undo.record(o, QStringLiteral("Change Tree Details"), {{0, 2}, 2}));
    o.settings().setTreeNote("added note");
    o.root()->child(1)->setTitle("Changed");
    const std::vector<Shape> after = shape(o);
    EXPECT_EQ(undo.menuText(), QStringLiteral("Undo Change Tree Details\tCtrl+Z"));

    ASSERT_TRUE(undo.undo(o));
    EXPECT_TRUE(o.settings().treeNote().isNull());
    EXPECT_EQ(o.root()->child(1)->title(), QByteArray("Delta"));
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.menuText(), QStringLiteral("Redo Change Tree Details\tCtrl+Z"));
    EXPECT_EQ(undo.selection().rows, (QList<int> {0, 2}));
    EXPECT_EQ(undo.selection().caretRow, 2);

    // A second undo swaps the states back, acting as redo.
    ASSERT_TRUE(undo.undo(o)); // redo
    EXPECT_EQ(o.settings().treeNote(), QByteArray("added note"));
    EXPECT_EQ(shape(o), after);
    EXPECT_TRUE(undo.canUndo());

    // A new step replaces the old one, even when nothing then changes.
    ASSERT_TRUE(undo.record(o, QStringLiteral("Change Title")));
    EXPECT_EQ(undo.menuText(), QStringLiteral("Undo Change Title\tCtrl+Z"));
    ASSERT_TRUE(undo.undo(o));
    EXPECT_EQ(shape(o), after);
    // discard drops the step together with its name.
    undo.discard();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    EXPECT_TRUE(undo.stepName().isEmpty());
}

TEST(UndoSnapshots, RestoreKeepsABranchCompletionThatARollUpWouldChange)
{
    // Raising a project branch's own completion leaves it different from
    // its children's; undo must still give back exactly that state, while
    // loading the same image as a file rolls it up.
    Outline o = sample();
    CQMTreeItem *a = o.root()->child(0);
    a->setCompletion(a->completion() + 10);
    const int kept = a->completion();
    const QByteArray image = UndoSnapshots::take(o);

    Outline restored;
    ASSERT_TRUE(UndoSnapshots::restore(image, restored));
    EXPECT_EQ(restored.root()->child(0)->completion(), kept);
    EXPECT_EQ(shape(restored), shape(o));

    Outline loaded;
    ASSERT_TRUE(PdbReader::read(image, loaded).ok);
    // The reader rolls the raised completion back down to what the children give, 10 less.
    EXPECT_EQ(loaded.root()->child(0)->completion(), kept - 10);
}
