/*
 * Owns one outline's header, settings and root item. Tree walks use explicit stacks instead of
 * recursion. Completion roll-up takes each parent's percentage from its children and acts only in
 * project trees, either upward from one item or over the whole tree.
 */
#include "quillmere/model/outline.h"

#include <algorithm>

namespace quillmere {

Outline::Outline() : m_header(DatabaseHeader::forNewOutline()), m_root(std::make_unique<CQMTreeItem>()) { }

Outline::Outline(Outline &&) noexcept = default;
Outline &Outline::operator=(Outline &&) noexcept = default;
Outline::~Outline() = default;

void Outline::clear()
{
    // The old root's destructor frees the whole subtree; header and settings stay as they are.
    m_root = std::make_unique<CQMTreeItem>();
}

int Outline::itemCount() const
{
    // Each node adds its own child count, so every item but the root is counted once.
    int count = 0;
    std::vector<const CQMTreeItem *> pending {m_root.get()};
    while (!pending.empty()) {
        const CQMTreeItem *node = pending.back();
        pending.pop_back();
        count += node->childCount();
        for (int i = 0; i < node->childCount(); ++i)
            pending.push_back(node->child(i));
    }
    return count;
}

std::vector<CQMTreeItem *> Outline::preOrder() const
{
    std::vector<CQMTreeItem *> out;
    std::vector<CQMTreeItem *> pending;
    // Children are pushed last-first so the first child is popped first.
    for (int i = m_root->childCount() - 1; i >= 0; --i)
        pending.push_back(m_root->child(i));
    while (!pending.empty()) {
        CQMTreeItem *node = pending.back();
        pending.pop_back();
        out.push_back(node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.push_back(node->child(i));
    }
    return out;
}

void Outline::recomputeCompletion(CQMTreeItem *item)
{
    // An item with no action children gets 0. For example, actions at 50 and 100 plus a regular
    // child at 80 give 230 / 2 = 115, capped to 100.
    int total = 0;
    int actions = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const CQMTreeItem *c = item->child(i);
        total += c->completion();
        if (c->isAction())
            ++actions;
    }
    // Regular children count in the total but not in the divisor, so the
    // quotient can pass 100; a percentage stays a percentage.
    item->setCompletion(actions ? std::min(total / actions, 100) : 0);
}

void Outline::rollUpFrom(CQMTreeItem *item, bool includeItself)
{
    // Non-project trees and a null item leave all completions alone.
    if (!m_settings.isProject() || !item)
        return;
    // The loop stops before the root, so the root's completion never changes.
    for (CQMTreeItem *p = includeItself ? item : item->parent(); p && p->parent(); p = p->parent())
        recomputeCompletion(p);
}

bool Outline::setItemType(CQMTreeItem *item, bool action)
{
    if (item->isAction() == action)
        return false;
    item->setAction(action);
    // A project branch keeps its completion, which roll-up derives from its children.
    if (!isProjectBranch(*item))
        item->setCompletion(0);
    rollUpFrom(item);
    return true;
}

void Outline::rollUpAll()
{
    if (!m_settings.isProject())
        return;
    const std::vector<CQMTreeItem *> items = preOrder();
    // Reverse pre-order reaches every child before its parent, so each parent reads
    // already-updated children. Leaves are skipped.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->childCount() > 0)
            recomputeCompletion(*it);
    }
}

} // namespace quillmere
