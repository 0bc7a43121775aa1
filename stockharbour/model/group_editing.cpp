/*
 * Edits a working copy of the stock groups by name and order; apply then writes it back. apply
 * first deletes the groups whose ID no longer appears. Each entry then finds its group by ID, or
 * adds a new one, takes the entry's name and moves to the entry's position. Names are compared
 * ignoring letter case, which keeps them unique within the working list.
 */
#include "stockharbour/model/group_editing.h"

#include "stockharbour/model/stock_group.h"

#include <algorithm>

namespace stockharbour {

GroupEditList::GroupEditList(const TStockGroupList &groups)
{
    for (int i = 0; i < groups.count(); ++i)
        m_entries.push_back({groups.group(i)->ID, groups.group(i)->Name});
}

int GroupEditList::indexOfName(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries[static_cast<size_t>(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool GroupEditList::append(const QString &name)
{
    if (indexOfName(name) >= 0)
        return false;
    m_entries.push_back({-1, name});
    return true;
}

bool GroupEditList::rename(int index, const QString &name)
{
    const int other = indexOfName(name);
    if (other >= 0 && other != index)
        return false;
    // at() throws std::out_of_range for an index outside the list.
    m_entries.at(static_cast<size_t>(index)).name = name;
    return true;
}

int GroupEditList::remove(int index)
{
    m_entries.erase(m_entries.begin() + index);
    // Keeps the same index unless the last entry went. Removing index 2 of three returns 1, and
    // removing the only entry returns -1.
    return std::min(index, count() - 1);
}

void GroupEditList::swap(int a, int b)
{
    std::swap(m_entries.at(static_cast<size_t>(a)), m_entries.at(static_cast<size_t>(b)));
}

int GroupEditList::apply(TStockGroupList &groups, int selected) const
{
    // Drop the groups that are gone, from the back so indexes hold.
    for (int i = groups.count() - 1; i >= 0; --i) {
        const int id = groups.group(i)->ID;
        const bool kept = std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
        if (!kept)
            groups.deleteAt(i);
    }
    int selectedId = -1;
    for (int target = 0; target < count(); ++target) {
        const Entry &entry = m_entries[static_cast<size_t>(target)];
        // New entries (ID -1) and IDs not found in the groups both get a freshly added group.
        TStockGroupItem *group = entry.id >= 0 ? static_cast<TStockGroupItem *>(groups.findById(entry.id)) : nullptr;
        if (!group)
            group = groups.addGroup(entry.name);
        group->Name = entry.name;
        // Entries are placed in order, so positions before `target` are already final. After the
        // loop the group order matches the entries.
        groups.move(groups.indexOf(group), target);
        if (target == selected)
            selectedId = group->ID;
    }
    return selectedId;
}

} // namespace stockharbour
