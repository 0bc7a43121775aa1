#pragma once

#include <QString>
#include <vector>

namespace stockharbour {

class TStockGroupList;

// The stock-groups dialog's working list: names in order, each remembering
// the ID of the group it came from (-1 for a new one). Applying it keeps
// every surviving group's ID, so positions stay in their renamed groups.
class GroupEditList {
public:
    struct Entry {
        int id = -1;
        QString name;
    };
    explicit GroupEditList(const TStockGroupList &groups);
    const std::vector<Entry> &entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // -1 when no entry has the name, letter case ignored.
    int indexOfName(const QString &name) const;
    // False (nothing changed) for a name already in the list.
    bool append(const QString &name);
    // False for a name another entry has; renaming to the same name in
    // another letter case is allowed.
    bool rename(int index, const QString &name);
    // Returns the index to select afterwards (-1 when the list is empty).
    int remove(int index);
    void swap(int a, int b);
    // Rebuilds the groups in this order: kept groups keep their ID, removed
    // ones go, new ones get new IDs. Returns the ID of entry `selected`
    // (-1 when none).
    int apply(TStockGroupList &groups, int selected) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace stockharbour
