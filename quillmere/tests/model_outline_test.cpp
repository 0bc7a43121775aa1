/*
 * Tests the outline model: completion roll-up in project trees, pre-order traversal, item type
 * changes, and the TreeSettings and DatabaseHeader values that describe a tree file. Roll-up cases
 * build a branch under the root, call rollUpFrom on a descendant or call rollUpAll, then read the
 * branch's completion. Settings cases check flag bits, the 32-byte database name, note line
 * breaks, the category byte and number styles.
 */
#include "quillmere/model/outline.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// Appends a new child to parent with the given action flag and completion and returns it, so
// callers can chain levels.
CQMTreeItem *add(CQMTreeItem *parent, bool action, int completion)
{
    CQMTreeItem *item = parent->appendChild(std::make_unique<CQMTreeItem>());
    item->setAction(action);
    item->setCompletion(completion);
    return item;
}

} // namespace

TEST(Outline, RollUpTable)
{
    struct Child {
        bool action;
        int completion;
    };
    struct Case {
        std::vector<Child> children;
        int expected;
    };
    // A branch's completion is the sum of all child completions divided by the number of action
    // children, capped at 100. For example, 50 + 100 + 0 = 150 over 2 is 75, 20 over 3 truncates
    // to 6, and 200 over 1 is capped; with no action child the result is 0.
    const std::vector<Case> cases = {
        {{{true, 50}, {true, 100}, {false, 0}}, 75},
        {{{false, 0}, {false, 0}}, 0}, // no action child: 0
        {{{true, 30}}, 30},
        {{{true, 0}, {true, 10}, {true, 10}}, 6}, // integer division
        {{{false, 100}, {false, 100}, {true, 0}}, 100}, // regular totals count; capped
    };
    for (const Case &c : cases) {
        Outline outline;
        // Roll-up only runs in project trees, as the next case shows, and the branch's starting 40
        // is overwritten by the computed value.
        outline.settings().setProject(true);
        CQMTreeItem *branch = add(outline.root(), true, 40);
        CQMTreeItem *last = nullptr;
        for (const Child &child : c.children)
            last = add(branch, child.action, child.completion);
        outline.rollUpFrom(last);
        EXPECT_EQ(branch->completion(), c.expected);
    }
}

TEST(Outline, RollUpWalksToTheTopAndOnlyInProjectTrees)
{
    Outline outline;
    CQMTreeItem *top = add(outline.root(), true, 0);
    CQMTreeItem *mid = add(top, true, 0);
    CQMTreeItem *leaf = add(mid, true, 80);
    outline.rollUpFrom(leaf);
    EXPECT_EQ(top->completion(), 0); // standard tree: nothing
    outline.settings().setProject(true);
    outline.rollUpFrom(leaf);
    // With one action child per level, the 80 passes unchanged through mid to top.
    EXPECT_EQ(mid->completion(), 80);
    EXPECT_EQ(top->completion(), 80);
    leaf->setCompletion(20);
    // rollUpAll recomputes the whole tree without being given a start item, so the leaf's new 20
    // still reaches top.
    outline.rollUpAll();
    EXPECT_EQ(top->completion(), 20);
}

TEST(Outline, ProjectBranchOfRegularChildrenLosesCompletionAndBranchIcon)
{
    Outline outline;
    outline.settings().setProject(true);
    CQMTreeItem *branch = add(outline.root(), true, 70);
    add(branch, false, 0);
    add(branch, false, 0);
    outline.rollUpFrom(branch->child(1));
    EXPECT_EQ(branch->completion(), 0);
    EXPECT_FALSE(branch->isProjectBranch());
    // 10 is also the project icon of a childless action item at 0%, so this branch is drawn like a
    // leaf.
    EXPECT_EQ(outline.imageIndex(*branch), 10);
}

TEST(Outline, PreOrder)
{
    Outline outline;
    CQMTreeItem *a = add(outline.root(), false, 0);
    CQMTreeItem *b = add(a, false, 0);
    CQMTreeItem *c = add(b, false, 0);
    CQMTreeItem *d = add(a, false, 0);
    CQMTreeItem *e = add(outline.root(), false, 0);
    // Pre-order lists each parent before its children and keeps siblings in insertion order; the
    // root itself is not in the list.
    EXPECT_EQ(outline.preOrder(), (std::vector<CQMTreeItem *> {a, b, c, d, e}));
}

TEST(TreeSettings, DefaultsForANewOutline)
{
    const TreeSettings s;
    // 0x8206 sets bits 1, 2, 9 and 15; the accessors below read numbering, due dates and
    // action-by-default as on and project as off.
    EXPECT_EQ(s.flags(), 0x8206);
    EXPECT_TRUE(s.showNumbering());
    EXPECT_TRUE(s.showDueDates());
    EXPECT_TRUE(s.newItemsAreActions());
    EXPECT_FALSE(s.isProject());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.reservedWord(i), 0xFFFF);
    EXPECT_EQ(s.databaseName(), QByteArray(32, '\0'));
    EXPECT_FALSE(s.hasDatabaseName());
    EXPECT_TRUE(s.treeNote().isNull());
}

TEST(TreeSettings, FlagSettersReportChangesAndKeepOtherBits)
{
    TreeSettings s;
    s.setFlags(0x8206 | 0x4000);
    EXPECT_FALSE(s.setShowNumbering(true));
    EXPECT_TRUE(s.setProject(true));
    EXPECT_TRUE(s.setShowPriorities(true));
    EXPECT_TRUE(s.setShowDueDates(false));
    EXPECT_TRUE(s.setNewItemsAreActions(false));
    // Starting from 0xC206, clearing due dates and new-items-are-actions removes bits 2 and 9, and
    // setting project and priorities adds bits 0 and 8, giving 0xC103. Bit 1 was already set, and
    // 0x4000 and 0x8000 are kept.
    EXPECT_EQ(s.flags(), 0xC103);
}

TEST(TreeSettings, DatabaseNameRules)
{
    struct Case {
        QByteArray entered;
        QByteArray stored;
        QByteArray treeName;
    };
    // Names gain a QM_ prefix unless they already have one and are cut to 31 bytes, so 40 x's keep
    // 28 after the prefix and at least one NUL remains in the 32-byte field; treeName strips the
    // prefix again.
    const Case cases[] = {
        {"Groceries", "QM_Groceries", "Groceries"},
        {"QM_Work", "QM_Work", "Work"},
        {QByteArray(40, 'x'), "QM_" + QByteArray(28, 'x'), QByteArray(28, 'x')},
        {"QM_" + QByteArray(40, 'y'), "QM_" + QByteArray(28, 'y'), QByteArray(28, 'y')},
    };
    for (const Case &c : cases) {
        TreeSettings s;
        s.setTreeName(c.entered);
        EXPECT_EQ(s.databaseName(), c.stored + QByteArray(32 - c.stored.size(), '\0'));
        EXPECT_EQ(s.treeName(), c.treeName);
    }
}

TEST(TreeSettings, NoteCategoryAndStyles)
{
    TreeSettings s;
    s.setTreeNoteFromEditor("a\r\nb\rc");
    // Only CR LF pairs from the editor become LF; the lone CR after b is kept.
    EXPECT_EQ(s.treeNote(), QByteArray("a\nb\rc"));
    s.setTreeNoteFromEditor("");
    EXPECT_TRUE(s.treeNote().isNull());

    s.setCategoryByte(0xC5);
    // Only the low bits of the category byte hold the index, so 0xC5 reads as 5; an index of 16 is
    // out of range and leaves the byte at 3.
    EXPECT_EQ(s.categoryIndex(), 5);
    s.setCategoryIndex(3);
    EXPECT_EQ(s.categoryByte(), 3);
    s.setCategoryIndex(16);
    EXPECT_EQ(s.categoryByte(), 3);

    EXPECT_TRUE(s.setNumberStyle(2, TreeSettings::UpperLetters));
    EXPECT_FALSE(s.setNumberStyle(2, TreeSettings::UpperLetters));
    EXPECT_FALSE(s.setNumberStyle(-1, TreeSettings::LowerLetters));
    // Negative levels and styles beyond 2 are rejected, and setting the style already in place
    // reports no change.
    EXPECT_FALSE(s.setNumberStyle(0, 3));
    EXPECT_EQ(s.numberStyle(-1), TreeSettings::Digits);
    s.setRawNumberStyle(4, 7); // unknown style read from a file numbers with digits
    EXPECT_EQ(s.numberStyle(4), TreeSettings::Digits);
}

TEST(DatabaseHeader, NewOutlineDatesAreLocalSecondsSince1904)
{
    const QDateTime local(QDate(1904, 1, 2), QTime(0, 0, 10));
    // One day plus ten seconds after 1904-01-01 00:00 local time is 86400 + 10 = 86410 seconds.
    EXPECT_EQ(DatabaseHeader::handheldSeconds(local), 86410u);
    const DatabaseHeader h = DatabaseHeader::forNewOutline(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    EXPECT_EQ(h.creationDate, h.modificationDate);
    EXPECT_EQ(h.creationDate, h.backupDate);
    EXPECT_EQ(h.attributes, 0x0008);
    EXPECT_EQ(h.modificationNumber, 0u);
}

TEST(Outline, ItemTypeChange)
{
    Outline outline;
    CQMTreeItem *branch = add(outline.root(), false, 0);
    CQMTreeItem *leaf = add(branch, true, 80);
    EXPECT_FALSE(outline.setItemType(leaf, true));
    EXPECT_EQ(leaf->completion(), 80);

    // Standard tree: the completion restarts, nothing rolls up.
    branch->setCompletion(30);
    EXPECT_TRUE(outline.setItemType(branch, true));
    EXPECT_TRUE(branch->isAction());
    EXPECT_EQ(branch->completion(), 0);

    // Project tree: a project branch keeps its computed completion.
    outline.settings().setProject(true);
    outline.rollUpAll();
    // In the project tree the branch's only action child is the leaf at 80, so roll-up gives the
    // branch 80.
    ASSERT_EQ(branch->completion(), 80);
    EXPECT_TRUE(outline.setItemType(branch, false));
    EXPECT_EQ(branch->completion(), 80);
    // The leaf turning regular restarts at 0 and rolls up to its parent.
    EXPECT_TRUE(outline.setItemType(leaf, false));
    EXPECT_EQ(leaf->completion(), 0);
    // Once the leaf turns regular the branch has no action child, so its rolled-up completion is
    // 0.
    EXPECT_EQ(branch->completion(), 0);
}

TEST(TreeSettings, DisplayTextForNameAndNote)
{
    TreeSettings s;
    s.setTreeNameText(QStringLiteral("M\u00e4rz"));
    // Display text is stored in a single-byte encoding, so ä becomes the byte 0xE4 after the QM_
    // prefix.
    EXPECT_EQ(s.databaseName().left(8), QByteArray("QM_M\xe4rz\0", 8));
    EXPECT_EQ(s.treeNameText(), QStringLiteral("M\u00e4rz"));
    s.setTreeNoteText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(s.treeNote(), QByteArray("one\ntwo"));
    EXPECT_EQ(s.treeNoteText(), QStringLiteral("one\ntwo"));
}
