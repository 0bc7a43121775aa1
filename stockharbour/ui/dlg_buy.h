#pragma once

#include "stockharbour/ui/dlg_trade.h"

namespace stockharbour {

// "Buy Stocks": buys a watched position, optionally paying from the cash reserve.
class TdlgBuy : public TdlgTrade {
public:
    TdlgBuy(TPortfolioList &portfolios, TStockItem &item, QWidget *parent = nullptr) :
        TdlgTrade(portfolios, item, false, parent)
    {
    }
};

} // namespace stockharbour
