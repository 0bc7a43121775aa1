#pragma once

#include <cstddef>
#include <vector>

namespace stockharbour {

class TPortfolio;
class TStockData;
class TStockItem;

enum class AlertKind { None, Above, Below };

// What one download's evaluation found.
struct AlertOutcome {
    int newAlerts = 0;
    // Below as soon as any new alert is below; otherwise above when any.
    AlertKind kind = AlertKind::None;
};

// The positions currently beyond a price target that have been announced,
// in announcement order. Holds references only: whoever deletes a position
// or portfolio removes it here first.
class TAlertList {
public:
    bool isEmpty() const { return m_items.empty(); }
    int count() const { return static_cast<int>(m_items.size()); }
    TStockItem *at(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    bool contains(const TStockItem *item) const;

    // Updates the list for one position after a download; a new crossing is
    // added to `outcome`. A position is announced once per crossing.
    void evaluate(TStockItem &item, AlertOutcome &outcome);

    void remove(const TStockItem *item);
    // Removes every position of a list.
    void removeList(const TPortfolio *list);
    // Drops entries that are no longer positions of any list in `data`
    // (compared by address only, never followed).
    void prune(const TStockData &data);
    void clear() { m_items.clear(); }

private:
    std::vector<TStockItem *> m_items;
};

} // namespace stockharbour
