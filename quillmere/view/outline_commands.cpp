/*
 * Editing and selection commands carried out directly on an Outline and its CQMTreeItems. Most
 * commands first reduce the selection with topMost, which sorts it into pre-order and drops items
 * under another selected item. They then take items out with takeChild and put them back with
 * insertChild or appendChild, handing ownership along as unique_ptr. After each structural change
 * they call rollUpFrom on the old parent (passing true) and on the moved item. The selection
 * queries at the end each scan preOrder once.
 */
#include "quillmere/view/outline_commands.h"

#include "quillmere/model/outline.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillmere::OutlineCommands {

namespace {

bool isInside(const CQMTreeItem *item, const std::unordered_set<const CQMTreeItem *> &set)
{
    // Only ancestors are checked, not the item itself.
    for (const CQMTreeItem *p = item->parent(); p; p = p->parent()) {
        if (set.count(p))
            return true;
    }
    return false;
}

CQMTreeItem *previousSibling(CQMTreeItem *item)
{
    const int row = item->row();
    // A first child has no previous sibling and gets null.
    return row > 0 ? item->parent()->child(row - 1) : nullptr;
}

std::unique_ptr<CQMTreeItem> detach(CQMTreeItem *item)
{
    // The caller receives ownership; dropping the returned pointer destroys the item.
    return item->parent()->takeChild(item->row());
}

} // namespace

std::vector<CQMTreeItem *> treeOrder(const Outline &outline, std::vector<CQMTreeItem *> items)
{
    // With fewer than two items nothing is sorted and nothing is checked against the outline.
    if (items.size() < 2)
        return items;
    std::unordered_map<const CQMTreeItem *, size_t> position;
    const std::vector<CQMTreeItem *> all = outline.preOrder();
    position.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        position.emplace(all[i], i);
    // Items not found in the outline are dropped before sorting.
    std::erase_if(items, [&](CQMTreeItem *i) { return !position.count(i); });
    std::sort(items.begin(), items.end(), [&](CQMTreeItem *a, CQMTreeItem *b) { return position[a] < position[b]; });
    // After sorting, equal pointers sit next to each other, so unique removes duplicates.
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

std::vector<CQMTreeItem *> topMost(const Outline &outline, const std::vector<CQMTreeItem *> &selected)
{
    const std::vector<CQMTreeItem *> ordered = treeOrder(outline, selected);
    const std::unordered_set<const CQMTreeItem *> set(ordered.begin(), ordered.end());
    std::vector<CQMTreeItem *> result;
    for (CQMTreeItem *item : ordered) {
        // Selecting A and its grandchild C keeps only A.
        if (!isInside(item, set))
            result.push_back(item);
    }
    return result;
}

CQMTreeItem *newItem(Outline &outline, CQMTreeItem *current, bool asChild)
{
    auto item = std::make_unique<CQMTreeItem>();
    item->setAction(outline.settings().newItemsAreActions());
    CQMTreeItem *made = nullptr;
    // With no current item, or the root as current, the new item goes first at top level, even
    // when asChild is set.
    if (!current || current == outline.root())
        made = outline.root()->insertChild(0, std::move(item));
    else if (asChild)
        made = current->insertChild(0, std::move(item));
    else
        made = current->parent()->insertChild(current->row() + 1, std::move(item));
    // The current item is opened so its new first child shows.
    if (asChild && current)
        current->setExpanded(true);
    outline.rollUpFrom(made);
    return made;
}

void deleteItems(Outline &outline, const std::vector<CQMTreeItem *> &selected)
{
    // Descendants of a deleted item are left out, so no detached subtree is visited again.
    for (CQMTreeItem *item : topMost(outline, selected)) {
        CQMTreeItem *parent = item->parent();
        detach(item);
        // The root is never rolled up; only real parents are.
        if (parent != outline.root())
            outline.rollUpFrom(parent, true);
    }
}

std::vector<CQMTreeItem *> indent(Outline &outline, const std::vector<CQMTreeItem *> &selected)
{
    const std::vector<CQMTreeItem *> items = topMost(outline, selected);
    for (CQMTreeItem *item : items) {
        // A first child stays where it is. For selected siblings A, B, C, A stays, B goes under A,
        // and C, whose previous sibling is now A, follows B as A's last child.
        CQMTreeItem *sibling = previousSibling(item);
        if (!sibling)
            continue;
        CQMTreeItem *oldParent = item->parent();
        sibling->appendChild(detach(item));
        sibling->setExpanded(true);
        if (oldParent != outline.root())
            outline.rollUpFrom(oldParent, true);
        // Rolling up from the item updates its new parent chain.
        outline.rollUpFrom(item);
    }
    return items;
}

std::vector<CQMTreeItem *> outdent(Outline &outline, const std::vector<CQMTreeItem *> &selected)
{
    const std::vector<CQMTreeItem *> items = topMost(outline, selected);
    // Last to first, so that siblings moved after their parent keep their order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CQMTreeItem *item = *it;
        CQMTreeItem *parent = item->parent();
        if (parent == outline.root())
            continue;
        CQMTreeItem *grandParent = parent->parent();
        grandParent->insertChild(parent->row() + 1, detach(item));
        // A parent left without children is collapsed.
        if (parent->childCount() == 0)
            parent->setExpanded(false);
        outline.rollUpFrom(parent, true);
        outline.rollUpFrom(item);
    }
    return items;
}

bool dropInsideItems(const std::vector<CQMTreeItem *> &items, const CQMTreeItem *target)
{
    const std::unordered_set<const CQMTreeItem *> set(items.begin(), items.end());
    return set.count(target) || isInside(target, set);
}

std::vector<CQMTreeItem *> moveItems(Outline &outline, const std::vector<CQMTreeItem *> &selected, CQMTreeItem *target,
                                     DropMode mode)
{
    const std::vector<CQMTreeItem *> items = topMost(outline, selected);
    // A drop onto one of the items, or below one of them, moves nothing and returns empty.
    if (!target || mode == DropMode::None || items.empty() || dropInsideItems(items, target))
        return {};
    // The parents are recorded before the loop, since moving changes them.
    std::vector<CQMTreeItem *> oldParents;
    for (CQMTreeItem *item : items)
        oldParents.push_back(item->parent());
    // Last one first, each to the same place, so they keep their order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        std::unique_ptr<CQMTreeItem> moving = detach(*it);
        // The target's row is read again for each item, as each removal and insertion can shift
        // it.
        switch (mode) {
        case DropMode::Before:
            target->parent()->insertChild(target->row(), std::move(moving));
            break;
        case DropMode::Into:
            target->insertChild(0, std::move(moving));
            break;
        case DropMode::After:
            target->parent()->insertChild(target->row() + 1, std::move(moving));
            break;
        case DropMode::None:
            break;
        }
    }
    if (mode == DropMode::Into)
        target->setExpanded(true);
    for (CQMTreeItem *p : oldParents) {
        if (p != outline.root())
            outline.rollUpFrom(p, true);
    }
    // Only the first moved item's chain is rolled up after the drop.
    outline.rollUpFrom(items.front());
    return items;
}

void stepCompletion(Outline &outline, const std::vector<CQMTreeItem *> &items, bool raise)
{
    const bool project = outline.settings().isProject();
    for (CQMTreeItem *item : items) {
        if (project) {
            int c = item->completion();
            if (raise)
                c = c >= 100 ? 0 : std::min(100, c + 10);
            else
                c = c <= 0 ? 100 : std::max(0, c - 10);
            item->setCompletion(c);
            outline.rollUpFrom(item);
        } else {
            // Standard trees toggle between 0 and 100 without rolling up.
            item->setCompletion(item->completion() >= 100 ? 0 : 100);
        }
    }
}

void toggleAction(Outline &outline, const std::vector<CQMTreeItem *> &items)
{
    for (CQMTreeItem *item : items) {
        item->setAction(!item->isAction());
        // Switching the action state also resets completion; in project trees the roll-up is told
        // whether the item has children.
        item->setCompletion(0);
        if (outline.settings().isProject()) {
            outline.rollUpFrom(item, item->childCount() > 0);
        }
    }
}

void setCompletion(Outline &outline, CQMTreeItem *item, int percent)
{
    item->setCompletion(percent);
    outline.rollUpFrom(item);
}

void switchDone(Outline &, CQMTreeItem *item)
{
    // Standard-tree toggle; there is no roll-up, and the outline is not used.
    item->setCompletion(item->completion() >= 100 ? 0 : 100);
}

bool takeOverBranchDates(CQMTreeItem *branch)
{
    // HandheldDate::None marks "none found yet"; order is decided only by HandheldDate::compare.
    quint16 earliestStart = HandheldDate::None;
    quint16 latestDue = HandheldDate::None;
    bool any = false;
    std::vector<const CQMTreeItem *> pending;
    for (int i = 0; i < branch->childCount(); ++i)
        pending.push_back(branch->child(i));
    while (!pending.empty()) {
        const CQMTreeItem *node = pending.back();
        pending.pop_back();
        // Only descendants with a due date count; the start date of an item without one is
        // ignored, and the branch's own dates take no part.
        if (node->hasDueDate()) {
            // The first due date found is taken without comparing, through !any.
            if (!any || HandheldDate::compare(node->dueDate(), latestDue) > 0)
                latestDue = node->dueDate();
            if (node->hasStartDate() &&
                (earliestStart == HandheldDate::None || HandheldDate::compare(node->startDate(), earliestStart) < 0))
                earliestStart = node->startDate();
            any = true;
        }
        for (int i = 0; i < node->childCount(); ++i)
            pending.push_back(node->child(i));
    }
    // Nothing changes when no descendant has a due date or the dates already match. If no counted
    // descendant had a start date, the branch's start becomes None.
    if (!any || (branch->startDate() == earliestStart && branch->dueDate() == latestDue))
        return false;
    branch->setStartDate(earliestStart);
    branch->setDueDate(latestDue);
    return true;
}

std::vector<CQMTreeItem *> undoneItems(const Outline &outline)
{
    std::vector<CQMTreeItem *> result;
    for (CQMTreeItem *item : outline.preOrder()) {
        // Only action items below 100 percent count.
        if (item->isAction() && item->completion() < 100)
            result.push_back(item);
    }
    return result;
}

std::vector<CQMTreeItem *> itemsDueOn(const Outline &outline, quint16 date)
{
    std::vector<CQMTreeItem *> result;
    for (CQMTreeItem *item : outline.preOrder()) {
        // Any item, action or not, with exactly this due date and not complete.
        if (item->dueDate() == date && item->completion() < 100)
            result.push_back(item);
    }
    return result;
}

std::vector<CQMTreeItem *> itemsToPurge(const Outline &outline, quint16 date)
{
    std::vector<CQMTreeItem *> result;
    for (CQMTreeItem *item : outline.preOrder()) {
        // Each item is tested on its own; subtrees are not added.
        if (item->passesPurgeTest(date))
            result.push_back(item);
    }
    return result;
}

} // namespace quillmere::OutlineCommands
