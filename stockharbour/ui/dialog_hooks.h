#pragma once

#include <QString>

#include <functional>

namespace stockharbour {

class TPortfolio;
class TStockItem;

// The dialogs the main window opens on model objects, each changing them in
// place and answering true when the user confirmed. An empty entry means the
// dialog is not part of this build: the actions that would open it stay
// disabled, so no command ever opens nothing. Tests put their own answers in.
struct StockDialogs {
    // Makes and names a new portfolio; null when cancelled.
    std::function<TPortfolio *()> newPortfolio;
    // `isNew`: a copy just added by Clone, discarded on cancel.
    std::function<bool(TPortfolio &, bool isNew)> portfolioProperties;
    std::function<bool(TPortfolio &)> cashReserve;
    // Adds positions to the portfolio; true when any was kept.
    std::function<bool(TPortfolio &)> addStock;
    std::function<bool(TPortfolio &, TStockItem &)> stockProperties;
    // `selected`: the selected position when it is bought, else null.
    std::function<bool(TPortfolio &, TStockItem *selected)> stockWizard;
    // Moves or copies the position to a portfolio the user picks.
    std::function<bool(TPortfolio &, TStockItem &, bool move)> copyMove;
    std::function<bool(TPortfolio &, TStockItem &)> buy;
    std::function<bool(TPortfolio &, TStockItem &)> sell;
    std::function<bool(TPortfolio &, TStockItem &)> addShares;
    std::function<bool(TPortfolio &, TStockItem &)> dividends;
    std::function<bool(TPortfolio &, TStockItem &)> split;
    std::function<bool()> stockGroups;
    std::function<bool()> tradeSites;
    std::function<bool()> preferences;
    std::function<void()> realTimeQuotes;
};

} // namespace stockharbour
