#pragma once

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/portfolio_list.h"
#include "stockharbour/model/stock_group.h"

#include <memory>

namespace stockharbour {

// Everything the data file holds: the portfolios, the stock groups, the
// market-index list and the number of the current portfolio.
class TStockData {
public:
    TStockData();

    TPortfolioList portfolios;
    TStockGroupList groups;
    std::unique_ptr<TPortfolio> indexes;
    int currentPortfolio = 0;

    // One portfolio "Main Portfolio", one group "General" (ID 0), the four
    // market indexes.
    void resetToDefault();
    void clear();
    // Points every portfolio at the group list for group ranks.
    void attachGroups();
    TPortfolio *addPortfolio(const QString &name);
    // After a load: moves the group counter past every group ID and every
    // group a position still names, so a new group never takes over the
    // positions of one that was deleted.
    void resetGroupIdCounter();
};

} // namespace stockharbour
