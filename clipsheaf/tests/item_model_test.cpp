/*
 * Exercises GroupListItemModel, a two-level Qt model over a PasteList whose top rows are
 * categories and whose children are their items. QAbstractItemModelTester runs in fatal mode, so
 * any edit whose signals disagree with the rows stops the run. Every edit goes through the model,
 * and rows() reads back display text to check order and content after it.
 */
#include "clipsheaf/model/group_list_item_model.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace clipsheaf;
using clipsheaf::testing::textItem;

namespace {
// Collects the display text of every row under parent; the default invalid parent yields the
// category names.
QStringList rows(const GroupListItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r)
        out.append(model.index(r, 0, parent).data().toString());
    return out;
}
} // namespace

TEST(GroupListItemModel, EveryChangeKeepsViewsConsistent)
{
    PasteList list;
    GroupListItemModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Work allows 2 items unlocked, Full allows 1 locked and is given one item, so Full starts
    // locked and full.
    model.reset([](PasteList &l) {
        l.appendCategory("Work", {2, 0});
        l.appendCategory("Full", {1, 1});
        l.appendItem(1, textItem("kept"));
        l.setCurrentCategory(0);
    });
    EXPECT_EQ(rows(model), (QStringList {"Work", "Full"}));
    EXPECT_TRUE(model.categoryIndex(1).data(GroupListItemModel::LockedAndFullRole).toBool());

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Only Work receives the item, since Full is locked and full.
    const AddResult r = model.addItem(textItem("a"), true);
    EXPECT_EQ(r.categoriesReceiving, 1);
    model.addItem(textItem("b"), false);
    model.addItem(textItem("c"), false); // trims "a"
    // Newest items come first, and Work keeps at most 2, so adding c removes the oldest: three
    // inserts, one removal.
    EXPECT_EQ(rows(model, model.categoryIndex(0)), (QStringList {"c", "b"}));
    EXPECT_EQ(inserted.size(), 3);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(list.currentList().size(), 2u);

    model.insertItem(1, 0, textItem("x")); // direct inserts ignore the lock
    // Moves Work row 0, which is c, to Full row 2.
    model.moveItem(0, 0, 1, 2);
    EXPECT_EQ(rows(model, model.categoryIndex(1)), (QStringList {"x", "kept", "c"}));
    EXPECT_EQ(model.nodeAt(model.itemIndex(1, 2)), (NodeRef {1, 2}));
    EXPECT_EQ(model.itemIndex(1, 2).data(GroupListItemModel::KindRole).toInt(), int(KindText));

    QPersistentModelIndex kept = model.itemIndex(1, 1);
    model.sortItems(1);
    EXPECT_EQ(rows(model, model.categoryIndex(1)), (QStringList {"c", "kept", "x"}));
    // The persistent index follows kept to its new row after sorting.
    EXPECT_EQ(kept.data().toString(), QString("kept"));

    model.appendCategory("Third");
    // All three items of Full go to Third in their order, as the rows after the rename show.
    EXPECT_EQ(model.mergeItems(1, 2, true), 3);
    model.moveCategory(2, 0);
    EXPECT_EQ(rows(model), (QStringList {"Third", "Work", "Full"}));
    model.renameCategory(0, "First");
    TItemRec edited = list.item(0, 0);
    edited.Alias = "edited";
    model.replaceItem(0, 0, edited);
    EXPECT_EQ(rows(model, model.categoryIndex(0)), (QStringList {"edited", "kept", "x"}));
    // Renaming a category also updates CategoryName in its items.
    EXPECT_EQ(list.item(0, 1).CategoryName, QString("First"));
    model.removeItem(0, 1);
    model.clearItems(2);
    model.removeCategory(1);
    EXPECT_EQ(rows(model), (QStringList {"First", "Full"}));
    EXPECT_EQ(model.rowCount(model.categoryIndex(1)), 0);
}

TEST(GroupListItemModel, MergeIntoALockedCategoryStopsAtItsLimit)
{
    PasteList list;
    GroupListItemModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.appendCategory("Source");
    model.appendCategory("Target", {3, 1});
    for (const char *t : {"s1", "s2", "s3"})
        model.insertItem(0, model.rowCount(model.categoryIndex(0)), textItem(t));
    model.insertItem(1, 0, textItem("t1"));
    // Target allows 3 and holds 1, so only s1 and s2 fit; the second merge moves nothing.
    EXPECT_EQ(model.mergeItems(0, 1, false), 2);
    EXPECT_EQ(rows(model, model.categoryIndex(1)), (QStringList {"t1", "s1", "s2"}));
    EXPECT_EQ(model.mergeItems(0, 1, true), 0);
}
