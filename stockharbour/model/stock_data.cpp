/*
 * Holds and resets the whole model: the portfolio list, the group list, the index portfolio and
 * the current portfolio number. Each portfolio and the index list is given a pointer to the member
 * group list through setGroups, and clear, addPortfolio and attachGroups re-establish those links.
 * resetGroupIdCounter raises the group ID counter after a load, using the group IDs that positions
 * still name.
 */
#include "stockharbour/model/stock_data.h"

#include <algorithm>
#include <limits>

namespace stockharbour {

TStockData::TStockData() : indexes(makeIndexList()) { }

void TStockData::clear()
{
    portfolios.clear();
    groups.clear();
    // Restarting at 0 lets resetToDefault's "General" group take ID 0.
    groups.setIdCounter(0);
    indexes = makeIndexList();
    currentPortfolio = 0;
}

void TStockData::resetToDefault()
{
    clear();
    addPortfolio(QStringLiteral("Main Portfolio"));
    groups.addGroup(QStringLiteral("General"));
    currentPortfolio = 0;
}

void TStockData::attachGroups()
{
    for (int i = 0; i < portfolios.count(); ++i)
        portfolios.portfolio(i)->setGroups(&groups);
    indexes->setGroups(&groups);
}

void TStockData::resetGroupIdCounter()
{
    groups.resetIdCounterAfterLoad();
    // Example: a counter of 3 and a position naming group 7 give 8. qint64 keeps Group + 1 from
    // overflowing when Group is INT_MAX, and the result is clamped back into int.
    qint64 next = groups.idCounter();
    for (int p = 0; p < portfolios.count(); ++p) {
        const TPortfolio *portfolio = portfolios.portfolio(p);
        for (int i = 0; i < portfolio->count(); ++i)
            next = std::max<qint64>(next, qint64(portfolio->stock(i)->Group) + 1);
    }
    groups.setIdCounter(static_cast<int>(std::min<qint64>(next, std::numeric_limits<int>::max())));
}

TPortfolio *TStockData::addPortfolio(const QString &name)
{
    auto portfolio = std::make_unique<TPortfolio>();
    portfolio->setGroups(&groups);
    TPortfolio *raw = portfolio.get();
    // A negative index means the list refused the portfolio; the caller then gets nullptr instead
    // of raw.
    if (portfolios.add(name, std::move(portfolio)) < 0)
        return nullptr;
    return raw;
}

} // namespace stockharbour
