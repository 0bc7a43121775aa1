#pragma once

#include "quillmere/model/database_header.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/model/tree_settings.h"

#include <functional>
#include <memory>
#include <vector>

namespace quillmere {

// One outline: the database header, the tree settings and the items below
// an invisible root. A new Outline is an empty new outline with the default
// settings and today's dates.
class Outline {
public:
    Outline();
    Outline(Outline &&) noexcept;
    Outline &operator=(Outline &&) noexcept;
    ~Outline();

    DatabaseHeader &header() { return m_header; }
    const DatabaseHeader &header() const { return m_header; }
    TreeSettings &settings() { return m_settings; }
    const TreeSettings &settings() const { return m_settings; }
    CQMTreeItem *root() const { return m_root.get(); }

    // Removes every item.
    void clear();
    int itemCount() const;
    // Every item, an item before its subtree, then its next sibling.
    std::vector<CQMTreeItem *> preOrder() const;

    // Completion roll-up (project trees only): from the item's parent, or
    // from the item itself when asked, up to the top, each item's completion
    // becomes the children's total over the number of action children.
    void rollUpFrom(CQMTreeItem *item, bool includeItself = false);
    // Recomputes every item that has children, deepest first; gives what
    // rolling up after each inserted item would give.
    void rollUpAll();
    // One step of the roll-up, on the item alone, in any tree kind.
    static void recomputeCompletion(CQMTreeItem *item);
    int imageIndex(const CQMTreeItem &item) const { return item.imageIndex(m_settings.isProject()); }
    // Only project trees have project branches.
    bool isProjectBranch(const CQMTreeItem &item) const { return m_settings.isProject() && item.isProjectBranch(); }
    // The "Regular Item" / "Action Item" change: nothing when the item is
    // already of that kind (returns false); else the action flag changes,
    // the completion restarts at 0 unless the item is a project branch, and
    // a project tree rolls up from the item.
    bool setItemType(CQMTreeItem *item, bool action);

private:
    DatabaseHeader m_header;
    TreeSettings m_settings;
    std::unique_ptr<CQMTreeItem> m_root;
};

} // namespace quillmere
