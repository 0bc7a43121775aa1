#pragma once

#include "stockharbour/ui/dlg_trade.h"

namespace stockharbour {

// "Sell Stocks": sells all or part of a bought position (dividing the lot), optionally into the cash reserve.
class TdlgSell : public TdlgTrade {
public:
    TdlgSell(TPortfolioList &portfolios, TStockItem &item, QWidget *parent = nullptr) :
        TdlgTrade(portfolios, item, true, parent)
    {
    }
};

} // namespace stockharbour
