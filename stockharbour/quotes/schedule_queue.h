#pragma once

#include <cstddef>
#include <deque>

namespace stockharbour {

class TPortfolio;

// The lists waiting for download (portfolios and the market-index list),
// oldest first, each at most once. Holds references only.
class TScheduleQueue {
public:
    bool isEmpty() const { return m_entries.empty(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool contains(const TPortfolio *list) const;
    TPortfolio *at(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }

    // Appends unless already queued; true when it was appended.
    bool enqueue(TPortfolio *list);
    // Puts the list first, adding it when absent.
    void moveToHead(TPortfolio *list);
    // Removes and returns the oldest entry (null when empty).
    TPortfolio *takeHead();
    void remove(const TPortfolio *list);
    void clear() { m_entries.clear(); }

private:
    std::deque<TPortfolio *> m_entries;
};

} // namespace stockharbour
