/*
 * Exercises PasteList, the in-memory model of categories and their items, through its public
 * calls. These cover lookup, adding under per-category limits and locks, merging, moving, removal,
 * text search and the change flags, plus the path rules of ExampleFile. Each test builds a list
 * with appendCategory and appendItem, picks a current category and acts on it. It then compares
 * stored item aliases with the current list, which must mirror the current category after every
 * change.
 */
#include "clipsheaf/model/example_file.h"
#include "clipsheaf/model/paste_list.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using clipsheaf::testing::textItem;
using clipsheaf::testing::writeBytes;

namespace {
// Collects the aliases of one category's items in stored order; the expectations show textItem
// gives each item an alias equal to its text.
QStringList aliases(const PasteList &list, int category)
{
    QStringList out;
    for (const auto &item : list.category(category).items)
        out.append(item->Alias);
    return out;
}

// Besides collecting the current list's aliases, checks that each entry's cached alias still
// equals its item's, so a stale entry fails where it is read.
QStringList currentAliases(const PasteList &list)
{
    QStringList out;
    for (const CurrentEntry &e : list.currentList()) {
        EXPECT_EQ(e.alias, e.item->Alias);
        out.append(e.alias);
    }
    return out;
}
} // namespace

TEST(PasteList, LookupTriesTheCurrentCategoryFirstAndIsCaseSensitive)
{
    PasteList list;
    list.appendCategory("A");
    list.appendCategory("B");
    list.appendCategory("A"); // a duplicate only a damaged file could bring
    // Lookup starts at the current category. With index 2 current, "A" resolves to 2, not 0. With
    // index 1 ("B") current, the search falls back to the first "A" at 0. The lowercase "a"
    // matches nothing.
    list.setCurrentCategory(2);
    EXPECT_EQ(list.indexOfCategory("A"), 2);
    EXPECT_EQ(list.indexOfCategory("B"), 1);
    EXPECT_EQ(list.indexOfCategory("a"), -1);
    list.setCurrentCategory(1);
    EXPECT_EQ(list.indexOfCategory("A"), 0);
}

TEST(PasteList, AddingPutsNewestFirstAndTrimsToTheLimit)
{
    struct Case {
        // As the cases use it, the first field is the item limit and the second the lock flag.
        TCategoryRec rec;
        int existing;
        QStringList expected;
        bool added, trimmed;
    };
    // Worked cases, each starting from three items. Limit 3, unlocked: "new" goes in front and
    // "i2" is dropped. Limit 3, locked: the add is refused. Limit 4 or no limit: there is room.
    const Case cases[] = {
        {{0, 0}, 3, {"new", "i0", "i1", "i2"}, true, false},
        {{3, 0}, 3, {"new", "i0", "i1"}, true, true}, // unlocked: the oldest goes
        {{3, 1}, 3, {"i0", "i1", "i2"}, false, false}, // locked and full: refused
        {{4, 1}, 3, {"new", "i0", "i1", "i2"}, true, false},
        {{0, 1}, 0, {"new"}, true, false}, // a lock without a limit locks nothing
    };
    for (const Case &c : cases) {
        PasteList list;
        list.appendCategory("Cat", c.rec);
        for (int i = 0; i < c.existing; ++i)
            list.appendItem(0, textItem(QString("i%1").arg(i)));
        list.setCurrentCategory(0);
        // false sends the item to the current category only.
        const AddResult r = list.addItem(textItem("new"), false);
        EXPECT_EQ(aliases(list, 0), c.expected);
        EXPECT_EQ(currentAliases(list), c.expected);
        EXPECT_EQ(r.addedToCurrent, c.added);
        EXPECT_EQ(r.trimmedCurrent, c.trimmed);
    }
}

TEST(PasteList, AddingToEveryCategorySkipsLockedFullOnes)
{
    PasteList list;
    list.appendCategory("Open");
    list.appendCategory("Full", {1, 1});
    list.appendCategory("Rolling", {1, 0});
    list.appendItem(1, textItem("kept"));
    list.appendItem(2, textItem("old"));
    list.setCurrentCategory(1);
    // true offers the item to every category. "Full" (limit 1, locked, already holding "kept")
    // refuses, so two categories receive it, and addedToCurrent is false because "Full" is
    // current.
    const AddResult r = list.addItem(textItem("new"), true);
    EXPECT_EQ(r.categoriesReceiving, 2);
    EXPECT_FALSE(r.addedToCurrent);
    EXPECT_EQ(aliases(list, 0), QStringList {"new"});
    EXPECT_EQ(aliases(list, 1), QStringList {"kept"});
    EXPECT_EQ(aliases(list, 2), QStringList {"new"});
    // The copy placed in "Rolling" carries the receiving category's name.
    EXPECT_EQ(list.category(2).items.front()->CategoryName, QString("Rolling"));
    EXPECT_EQ(currentAliases(list), QStringList {"kept"});
}

TEST(PasteList, CurrentListFollowsEditsMovesAndCategoryChanges)
{
    PasteList list;
    list.appendCategory("One");
    list.appendCategory("Two");
    for (int i = 0; i < 3; ++i)
        list.appendItem(0, textItem(QString("a%1").arg(i)));
    list.appendItem(1, textItem("b0"));
    list.setCurrentCategory(0);

    // Edits go through a copy and replaceItem; the current list must then show the new alias.
    TItemRec edited = list.item(0, 1);
    edited.Alias = "renamed";
    list.replaceItem(0, 1, edited);
    EXPECT_EQ(currentAliases(list), (QStringList {"a0", "renamed", "a2"}));

    // Moving a0 to the front of category 1 takes it out of the current list and rewrites its
    // CategoryName to "Two".
    list.moveItem(0, 0, 1, 0);
    EXPECT_EQ(currentAliases(list), (QStringList {"renamed", "a2"}));
    EXPECT_EQ(list.item(1, 0).CategoryName, QString("Two"));

    list.moveCategory(0, 1); // the current category moves along
    EXPECT_EQ(list.currentCategory(), 1);
    EXPECT_EQ(list.category(list.currentCategory()).name, QString("One"));

    // Index 1 now holds "One", whose first item is "renamed"; afterwards alias lookup in the
    // current category finds a2 and returns null for an unknown alias.
    list.removeItem(1, 0);
    EXPECT_EQ(currentAliases(list), QStringList {"a2"});
    EXPECT_EQ(list.currentItemByAlias("a2"), &list.item(1, 0));
    EXPECT_EQ(list.currentItemByAlias("zz"), nullptr);

    // Removing the current category leaves index 0, now "Two" holding a0 and b0, as current.
    list.removeCategory(1);
    EXPECT_EQ(list.currentCategory(), 0);
    EXPECT_EQ(currentAliases(list), (QStringList {"a0", "b0"}));
}

TEST(PasteList, CopyItemLengthIsTheSmallerOfSettingAndList)
{
    PasteList list;
    list.appendCategory("C");
    for (int i = 0; i < 30; ++i)
        list.appendItem(0, textItem(QString::number(i) + "x"));
    list.setCurrentCategory(0);
    // The result is the smaller of the setting and the current category's item count: 25 of 30
    // gives 25, 65 gives 30, and an emptied category gives 0.
    EXPECT_EQ(list.copyItemCount(25), 25);
    EXPECT_EQ(list.copyItemCount(65), 30);
    list.clearItems(0);
    EXPECT_EQ(list.copyItemCount(25), 0);
}

TEST(PasteList, ChangeFlags)
{
    PasteList list;
    // markCaptured(true) marks unsaved changes without changedWhileOpen, markCaptured(false) also
    // sets changedWhileOpen, and markSaved clears both.
    list.markCaptured(true);
    EXPECT_TRUE(list.unsavedChanges());
    EXPECT_FALSE(list.changedWhileOpen());
    list.markCaptured(false);
    EXPECT_TRUE(list.changedWhileOpen());
    list.markSaved();
    EXPECT_FALSE(list.unsavedChanges() || list.changedWhileOpen());
}

TEST(PasteList, MergeCopiesInOrderAndStopsAtALockedLimit)
{
    struct Case {
        TCategoryRec rec;
        bool atBeginning;
        QStringList expected;
    };
    // atBeginning puts s0..s2 before t0. With limit 3 locked, t0 already holds one slot, so the
    // merge stops after s1. With limit 2 unlocked, the merge does not trim.
    const Case cases[] = {
        {{0, 0}, false, {"t0", "s0", "s1", "s2"}},
        {{0, 0}, true, {"s0", "s1", "s2", "t0"}},
        {{3, 1}, true, {"s0", "s1", "t0"}},
        {{2, 0}, false, {"t0", "s0", "s1", "s2"}}, // unlocked: no trimming
    };
    for (const Case &c : cases) {
        PasteList list;
        list.appendCategory("Source");
        list.appendCategory("Target", c.rec);
        for (int i = 0; i < 3; ++i)
            list.appendItem(0, textItem(QString("s%1").arg(i)));
        list.appendItem(1, textItem("t0"));
        list.setCurrentCategory(1);
        list.mergeItems(0, 1, c.atBeginning);
        EXPECT_EQ(aliases(list, 1), c.expected);
        EXPECT_EQ(currentAliases(list), c.expected);
        EXPECT_EQ(list.item(1, 0).CategoryName, QString("Target"));
    }
}

TEST(ExampleFile, RulesForTheShippedExampleData)
{
    // The example name matches regardless of letter case, but a backup suffix makes it a different
    // file.
    EXPECT_TRUE(ExampleFile::isExample("/usr/share/clipsheaf/CLEXDATA.DB"));
    EXPECT_FALSE(ExampleFile::isExample("/home/me/clexdata.db.~bk"));
    // Opening the example file keeps the previous file as the one to return to; opening any other
    // file gives nullopt.
    EXPECT_EQ(ExampleFile::prevfileOnOpen("/home/me/data.db", "/opt/x/clexdata.db"), QString("/home/me/data.db"));
    EXPECT_EQ(ExampleFile::prevfileOnOpen("/home/me/data.db", "/home/me/other.db"), std::nullopt);
    EXPECT_EQ(ExampleFile::withDbExtension("/home/me/list"), QString("/home/me/list.db"));
    EXPECT_EQ(ExampleFile::withDbExtension("/home/me/list.DB"), QString("/home/me/list.DB"));

    // With no previous file, the dialog proposes "data.db"; previousFound is true only when the
    // named file exists, and folder and fileName come from that path.
    const auto none = ExampleFile::openDialogStart("");
    EXPECT_EQ(none.fileName, QString("data.db"));
    EXPECT_FALSE(none.previousFound);
    QTemporaryDir dir;
    writeBytes(dir.filePath("mine.db"), "x");
    const auto found = ExampleFile::openDialogStart(dir.filePath("mine.db"));
    EXPECT_EQ(found.folder, dir.path());
    EXPECT_EQ(found.fileName, QString("mine.db"));
    EXPECT_TRUE(found.previousFound);
    EXPECT_FALSE(ExampleFile::openDialogStart(dir.filePath("gone.db")).previousFound);
}

TEST(PasteList, FindWalksTextItemsInTreeOrder)
{
    PasteList list;
    list.appendCategory("One");
    list.appendCategory("Two");
    list.appendItem(0, textItem("alpha beta"));
    // The image item sits between the two text items, and the cases expect the search to pass over
    // it.
    list.appendItem(0, capturedImageItem(QImage(2, 2, QImage::Format_RGB32), "One"));
    list.appendItem(0, textItem("Beta gamma"));
    list.appendItem(1, textItem("BETA"));
    struct Case {
        // Item -1 addresses the category row itself, which in tree order comes before that
        // category's items.
        NodeRef from;
        bool includeFrom, matchCase, down;
        std::optional<NodeRef> found;
    };
    // The last case, traced upward from the category row of "Two" with matching case, passes
    // nothing of "Two". It then rejects "Beta gamma", passes over the image and finds "alpha beta"
    // at {0, 0}.
    const Case cases[] = {
        {{0, -1}, true, false, true, NodeRef {0, 0}}, {{0, 0}, false, false, true, NodeRef {0, 2}},
        {{0, 0}, false, true, true, std::nullopt}, // "beta" in that case only in the first item
        {{0, 2}, false, false, true, NodeRef {1, 0}}, {{1, 0}, false, false, false, NodeRef {0, 2}},
        {{1, -1}, true, true, false, NodeRef {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.findText(c.from, c.includeFrom, "beta", c.matchCase, c.down), c.found);
}
