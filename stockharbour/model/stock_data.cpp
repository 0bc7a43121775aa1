#include "stockharbour/model/stock_data.h"

namespace stockharbour {

TStockData::TStockData() : indexes(makeIndexList())
{
}

void TStockData::clear()
{
    portfolios.clear();
    groups.clear();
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

TPortfolio *TStockData::addPortfolio(const QString &name)
{
    auto portfolio = std::make_unique<TPortfolio>();
    portfolio->setGroups(&groups);
    TPortfolio *raw = portfolio.get();
    if (portfolios.add(name, std::move(portfolio)) < 0)
        return nullptr;
    return raw;
}

} // namespace stockharbour
