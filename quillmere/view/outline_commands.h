#pragma once

#include <QtGlobal>

#include <vector>

namespace quillmere {

class CQMTreeItem;
class Outline;

// The editing commands of the outline view, carried out on the outline
// itself so they can be checked without a window. Item lists are in tree
// order unless said otherwise; the caller records the undo step first.
namespace OutlineCommands {

enum class DropMode { None = 0, Before = 1, Into = 2, After = 3 };

// Items in pre-order, an item before its subtree.
std::vector<CQMTreeItem *> treeOrder(const Outline &outline, std::vector<CQMTreeItem *> items);
// The selected items that have no selected ancestor, in tree order: a
// selected branch stands for its whole subtree.
std::vector<CQMTreeItem *> topMost(const Outline &outline, const std::vector<CQMTreeItem *> &selected);

// A new empty item after `current` (or first among its children when
// asChild); with no current item, the first top-level item. Takes the
// tree's "new items are action items" setting.
CQMTreeItem *newItem(Outline &outline, CQMTreeItem *current, bool asChild);
// Deletes the items with their subtrees; rolls up the old parents.
void deleteItems(Outline &outline, const std::vector<CQMTreeItem *> &selected);
// Each item with a previous sibling becomes that sibling's last child.
// Returns the items that were handled (moved or not), for reselection.
std::vector<CQMTreeItem *> indent(Outline &outline, const std::vector<CQMTreeItem *> &selected);
// Each item below a parent P moves to P's parent, directly after P.
std::vector<CQMTreeItem *> outdent(Outline &outline, const std::vector<CQMTreeItem *> &selected);
// The drop of a drag: moves the items (with subtrees, keeping their order)
// before, into (as first children) or after the target. Nothing moves when
// the target is one of the items or lies inside one of them. Returns the
// items that moved.
std::vector<CQMTreeItem *> moveItems(Outline &outline, const std::vector<CQMTreeItem *> &selected, CQMTreeItem *target,
                                     DropMode mode);
// Whether a drop there would be refused (the target is inside the items).
bool dropInsideItems(const std::vector<CQMTreeItem *> &items, const CQMTreeItem *target);

// Space (raise) and Shift+Space: project trees step by 10 with wrap-around
// and roll up; standard trees switch between 0 and 100.
void stepCompletion(Outline &outline, const std::vector<CQMTreeItem *> &items, bool raise);
void toggleAction(Outline &outline, const std::vector<CQMTreeItem *> &items);
void setCompletion(Outline &outline, CQMTreeItem *item, int percent);
// The click on an action item's icon in a standard tree.
void switchDone(Outline &outline, CQMTreeItem *item);

// Project trees, before a branch's due date is shown: when any descendant
// has a due date, the branch takes the earliest start and the latest due
// date among its descendants. Returns whether the branch changed.
bool takeOverBranchDates(CQMTreeItem *branch);

// The selection commands.
std::vector<CQMTreeItem *> undoneItems(const Outline &outline);
std::vector<CQMTreeItem *> itemsDueOn(const Outline &outline, quint16 date);
std::vector<CQMTreeItem *> itemsToPurge(const Outline &outline, quint16 date);

} // namespace OutlineCommands

} // namespace quillmere
