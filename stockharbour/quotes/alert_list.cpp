/*
 * Keeps the announced-alert list in step with each position's price-target state. evaluate adds a
 * position when its state turns nonzero and takes it out when the state returns to zero. remove,
 * removeList and prune drop pointers by address alone, for positions that are leaving the data or
 * have left it.
 */
#include "stockharbour/quotes/alert_list.h"

#include "stockharbour/model/stock_data.h"

#include <algorithm>
#include <unordered_set>

namespace stockharbour {

bool TAlertList::contains(const TStockItem *item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void TAlertList::evaluate(TStockItem &item, AlertOutcome &outcome)
{
    // Negative means below the target, positive above and zero within. A position stays listed
    // while its state is nonzero, so it adds to newAlerts only on the download that first finds it
    // outside.
    const int state = item.PriceTargetState();
    const bool listed = contains(&item);
    if (state != 0 && !listed) {
        m_items.push_back(&item);
        ++outcome.newAlerts;
        // Below is never overwritten within one outcome; Above is set only while nothing has been
        // set yet.
        if (state < 0)
            outcome.kind = AlertKind::Below;
        else if (outcome.kind == AlertKind::None)
            outcome.kind = AlertKind::Above;
    } else if (state == 0 && listed) {
        remove(&item);
    }
}

void TAlertList::remove(const TStockItem *item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

void TAlertList::removeList(const TPortfolio *list)
{
    // The match uses the collection pointer each position reports, so the portfolio is compared as
    // that base type.
    const auto *collection = static_cast<const TSortedCollection *>(list);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [collection](const TStockItem *item) { return item->collection() == collection; }),
                  m_items.end());
}

void TAlertList::prune(const TStockData &data)
{
    if (m_items.empty())
        return;
    // A set of live addresses from every portfolio and the index list gives each entry one lookup
    // instead of a scan over all lists.
    std::unordered_set<const TStockItem *> live;
    auto collect = [&live](const TPortfolio &list) {
        for (int i = 0; i < list.count(); ++i)
            live.insert(list.stock(i));
    };
    for (int p = 0; p < data.portfolios.count(); ++p)
        collect(*data.portfolios.portfolio(p));
    if (data.indexes)
        collect(*data.indexes);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&live](const TStockItem *item) { return !live.contains(item); }),
                  m_items.end());
}

} // namespace stockharbour
