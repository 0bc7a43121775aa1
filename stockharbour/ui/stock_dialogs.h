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
    // `isNew`: a portfolio just added (New, Clone); the dialog names it.
    std::function<bool(TPortfolio &, bool isNew)> portfolioProperties;
    std::function<bool(TPortfolio &)> cashReserve;
    std::function<bool(TPortfolio &, TStockItem &, bool isNew)> stockProperties;
    std::function<bool(TPortfolio &, TStockItem &, bool isNew)> stockWizard;
    // The portfolio to move or copy a position to (null: cancelled).
    std::function<TPortfolio *(const QString &caption, TPortfolio &current)> choosePortfolio;
    std::function<bool(TPortfolio &, TStockItem &)> buy;
    std::function<bool(TPortfolio &, TStockItem &)> sell;
    std::function<bool(TPortfolio &, TStockItem &)> addShares;
    std::function<bool(TPortfolio &, TStockItem &)> dividends;
    std::function<bool(TPortfolio &, TStockItem &)> split;
    std::function<bool()> stockGroups;
    std::function<bool()> tradeSites;
    std::function<bool()> preferences;
    std::function<void(const QString &symbol)> realTimeQuotes;
};

} // namespace stockharbour
